#include "app/transfer/TransferPeriodGlide.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

#include "app/transfer/TransferMotion.h"

namespace qv::app::pages::transfer {

bool glidePeriodCard(const QWidget* before, QWidget* after) {
    const auto* oldCard = before ? before->findChild<QWidget*>("export-period-card") : nullptr;
    auto* card = after ? after->findChild<QWidget*>("export-period-card") : nullptr;
    if (!oldCard || !card) return false;
    const int from = oldCard->height();
    // Days that were not there before come in.
    QGraphicsOpacityEffect* fade = nullptr;
    auto* days = card->findChild<QWidget*>("export-days");
    if (days && !oldCard->findChild<QWidget*>("export-days")) {
        fade = new QGraphicsOpacityEffect(days);
        fade->setOpacity(0);
        days->setGraphicsEffect(fade);
    }
    auto* glide = new QVariantAnimation(card);
    glide->setObjectName("period-glide");
    glide->setDuration(int(motion::kCardSeconds * 1000));
    glide->setStartValue(0.0);
    glide->setEndValue(motion::kCardSeconds);
    card->setMaximumHeight(from);
    QObject::connect(glide, &QVariantAnimation::valueChanged, card, [card, from, fade](const QVariant& value) {
        const double seconds = value.toDouble();
        const int to =
            card->heightForWidth(card->width()) > 0 ? card->heightForWidth(card->width()) : card->sizeHint().height();
        card->setMaximumHeight(int(motion::cardHeightAt(from, to, seconds)));
        if (fade) fade->setOpacity(motion::daysFrame(seconds).opacity);
    });
    QObject::connect(glide, &QVariantAnimation::finished, card, [card, days, fade] {
        card->setMaximumHeight(QWIDGETSIZE_MAX);
        if (fade) days->setGraphicsEffect(nullptr);
    });
    glide->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

}  // namespace qv::app::pages::transfer
