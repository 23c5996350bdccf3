#include "app/design/PageChrome.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/design/EdgeOverlay.h"
#include "app/design/Glyphs.h"
#include "app/design/Palette.h"
#include "app/design/TextMeasure.h"

namespace qv::design {
namespace {
constexpr int kIntroSpacing = 14;
constexpr int kIntroPadY = 8;
constexpr int kIntroLineSpacing = 5;
constexpr qreal kPageChromeTitleSize = 25;
constexpr qreal kSubtitleSize = 14;

constexpr qreal kEyebrowSize = 9;
constexpr qreal kEyebrowSpacing = 7;
constexpr qreal kEyebrowTracking = 1.8;
constexpr qreal kEyebrowPadBottom = 3;
// How far in from the hero's edge its outline paints, antialiasing included.
constexpr qreal kOutlineBand = 2;

SpaceHeroChrome::BackdropPainter& backdropPainter() {
    static SpaceHeroChrome::BackdropPainter painter;
    return painter;
}
}  // namespace

IconTile::IconTile(const QIcon& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setFixedSize(PageIntro::kTile, PageIntro::kTile);
    repaintOnAppearanceChange(this);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(accentTile()));
    painter.drawRoundedRect(QRectF(rect()), PageIntro::kTileRadius, PageIntro::kTileRadius);
    const qreal side = PageIntro::kIconSize;
    paintTintedIcon(painter, icon_, QRectF(QPointF(width() - side, height() - side) / 2, QSizeF(side, side)), accent());
}

PageIntro::PageIntro(const QString& title, const QString& subtitle, const QIcon& icon, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, kIntroPadY, 0, kIntroPadY);
    row->setSpacing(kIntroSpacing);
    row->addWidget(new IconTile(icon, this), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(kIntroLineSpacing);
    title_ = new StyledLabel(
        title, [] { return TextStyle{themedFont(FontDesign::Default, kPageChromeTitleSize, QFont::Bold)}; },
        [] { return titleInk(); }, this);
    subtitle_ = new StyledLabel(
        subtitle, [] { return TextStyle{themedFont(FontDesign::Default, kSubtitleSize, QFont::Normal)}; },
        [] { return subtitleInk(); }, this);
    subtitle_->setWordWrap(true);
    // A title alone stands level with its tile's middle.
    subtitle_->setVisible(!subtitle.isEmpty());
    if (subtitle.isEmpty()) column->addStretch(1);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    column->addStretch(1);
    row->addLayout(column, 1);
}

SpaceEyebrow::SpaceEyebrow(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, &QWidget::updateGeometry);
}

TextStyle SpaceEyebrow::style(Appearance appearance) {
    return {themedFont(appearance, FontDesign::Default, kEyebrowSize, QFont::DemiBold), kEyebrowTracking, false};
}

QSize SpaceEyebrow::sizeHint() const {
    const QFont font = style(currentAppearance()).spacedFont();
    const QFontMetricsF metrics(font);
    const qreal width = kEyebrowSize + kEyebrowSpacing + textAdvance(font, title_);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height() + kEyebrowPadBottom))};
}

void SpaceEyebrow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = currentAppearance();
    const QColor ink = accent();
    const QRectF line(0, 0, width(), height() - kEyebrowPadBottom);
    paintSparkle(painter, QRectF(0, line.center().y() - kEyebrowSize / 2, kEyebrowSize, kEyebrowSize), ink);
    painter.setFont(style(appearance).spacedFont());
    painter.setPen(ink);
    painter.drawText(line.adjusted(kEyebrowSize + kEyebrowSpacing, 0, 0, 0),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title_);
}

SpaceHeroChrome::SpaceHeroChrome(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* border = new EdgeOverlay(
        this,
        [](QPainter& painter, const QRectF& rect) {
            if (currentAppearance() != Appearance::Space) return;
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(hexColor("#bfdaff", 0.16)), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
        },
        [](const QRect& rect) { return EdgeOverlay::band(QRectF(rect), kRadius, kOutlineBand); });
    repaintOnAppearanceChange(this);
    repaintOnAppearanceChange(border);
}

void SpaceHeroChrome::setBackdropPainter(BackdropPainter painter) { backdropPainter() = std::move(painter); }

void SpaceHeroChrome::paintEvent(QPaintEvent*) {
    if (currentAppearance() != Appearance::Space) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    QPainterPath shape;
    shape.addRoundedRect(bounds, kRadius, kRadius);
    painter.save();
    painter.setClipPath(shape);
    if (backdropPainter()) {
        backdropPainter()(painter, bounds);
    } else {
        painter.fillRect(bounds, QColor(hexColor("#080e1c")));
    }
    painter.restore();
}

void applyClearOfStatusStrip(QWidget* content, QMargins base) {
    content->setContentsMargins(base + clearOfStatusStrip(statusStrip(content)));
    QObject::connect(&Environment::instance(), &Environment::statusStripChanged, content,
                     [content, base](QWidget* page) {
                         if (page == content || page->isAncestorOf(content)) {
                             content->setContentsMargins(base + clearOfStatusStrip(statusStrip(content)));
                         }
                     });
}

}  // namespace qv::design
