#pragma once
// The frame of the pages only administrators see (server operations, access
// and sharing): a column of cards in a quiet scroll area behind the state
// slot, a red line over the cards when a reload failed over data already
// shown, and "Admins only" for members. A member the car list later names an
// administrator gets the page without leaving it.
//
//   ┌───────────── page ─────────────┐
//   │  error line (red, when a load   │
//   │  failed over data already shown)│
//   │  ╭───────── card ──────────╮   │
//   │  │ rows…                    │   │
//   │  ╰──────────────────────────╯   │
//   └─────────────────────────────────┘

#include <QString>
#include <functional>

#include "app/page/Page.h"

class QVBoxLayout;

namespace qv::design {
class PageStateSlot;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {

class AppModel;
struct PageContext;

class AdminPageFrame : public Page {
    Q_OBJECT
public:
    AdminPageFrame(PageContext& context, const QString& objectName, QWidget* parent);

    // Fetches the page's data and calls `done` when it ended either way.
    virtual void load(std::function<void()> done = {}) = 0;

    design::PageStateSlot* stateSlot() const { return slot_; }
    // The red line over the cards; empty when the last load went well.
    QString errorLine() const;

protected:
    // True when the member is an administrator; otherwise shows "Admins only",
    // asks nothing and calls `done`.
    bool mayLoad(const std::function<void()>& done);
    // A failed load: over shown data the error line, else the failed state.
    void showLoadFailure(const QString& lineText, const QString& failedTitle, const QString& reason, bool hasData,
                         std::function<void()> retry);
    void clearLoadFailure();
    QVBoxLayout* cards() const { return cards_; }
    QWidget* content() const { return content_; }

    PageContext& context_;
    AppModel& model_;

private:
    QWidget* content_;
    QVBoxLayout* cards_;
    design::StyledLabel* errorLine_;
    design::PageStateSlot* slot_;
    bool adminsOnly_ = false;
};

}  // namespace qv::app
