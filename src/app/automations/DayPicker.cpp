#include "app/automations/DayPicker.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {
namespace {

constexpr qreal kDayWidth = 30;
constexpr qreal kDayHeight = 28;
constexpr qreal kDayGap = 3;
constexpr qreal kDayRadius = 7;
constexpr const char* kLetters[] = {"S", "M", "T", "W", "T", "F", "S"};

}  // namespace

std::set<int> toggledDay(const std::set<int>& days, int day) {
    std::set<int> next = days.empty() ? std::set<int>{0, 1, 2, 3, 4, 5, 6} : days;
    if (!next.erase(day)) next.insert(day);
    return next;
}

DayPicker::DayPicker(std::set<int> days, QWidget* parent) : QWidget(parent), days_(std::move(days)) {
    setCursor(Qt::PointingHandCursor);
}

void DayPicker::clickDay(int day) {
    days_ = toggledDay(days_, day);
    update();
    emit daysChanged(days_);
}

QSize DayPicker::sizeHint() const { return {int(7 * kDayWidth + 6 * kDayGap), int(kDayHeight)}; }

QRectF DayPicker::dayRect(int day) const { return {day * (kDayWidth + kDayGap), 0, kDayWidth, kDayHeight}; }

void DayPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(design::themedFont(design::FontDesign::Default, design::type::kSectionLabel, QFont::DemiBold));
    for (int day = 0; day < 7; ++day) {
        const bool chosen = days_.empty() || days_.contains(day);
        const QRectF box = dayRect(day);
        painter.setBrush(chosen ? design::titleInk().resolved() : design::cardFill().resolved());
        painter.setPen(chosen ? QPen(Qt::NoPen) : QPen(design::hairline().resolved(), 1));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kDayRadius, kDayRadius);
        painter.setPen(chosen ? design::inverseInk().resolved() : design::idleGrey().resolved());
        painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(kLetters[day]));
    }
}

void DayPicker::mousePressEvent(QMouseEvent* event) {
    for (int day = 0; day < 7; ++day)
        if (dayRect(day).contains(event->position())) clickDay(day);
}

}  // namespace qv::app::pages
