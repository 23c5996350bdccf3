#pragma once
// The pieces the automations page and its sheets are drawn with: plain-text
// labels, the pill buttons of a card, a sheet panel with its title, "Cancel"
// and confirmation, form sections, a stepper, pickers and text fields.

#include <QAbstractButton>
#include <QFont>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"
#include "app/kit/PopUpMenu.h"

class QBoxLayout;
class QVBoxLayout;

namespace qv::design {
class QVBtn;
class SheetLayer;
}  // namespace qv::design

namespace qv::app::pages {

// A label that always shows its text as plain text.
design::StyledLabel* autoLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent = nullptr);

// One line of plain text, cut with "…" where its room ends. It asks for no
// width of its own, so that a name of any length never widens what holds it.
class ElidingLabel : public design::StyledLabel {
    Q_OBJECT
public:
    ElidingLabel(const QString& text, qreal size, QFont::Weight weight, std::function<design::Color()> color,
                 QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn in the label's width now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The line under a field that says why its value is refused: red, caption
// size, hidden while there is nothing to say.
design::StyledLabel* fieldNote(QWidget* parent = nullptr);
void setFieldNote(design::StyledLabel* note, const std::string& text);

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

// The panel of a sheet: its title with "Cancel" and the confirmation button
// beside it, and a scrolling column of form sections below.
//
//   ╭──────────────────────────────────────────╮
//   │ Title                   [Cancel] [Save]  │
//   │ ┌ SECTION ─────────────────────────────┐ │
//   │ │ rows                                 │ │  scrolls
//   │ └──────────────────────────────────────┘ │
//   ╰──────────────────────────────────────────╯
class SheetPanel : public QWidget {
    Q_OBJECT
public:
    // An empty `confirmTitle` shows no confirmation button.
    SheetPanel(const QString& title, const QString& confirmTitle, QSize minimum, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    design::QVBtn* confirmButton() const { return confirm_; }
    design::QVBtn* cancelButton() const { return cancel_; }
    QString title() const { return title_; }
    // A card of rows under an upper-case title, with an optional footer.
    QVBoxLayout* addSection(const QString& title, const QString& footer = {});
    design::StyledLabel* sectionFooter(int index) const;
    // The line under the title that says why the confirmation does nothing
    // yet ("To save, give it a name and add an action."); empty hides it.
    void setNotice(const QString& text);
    QString notice() const;
    QSize sizeHint() const override;

    // Shows the panel in a sheet over `over`'s window; the sheet closes when
    // the panel goes away, and Escape or a click beside it asks to cancel.
    design::SheetLayer* present(QWidget* over);
    // Closes the sheet that holds the panel.
    void closeSheet();

signals:
    void cancelRequested();
    void confirmRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QSize minimum_;
    QVBoxLayout* body_;
    design::QVBtn* cancel_;
    design::QVBtn* confirm_ = nullptr;
    design::StyledLabel* notice_;
    std::vector<design::StyledLabel*> footers_;
    design::SheetLayer* layer_ = nullptr;
};

// A row of a form: its label on the left, the control on the right.
QWidget* formRow(const QString& label, QWidget* control, QWidget* parent = nullptr);

// A number between bounds, moved in steps by "−" and "+" and described by
// `describe` ("for 5 min").
class Stepper : public QWidget {
    Q_OBJECT
public:
    Stepper(double minimum, double maximum, double step, std::function<QString(double)> describe,
            QWidget* parent = nullptr);
    double value() const { return value_; }
    void setValue(double value);
    QString text() const;

signals:
    void valueChanged(double value);

private:
    void sync();
    double minimum_;
    double maximum_;
    double step_;
    double value_ = 0;
    std::function<QString(double)> describe_;
    design::StyledLabel* label_;
    design::QVBtn* down_;
    design::QVBtn* up_;
};

// A pop-up of titled values; `changed` runs with the chosen value.
design::PopUpButton* valuePicker(const std::vector<std::pair<QString, QVariant>>& items, const QVariant& chosen,
                                 std::function<void(const QVariant&)> changed, QWidget* parent = nullptr);

// A one-line text field in the design's well, autocorrection off.
QLineEdit* formLineEdit(const QString& placeholder, QWidget** well, QWidget* parent = nullptr);

// Takes every row out of `layout`; the row widgets go at the next turn of
// the event loop, as one may be the sender of the signal being handled.
void clearLayout(QBoxLayout* layout);

}  // namespace qv::app::pages
