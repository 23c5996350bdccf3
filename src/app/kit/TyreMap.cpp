#include "app/kit/TyreMap.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Fonts.h"
#include "app/design/MotionModifiers.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TabularDigits.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Tones.h"
#include "app/kit/TyreCarShell.h"

namespace qv::design {
namespace {

constexpr int kRollMs = 350;  // a new pressure rolls in over the old one
constexpr qreal kCarWidth = 118;
constexpr qreal kCarHeight = 236;
constexpr qreal kPadY = 8;
constexpr qreal kMaxWidth = 480;
constexpr qreal kLineGap = 4;
constexpr qreal kBadgePadX = 6;
constexpr qreal kBadgePadY = 3;
constexpr qreal kBadgeOpacity = 0.17;
constexpr qreal kFrontLabelHeight = 16;
constexpr qreal kLargeCarWidth = 110;
constexpr qreal kLargeCarHeight = 220;
constexpr qreal kStackSpacing = 6;
constexpr qreal kGridSpacing = 16;
constexpr qreal kLargeTextPoints = 14;  // the desktop's usual text is 10 to 11 points

}  // namespace

bool prefersLargeText() { return QApplication::font().pointSizeF() >= kLargeTextPoints; }

QColor tyreToneColor(TyreTone tone) {
    switch (tone) {
        case TyreTone::Good:
            return paletteGreen();
        case TyreTone::Warn:
            return paletteAmber();
        case TyreTone::Crit:
            return paletteRed();
        case TyreTone::None:
            break;
    }
    return divider();
}

TyreMap::TyreMap(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("tyre-pressure-map"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    repaintOnAppearanceChange(this);
    roll_.setStartValue(0.0);
    roll_.setEndValue(1.0);
    roll_.setDuration(kRollMs);
    roll_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&roll_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void TyreMap::setContent(TyreMapContent content) {
    fromPressure_.clear();
    for (const char* corner : {"Fl", "Fr", "Rl", "Rr"})
        if (const auto lines = pillLines(corner); lines.size() > 1) fromPressure_[corner] = lines[1];
    content_ = std::move(content);
    roll_.stop();
    const bool changed = std::any_of(fromPressure_.begin(), fromPressure_.end(), [&](const auto& shown) {
        const auto lines = pillLines(shown.first);
        return lines.size() > 1 && lines[1] != shown.second;
    });
    if (changed && isVisible() && !SystemPrefs::instance().reduceMotion()) roll_.start();
    QStringList names;
    for (const char* corner : {"Fl", "Fr", "Rl", "Rr"}) {
        const auto lines = pillLines(corner);
        if (!lines.empty()) names << QString::fromStdString(lines[0] + ": " + lines[1]);
    }
    setAccessibleDescription(names.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

const TyreReading* TyreMap::tyre(const std::string& corner) const {
    for (const auto& reading : content_.tyres)
        if (reading.corner == corner) return &reading;
    return nullptr;
}

std::vector<std::string> TyreMap::pillLines(const std::string& corner) const {
    const TyreReading* reading = tyre(corner);
    if (!reading) return {};
    std::vector<std::string> lines{tyreCornerName(corner)};
    const std::string value =
        reading->pressure && content_.pressure ? content_.pressure(*reading->pressure) : std::string("\u2014");
    lines.push_back(value + " " + content_.unit);
    if (content_.showsDelta) {
        const std::string magnitude =
            reading->delta && content_.delta ? content_.delta(std::abs(*reading->delta)) : std::string();
        lines.push_back(tyreDifferenceText(reading->delta, magnitude, content_.unit) +
                        (reading->delta ? " vs cold" : ""));
    }
    if (const auto badge = tyreBadgeText(reading->tone); !badge.empty()) lines.push_back(badge);
    return lines;
}

bool TyreMap::pressureRolling(const std::string& corner) const {
    if (roll_.state() != QAbstractAnimation::Running) return false;
    const auto from = fromPressure_.find(corner);
    const auto lines = pillLines(corner);
    return from != fromPressure_.end() && lines.size() > 1 && lines[1] != from->second;
}

qreal TyreMap::pillHeight() const {
    const auto line = [](const QFont& font) { return QFontMetricsF(font).height() + kLineGap; };
    qreal height = line(themedFont(FontDesign::Default, type::kCaption, QFont::Medium)) +
                   line(displayFont(type::kTyreFigure, QFont::Bold));
    const QFont small = themedFont(FontDesign::Default, type::kEyebrow, QFont::DemiBold);
    if (content_.showsDelta) height += line(small);
    return height + QFontMetricsF(small).height() + 2 * kBadgePadY;
}

int TyreMap::heightForWidth(int) const {
    if (!content_.largeText) return int(kCarHeight + 2 * kPadY + kFrontLabelHeight);
    const qreal rows = std::ceil(content_.tyres.size() / 2.0);
    return int(std::ceil(2 * kPadY + kFrontLabelHeight + kLargeCarHeight + kStackSpacing + rows * pillHeight() +
                         std::max(0.0, rows - 1) * kGridSpacing));
}

QSize TyreMap::sizeHint() const { return {int(kMaxWidth), heightForWidth(int(kMaxWidth))}; }
QSize TyreMap::minimumSizeHint() const {
    return {content_.largeText ? int(kLargeCarWidth + 2 * kGridSpacing) : int(kCarWidth + 2 * 110),
            sizeHint().height()};
}

void TyreMap::paintPill(QPainter& painter, const QRectF& box, const std::string& corner) const {
    const auto lines = pillLines(corner);
    if (lines.empty()) return;
    const TyreReading* reading = tyre(corner);
    qreal y = box.top();
    // The pressure changes in place: its digits keep one width.
    const auto text = [&](const std::string& line, const QFont& font, const QColor& color, bool figure = false) {
        painter.setFont(font);
        painter.setPen(color);
        const qreal height = QFontMetricsF(font).height();
        const QRectF lineBox(box.left(), y, box.width(), height);
        if (figure && pressureRolling(corner))
            paintRollingText(painter, lineBox, Qt::AlignHCenter | Qt::AlignVCenter,
                             QString::fromStdString(fromPressure_.at(corner)), QString::fromStdString(line),
                             roll_.currentValue().toDouble(), motion::RollDirection::Up);
        else if (figure)
            drawTabularText(painter, lineBox, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromStdString(line));
        else
            painter.drawText(lineBox, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromStdString(line));
        y += height + kLineGap;
    };
    text(lines[0], themedFont(FontDesign::Default, type::kCaption, QFont::Medium), idleGrey());
    text(lines[1], displayFont(type::kTyreFigure, QFont::Bold), titleInk(), true);
    std::size_t next = 2;
    if (content_.showsDelta)
        text(lines[next++], themedFont(FontDesign::Default, type::kEyebrow, QFont::Normal), idleGrey());
    if (next < lines.size()) {
        const QFont font = themedFont(FontDesign::Default, type::kEyebrow, QFont::DemiBold);
        painter.setFont(font);
        const QString badge = QString::fromStdString(lines[next]);
        const QFontMetricsF metrics(font);
        const QRectF pill(box.center().x() - metrics.horizontalAdvance(badge) / 2 - kBadgePadX, y,
                          metrics.horizontalAdvance(badge) + 2 * kBadgePadX, metrics.height() + 2 * kBadgePadY);
        QColor fill = tyreToneColor(reading->tone);
        fill.setAlphaF(kBadgeOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setPen(QColor(titleInk()));
        painter.drawText(pill, Qt::AlignCenter, badge);
    }
}

void TyreMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = std::min<qreal>(this->width(), kMaxWidth);
    const QRectF area((this->width() - width) / 2, kPadY, width, height() - 2 * kPadY);
    painter.setFont(themedFont(FontDesign::Default, type::kEyebrow, QFont::Normal));
    painter.setPen(QColor(idleGrey()));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), kFrontLabelHeight), Qt::AlignCenter,
                     QStringLiteral("\u2191 Front"));
    CarShellLook look;
    for (const char* corner : {"Fl", "Fr", "Rl", "Rr"}) {
        const TyreReading* reading = tyre(corner);
        look.tyreMarks.push_back(reading ? tyreToneColor(reading->tone) : QColor(mutedInk()));
    }
    if (content_.largeText) {
        const QRectF car(area.center().x() - kLargeCarWidth / 2, area.top() + kFrontLabelHeight, kLargeCarWidth,
                         kLargeCarHeight);
        paintCarShell(painter, car, look);
        const qreal column = (area.width() - kGridSpacing) / 2;
        const qreal top = car.bottom() + kStackSpacing;
        for (std::size_t i = 0; i < content_.tyres.size(); ++i) {
            const QRectF box(area.left() + double(i % 2) * (column + kGridSpacing),
                             top + double(i / 2) * (pillHeight() + kGridSpacing), column, pillHeight());
            paintPill(painter, box, content_.tyres[i].corner);
        }
        return;
    }
    const QRectF car(area.center().x() - kCarWidth / 2, area.top() + kFrontLabelHeight, kCarWidth, kCarHeight);
    paintCarShell(painter, car, look);
    const qreal side = (area.width() - kCarWidth) / 2 - 4;
    const qreal rowHeight = kCarHeight / 2;
    const std::pair<const char*, QRectF> pills[] = {
        {"Fl", QRectF(area.left(), car.top() + 8, side, rowHeight)},
        {"Fr", QRectF(car.right() + 4, car.top() + 8, side, rowHeight)},
        {"Rl", QRectF(area.left(), car.top() + rowHeight + 8, side, rowHeight)},
        {"Rr", QRectF(car.right() + 4, car.top() + rowHeight + 8, side, rowHeight)},
    };
    for (const auto& [corner, box] : pills) paintPill(painter, box, corner);
}

}  // namespace qv::design
