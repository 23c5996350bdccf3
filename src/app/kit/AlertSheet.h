#pragma once
// The design's own alert, in place of the platform's message box: a card
// over the dimmed window (a SheetLayer) with a title, a message, an optional
// detail in quieter type (the technical words behind a failure) and one to
// three buttons.
//
//        ╭───────────────────────────────────╮
//        │ 20  Title                      20 │  headline, semibold
//        │  6  Message, wrapping              │  body, ink
//        │  4  Detail, wrapping               │  footnote, muted
//        │ 18          [ Cancel ] [ Action ]  │  capsules 30 high, 10 apart
//        ╰───────────────────────────────────╯  20 below; 380 wide at most
//
// Buttons too wide to stand side by side stack in their order, top to
// bottom (the order Tab walks), each the card's width:
//
//        │ 18  [    Remove; keep history    ]  │
//        │ 10  [ Remove and delete history  ]  │
//        │ 10  [           Cancel           ]  │
//
// A button press closes the alert and reports which one. Escape and a click
// beside the card choose the cancel button (or the only button). Return
// presses the focused button; the focus starts on "cancel" when the alert
// has a destructive button, else on the last button. A question asked from
// outside the window (a program on the bus, a link) starts on "cancel" and
// Return only ever cancels it: the member may be typing into the window when
// it appears, and one key must never confirm what someone else asked for.

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/kit/SheetLayer.h"

namespace qv::design {

struct AlertButton {
    enum class Role { cancel, confirm, destructive };
    QString title;
    Role role = Role::confirm;
};

// Who asked the question the alert puts to the member.
enum class AlertOrigin { window, outside };

struct AlertContent {
    QString title;
    QString message;
    QString detail;  // may be empty
    std::vector<AlertButton> buttons;
    AlertOrigin origin = AlertOrigin::window;
};

// A capsule button of the alert, in the page buttons' colours: plain for
// "cancel", ink for "confirm", red for "destructive".
class AlertButtonWidget : public QAbstractButton {
    Q_OBJECT
public:
    AlertButtonWidget(const AlertButton& button, QWidget* parent = nullptr);
    AlertButton::Role role() const { return role_; }
    QSize sizeHint() const override;
    // The type of the title, and where the title may run.
    static QFont titleFont();
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AlertButton::Role role_;
};

class AlertSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 380;

    // Builds the alert and shows it over `over`'s window at once; it deletes
    // itself once closed. `objectName` names the card for tests.
    static AlertSheet* open(QWidget* over, AlertContent content, const QString& objectName = {});

    const AlertContent& content() const { return content_; }
    QString title() const { return content_.title; }
    QString message() const { return content_.message; }
    QString detail() const { return content_.detail; }
    // New texts in place (the buttons stay).
    void setTexts(const QString& title, const QString& message, const QString& detail);

    int buttonCount() const { return int(buttons_.size()); }
    QAbstractButton* button(int index) const;
    // The button that Escape and a click beside the card choose.
    int dismissIndex() const;
    // The button that has the focus when the alert opens.
    int initialFocusIndex() const;
    // The buttons stand one above another: side by side they would not fit.
    bool buttonsStacked() const { return stacksButtons(width()); }
    // Closes as if that button was chosen.
    void choose(int index);
    // Closes without choosing (the owner went away).
    void dismissSilently();
    // Shown and not yet answered.
    bool isOpen() const { return !done_; }
    SheetLayer* layer() const { return layer_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // The button chosen, just before the alert closes.
    void chosen(int index);
    // Closed in any way (after `chosen`, if one was).
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit AlertSheet(AlertContent content);
    struct Lines {
        QRect title, message, detail;
        int bottom = 0;  // the text's last line, before the buttons
    };
    Lines linesFor(int width) const;
    // Whether the buttons stand one above another at this card width.
    bool stacksButtons(int width) const;
    int buttonsHeight(int width) const;
    void placeButtons();

    AlertContent content_;
    std::vector<AlertButtonWidget*> buttons_;
    QPointer<SheetLayer> layer_;
    bool done_ = false;
};

}  // namespace qv::design
