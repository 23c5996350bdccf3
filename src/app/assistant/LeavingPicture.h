#pragma once
// The picture of a piece of the log that went (the suggested replies),
// standing in its place while it fades out, then gone. It takes no clicks:
// the replies it shows were already taken away.

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

namespace qv::app::pages::assistant {

class LeavingPicture : public QWidget {
    Q_OBJECT
public:
    LeavingPicture(QPixmap picture, int milliseconds, QWidget* parent);
    qreal opacity() const { return opacity_; }
    // Gone now (motion stopped, or the log was rebuilt again).
    void finish();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QVariantAnimation fade_;
    qreal opacity_ = 1;
};

}  // namespace qv::app::pages::assistant
