#pragma once
// What the server operations pages share: the page frame (a column of cards
// in a scroll area behind the state slot, shown only to administrators), the
// labels, cards and footers they are built of, and a disclosure row.
//
//   ┌───────────── page ─────────────┐
//   │  error line (red, when a load   │
//   │  failed over data already shown)│
//   │  ╭───────── card ──────────╮   │
//   │  │ TITLE          note      │   │
//   │  │ rows…                    │   │
//   │  ╰──────────────────────────╯   │
//   │  footer (muted caption)         │
//   └─────────────────────────────────┘

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"
#include "app/page/Page.h"

class QBoxLayout;
class QLayout;
class QVBoxLayout;

namespace qv::design {
class Card;
class PageStateSlot;
}  // namespace qv::design

namespace qv::app {
class AppModel;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages::ops {

design::StyledLabel* label(const QString& text, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                           QWidget* parent = nullptr);
design::StyledLabel* caption(const QString& text, design::StyledLabel::ColorSource ink, QWidget* parent = nullptr);
// A card with its title (none when empty) and note; `column` receives its rows.
design::Card* card(const QString& title, std::optional<QString> note, QVBoxLayout*& column);
// The muted explanation under a card.
design::StyledLabel* footer(const QString& text);
// A line: `left`, a stretch, `right`.
QWidget* spreadRow(QWidget* left, QWidget* right);
// Deletes every widget and nested layout of `layout`.
void clearLayout(QLayout* layout);
// The red of a failure, the muted grey of an outcome.
design::Color noteInk(bool bad);

// A row that folds its body away ("▸ label") until pressed, as at first.
QWidget* disclosure(const QString& title, QWidget* body);

// The page's frame: the column of cards, the error line above it, the state
// slot in its place while nothing loaded, and "Admins only" for members.
class OperationsPage : public Page {
    Q_OBJECT
public:
    OperationsPage(PageContext& context, const QString& objectName, QWidget* parent);

    design::PageStateSlot* stateSlot() const { return slot_; }
    // The red line over the cards; empty when the last load went well.
    QString errorLine() const;

protected:
    // Runs the page's load when the member is an administrator; otherwise
    // shows "Admins only" and asks nothing. Calls `done` when nothing runs.
    bool mayLoad(const std::function<void()>& done);
    // A failed load: over shown data the error line, else the failed state.
    void showLoadFailure(const QString& lineText, const QString& failedTitle, const QString& reason, bool hasData,
                         std::function<void()> retry);
    void clearLoadFailure();
    QVBoxLayout* cards() const { return cards_; }
    QWidget* content() const { return content_; }

    AppModel& model_;

private:
    QWidget* content_;
    QVBoxLayout* cards_;
    design::StyledLabel* errorLine_;
    design::PageStateSlot* slot_;
};

}  // namespace qv::app::pages::ops
