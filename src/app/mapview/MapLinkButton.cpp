#include "app/mapview/MapLinkButton.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "app/design/MapColors.h"
#include "app/design/OpenLink.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "core/geo/MapLinks.h"

namespace qv::design {

namespace {
constexpr qreal kHeight = 30;
constexpr qreal kLeading = 9;
constexpr qreal kTrailing = 11;
constexpr qreal kIconSize = 11;
constexpr qreal kMapLinkButtonGap = 6;
constexpr int kFontPixels = design::type::kMapLabelPixels;
constexpr int kRowSpacing = 8;
constexpr int kRowTopPadding = 10;

MapLinkButton::Opener& opener() {
    static MapLinkButton::Opener open = [](const QUrl& url) { openLink(url); };
    return open;
}

QFont labelFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(kFontPixels);
    font.setWeight(QFont::Medium);
    return font;
}

// A paper plane (directions) or a pin (place), drawn in a square.
void paintIcon(QPainter& p, const QRectF& r, MapLinkButton::Kind kind, const QColor& color) {
    QPainterPath path;
    if (kind == MapLinkButton::Kind::Nav) {
        path.moveTo(r.left(), r.top() + r.height() * 0.45);
        path.lineTo(r.right(), r.top());
        path.lineTo(r.left() + r.width() * 0.58, r.bottom());
        path.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.55);
        path.closeSubpath();
    } else {
        const qreal radius = r.width() / 2;
        path.addEllipse(r.center(), radius, radius);
        QPainterPath hole;
        hole.addEllipse(r.center() - QPointF(0, radius * 0.15), radius * 0.38, radius * 0.38);
        path = path.subtracted(hole);
    }
    p.fillPath(path, color);
}
}  // namespace

MapLinkButton::MapLinkButton(const geo::Coordinate& place, const QString& label, Kind kind, QWidget* parent)
    : QAbstractButton(parent), place_(place), kind_(kind) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setToolTip(kind == Kind::Nav ? QStringLiteral("Get directions there on OpenStreetMap")
                                 : QStringLiteral("Show on OpenStreetMap"));
    setAccessibleName(label);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const auto link = url()) open(*link);
    });
}

std::optional<QUrl> MapLinkButton::url() const {
    const auto text = kind_ == Kind::Nav ? geo::directionsLink(place_) : geo::pinLink(place_);
    if (!text) return std::nullopt;
    QUrl url(QString::fromStdString(*text), QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

void MapLinkButton::setOpenerForTesting(Opener open) { opener() = std::move(open); }

void MapLinkButton::open(const QUrl& url) {
    // Only web pages and places leave the application: never a file, a script or another scheme.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("geo")) return;
    opener()(url);
}

QSize MapLinkButton::sizeHint() const {
    const QFontMetricsF metrics(labelFont(font()));
    return {int(std::ceil(kLeading + kIconSize + kMapLinkButtonGap + metrics.horizontalAdvance(text()) + kTrailing)),
            int(kHeight)};
}

void MapLinkButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool nav = kind_ == Kind::Nav;
    // Nav: ink capsule with paper text; pin: the well colour with label text.
    const MapColors colors = MapColors::current();
    const QColor fill = nav ? colors.navFill : colors.canvas;
    const QColor ink = nav ? colors.navInk : colors.pinInk;
    const QColor border = nav ? fill : colors.pinBorder;
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    if (isDown()) p.translate(0, 1);
    const QRectF icon(kLeading, (height() - kIconSize) / 2, kIconSize, kIconSize);
    QColor iconColor = ink;
    if (!nav) iconColor.setAlphaF(0.75);
    paintIcon(p, icon, kind_, iconColor);
    p.setFont(labelFont(font()));
    p.setPen(ink);
    p.drawText(
        QRectF(icon.right() + kMapLinkButtonGap, 0, width() - icon.right() - kMapLinkButtonGap - kTrailing, height()),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}

MapLinksRow::MapLinksRow(const QList<QWidget*>& links, const QString& coordinates, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, kRowTopPadding, 0, 0);
    layout->setSpacing(kRowSpacing);
    for (QWidget* link : links) layout->addWidget(link, 0, Qt::AlignTop);
    layout->addStretch(1);
    if (!coordinates.isEmpty()) {
        auto* label = new QLabel(coordinates, this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("coordinates"));
        QFont font = label->font();
        font.setPixelSize(kFontPixels);
        label->setFont(font);
        restyleOnAppearanceChange(label, [label] {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, MapColors::current().coordinateText);
            label->setPalette(pal);
        });
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumHeight(int(kHeight));  // centred on the buttons' line
        layout->addWidget(label, 0, Qt::AlignTop);
    }
}

}  // namespace qv::design
