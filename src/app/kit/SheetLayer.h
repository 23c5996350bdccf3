#pragma once
// A sheet of the window: a layer over the whole window that dims what lies
// behind it and holds one panel in its centre. It is window-modal without
// being a window of its own: clicks behind it land on the layer, Tab stays
// inside the panel, and the window's shortcuts wait until it is gone. A
// click beside the panel or Escape asks it to be dismissed (the owner
// decides; `dismissable` false ignores both).
//
// A sheet belongs to the widget that opened it (its owner), not to the
// window it stands in: when the owner goes, so does the sheet, and with it
// the sheets opened from inside it. It hides at once and answers nothing
// more, not even `closed`: its buttons, timers and signals were handed the
// owner's callbacks, and the owner is gone. A sheet that must outlive the
// page it came from is opened over the window and holds what it needs.
//
//   ┌──────────── window ─────────────┐
//   │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░│  dim: black at 0.32
//   │░░░░░░╭──── panel ────╮░░░░░░░░░░│  its size hint (height for its width),
//   │░░░░░░│               │░░░░░░░░░░│  at most the window less 20 each side,
//   │░░░░░░╰───────────────╯░░░░░░░░░░│  centred
//   └─────────────────────────────────┘

#include <QPointer>
#include <QWidget>

namespace qv::design {

class SheetLayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 20;

    // Over the window that holds `over` (its top-level widget); takes `panel`.
    // `over` is the sheet's owner.
    SheetLayer(QWidget* over, QWidget* panel);
    ~SheetLayer() override;

    QWidget* panel() const { return panel_; }
    void setDismissable(bool dismissable) { dismissable_ = dismissable; }
    // The widget that takes the focus when the sheet appears (default: the
    // panel's first focusable child).
    void setInitialFocus(QWidget* widget) { initialFocus_ = widget; }

    // Shows the sheet on top of everything in its window.
    void present();
    // Hides it and lets it go; `closed` tells the owner once.
    void close();
    // Closed, or its owner went.
    bool closing() const { return closing_; }

    // Where the panel sits in the layer for its size.
    QRect panelGeometry() const;
    // Places the panel again (its size hint changed).
    void refit();

signals:
    // Escape or a click beside the panel.
    void dismissRequested();
    void closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The focus goes to the widget asked for, else the panel's first control,
    // else the panel itself.
    void focusInside();
    // Whether this sheet is the top one of its window's sheets.
    bool topmost() const;
    // The focus left the panel (its control was hidden with no other to go
    // to, or it went behind): the sheet takes it back.
    void keepFocusInside(QWidget* now);
    // Hides the sheet and those opened from inside it, silences them and
    // lets them go once the event loop turns: the owner may be going inside
    // one of this sheet's own signals (a button that ended the session).
    void ownerGone();

    QWidget* panel_;
    QPointer<QWidget> owner_;
    QMetaObject::Connection focusWatch_;
    QPointer<QWidget> initialFocus_;
    QPointer<QWidget> focusBefore_;
    bool dismissable_ = true;
    bool closing_ = false;
    bool orphaned_ = false;
};

}  // namespace qv::design
