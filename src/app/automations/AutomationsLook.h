#pragma once
// The pieces the automations page is drawn with: plain-text labels and the
// pill buttons of a card. Its sheets and their forms are the kit's
// (`kit/Sheet.h`, `kit/FormParts.h`).

#include <QAbstractButton>
#include <QFont>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"
#include "app/kit/FormParts.h"
#include "app/kit/Sheet.h"

class QBoxLayout;
class QVBoxLayout;

namespace qv::app::pages {

// A label that always shows its text as plain text.
design::StyledLabel* autoLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent = nullptr);

// One line of plain text, cut with "…" where its room ends. It asks for no
// width of its own, so that a name of any length never widens what holds it.
design::ElidedLabel* elidedLine(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent = nullptr);

// "Run now", "Edit", "Delete": a title on a small rounded fill.
class PillButton : public QAbstractButton {
    Q_OBJECT
public:
    PillButton(const QString& title, std::function<design::Color()> color, QWidget* parent = nullptr);
    // A pill of outside words (a rule's sentence) is cut with "…" when its
    // room is shorter than the words.
    void setElides(bool elides);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<design::Color()> color_;
    bool elides_ = false;
};

// Takes every row out of `layout`; the row widgets go at the next turn of
// the event loop, as one may be the sender of the signal being handled.
void clearLayout(QBoxLayout* layout);

}  // namespace qv::app::pages
