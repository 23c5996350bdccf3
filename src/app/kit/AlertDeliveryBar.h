#pragma once
// The amber notice that automatic alert delivery is off, with a "Choose a
// level" button. The bar only runs the action; the page removes it.
//
//  ▌ Automatic alert delivery is off. Enabled …      [ Choose a level ]
//  ▌ (button under the message where 340 pt of message do not fit beside it)

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace qv::design {

class MuteBar : public QWidget {
    Q_OBJECT
public:
    explicit MuteBar(QWidget* parent = nullptr);
    QAbstractButton* button() const { return button_; }
    QLabel* message() const { return message_; }
    bool isSideBySide() const { return fitsSideBySide(width()); }
    // Whether message and button fit side by side in a bar this wide.
    bool fitsSideBySide(int width) const;

    // The bar lays out its two children itself, so that the height it asks
    // for always holds every wrapped line of the message at its width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chooseLevel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    void place();
    QLabel* message_;
    QAbstractButton* button_;
};

}  // namespace qv::design
