#pragma once
// The amber notice that automatic alert delivery is off, with a "Choose a
// level" button. The bar only runs the action; the page removes it.
//
//  ▌ Automatic alert delivery is off. Enabled …      [ Choose a level ]
//  ▌ (button under the message where 340 pt of message do not fit beside it)

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QWidget>

namespace qv::app::kit {

class MuteBar : public QWidget {
    Q_OBJECT
public:
    explicit MuteBar(QWidget* parent = nullptr);
    QAbstractButton* button() const { return button_; }
    bool isSideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }
    // Whether message and button fit side by side in a bar this wide.
    bool fitsSideBySide(int width) const;

signals:
    void chooseLevel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    QLabel* message_;
    QAbstractButton* button_;
    QBoxLayout* layout_;
};

}  // namespace qv::app::kit
