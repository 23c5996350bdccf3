#pragma once
// The palette's question before a car command is sent: the command's name,
// "Send this to the car now?", and the buttons "Send to the car" and
// "Cancel". It covers the palette and dims it; Escape or a click beside the
// card cancels.
//
//        ╭──────────────────────────────╮
//        │ Unlock                        │  title (the command's label)
//        │ Send this to the car now?     │  message
//        │            [Cancel] [Send …]  │
//        ╰──────────────────────────────╯

#include <QAbstractButton>
#include <QWidget>

namespace qv::app::shell {

class PaletteButton;

class PaletteConfirm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 340;

    explicit PaletteConfirm(QWidget* parent = nullptr);

    // Shows the question over the whole parent and focuses "Cancel".
    void ask(const QString& title);
    QString title() const { return title_; }
    QAbstractButton* sendButton() const;
    QAbstractButton* cancelButton() const;
    QRect cardRect() const;

signals:
    void sendChosen();
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();
    int cardHeight() const;

    QString title_;
    PaletteButton* send_;
    PaletteButton* cancel_;
};

// The confirmation's buttons: a filled capsule, red for the destructive one.
class PaletteButton : public QAbstractButton {
    Q_OBJECT
public:
    PaletteButton(const QString& text, bool destructive, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool destructive_;
};

}  // namespace qv::app::shell
