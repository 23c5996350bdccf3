#include "app/shared/DriveChoiceRow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/mapview/HistoryCanvasRules.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app {

namespace {
constexpr qreal kPadY = 7;
constexpr qreal kLineGap = 7;
constexpr qreal kActionGap = 10;
constexpr qreal kPressedOpacity = 0.55;
constexpr int kLeastTextWidth = 120;

QFont titleFont() {
    return design::themedFont(design::FontDesign::Default, design::type::kChoiceTitle, QFont::DemiBold);
}
QFont lineFont() { return design::themedFont(design::FontDesign::Default, design::type::kCaption, QFont::Normal); }
QFont actionFont() { return design::themedFont(design::FontDesign::Default, design::type::kNote, QFont::DemiBold); }
QString actionText() { return QStringLiteral("Show on map"); }

qreal wrappedHeight(const QFont& font, const QString& text, qreal width) {
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, std::max<qreal>(1, width), 1e6), Qt::TextWordWrap, text)
        .height();
}
}  // namespace

DriveChoiceRow::DriveChoiceRow(const Drive& drive, const fields::UnitPreferences& units, QWidget* parent)
    : QAbstractButton(parent),
      title_(QString::fromStdString(design::startName(drive) + " \u2192 " + design::endName(drive))),
      date_(QString::fromStdString(formatDateTime(drive.started_at))),
      facts_(QString::fromStdString(design::choiceFactsText(drive, units))) {
    setObjectName(QStringLiteral("period-drive-%1").arg(drive.id));
    setAccessibleName(title_ + QStringLiteral(", ") + date_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { updateGeometry(); });
}

qreal DriveChoiceRow::textWidth(int width) const {
    return std::max<qreal>(1, width - kActionGap - QFontMetricsF(actionFont()).horizontalAdvance(actionText()));
}

int DriveChoiceRow::heightForWidth(int width) const {
    const qreal text = textWidth(width);
    return int(std::ceil(2 * kPadY + wrappedHeight(titleFont(), title_, text) + kLineGap +
                         wrappedHeight(lineFont(), date_, text) + kLineGap + wrappedHeight(lineFont(), facts_, text)));
}

QSize DriveChoiceRow::sizeHint() const {
    const qreal text = std::max({QFontMetricsF(titleFont()).horizontalAdvance(title_),
                                 QFontMetricsF(lineFont()).horizontalAdvance(date_),
                                 QFontMetricsF(lineFont()).horizontalAdvance(facts_)});
    const int width = int(std::ceil(text + kActionGap + QFontMetricsF(actionFont()).horizontalAdvance(actionText())));
    return {width, heightForWidth(width)};
}

QSize DriveChoiceRow::minimumSizeHint() const {
    const int width =
        int(std::ceil(kLeastTextWidth + kActionGap + QFontMetricsF(actionFont()).horizontalAdvance(actionText())));
    return {width, heightForWidth(sizeHint().width())};
}

void DriveChoiceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A plain button: pressed, its label dims.
    if (isDown()) painter.setOpacity(kPressedOpacity);
    const qreal text = textWidth(width());
    qreal y = kPadY;
    const auto line = [&](const QString& words, const QFont& font, const QColor& ink) {
        const qreal height = wrappedHeight(font, words, text);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(0, y, text, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, words);
        y += height + kLineGap;
    };
    line(title_, titleFont(), design::titleInk());
    line(date_, lineFont(), design::subtitleInk());
    line(facts_, lineFont(), design::subtitleInk());
    painter.setFont(actionFont());
    painter.setPen(QColor(design::accent()));
    painter.drawText(QRectF(text + kActionGap, 0, width() - text - kActionGap, height()),
                     Qt::AlignRight | Qt::AlignVCenter, actionText());
}

}  // namespace qv::app
