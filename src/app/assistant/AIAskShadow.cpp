#include "app/assistant/AIAskShadow.h"

#include <QPainter>

#include "app/design/Palette.h"
#include "app/design/SoftShadow.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kAskShadowOpacity = 0.22;
constexpr qreal kAskShadowBlur = 14;
constexpr qreal kAskShadowDrop = 8;
}  // namespace

AIAskShadow::AIAskShadow(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

QMargins AIAskShadow::room() {
    const int blur = static_cast<int>(kAskShadowBlur);
    return {blur, blur, blur, blur + static_cast<int>(kAskShadowDrop)};
}

void AIAskShadow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).marginsRemoved(room());
    design::SoftShadow{design::pureBlack(qRound(kAskShadowOpacity * 255)), kAskShadowBlur, QPointF(0, kAskShadowDrop)}
        .paint(painter, pill, pill.height() / 2);
}

}  // namespace qv::app::pages::assistant
