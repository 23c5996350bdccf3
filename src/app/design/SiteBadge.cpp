#include "app/design/SiteBadge.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/DetailPage.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "core/text/DetailFormat.h"

namespace qv::design {
namespace {

constexpr double kFillOpacitySpace = 0.22;
constexpr double kFillOpacity = 0.15;
constexpr double kStrokeOpacity = 0.28;
constexpr qreal kSymbolShare = 0.42;

QColor opacity(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

}  // namespace

Color siteKindColor(std::optional<std::string_view> type) {
    if (type == "home") return themed("#2a78d6", "#4a91e8", "#f2761b");
    if (type == "supercharger") return hexColor("e31937");
    if (type == "work") return paletteGreen();
    if (type == "public") return paletteAmber();
    return themed("#85837b", "#807e77", "#6e6a61");
}

QVSiteBadge::QVSiteBadge(std::optional<QString> type, qreal size, QWidget* parent)
    : QWidget(parent), type_(std::move(type)), size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString());
    relayoutOnAppearanceChange(this);
}

QSize QVSiteBadge::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

qreal QVSiteBadge::radius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space:
            return 11;
        case Appearance::Art:
            return 9;
        default:
            return 13;
    }
}

void QVSiteBadge::paint(QPainter& painter, const QRectF& rect, const std::optional<QString>& type) {
    const std::string kind = type ? type->toStdString() : std::string();
    const std::optional<std::string_view> kindView = type ? std::optional<std::string_view>(kind) : std::nullopt;
    const QColor tint = siteKindColor(kindView);
    const Appearance appearance = currentAppearance();
    const qreal r = std::min(radius(appearance), rect.width() / 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(opacity(tint, appearance == Appearance::Space ? kFillOpacitySpace : kFillOpacity));
    painter.drawRoundedRect(rect, r, r);
    // Stroked inside the edge.
    painter.setPen(QPen(opacity(tint, kStrokeOpacity), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
    const qreal side = Icons::sideForFontSize(kSymbolShare * rect.width());
    const QRectF symbol(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    Icons::paint(painter, symbol, QString::fromStdString(siteSymbol(kindView)), tint);
    painter.restore();
}

void QVSiteBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF square(0, 0, size_, size_);
    paint(painter, square.translated((width() - size_) / 2, (height() - size_) / 2), type_);
}

}  // namespace qv::design
