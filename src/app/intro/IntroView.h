#pragma once
// The welcome shown before the first sign-in: what the application is, and
// two ways out — try the live demo, or go on to the sign-in page.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

namespace qv::app::pages {

// The filled accent button of the intro.
class PrimaryButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PrimaryButton(const QString& title, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovering_ = false;
};

class IntroView : public QWidget {
    Q_OBJECT
public:
    // `onFinish(true)`: the member chose the live demo; false: the other way.
    explicit IntroView(std::function<void(bool startDemo)> onFinish, QWidget* parent = nullptr);

    QAbstractButton* demoButton() const { return demo_; }
    QAbstractButton* continueButton() const { return continue_; }

private:
    std::function<void(bool)> onFinish_;
    QAbstractButton* demo_;
    QAbstractButton* continue_;
};

}  // namespace qv::app::pages
