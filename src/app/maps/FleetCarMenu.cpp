#include "app/maps/FleetCarMenu.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TabularDigits.h"
#include "app/design/TypeRoles.h"
#include "app/maps/FleetMarkers.h"
#include "app/maps/FleetRules.h"

namespace qv::app::pages {

namespace {
constexpr int kFleetCarMenuPadding = 6;
constexpr int kRowGap = 2;
constexpr int kRowPitch = FleetCarMenu::kRowHeight;  // a 34-high row and the gap after it
constexpr qreal kPressedOpacity = 0.55;
constexpr qreal kIndicatorWidth = 3;
constexpr qreal kIndicatorInset = 3;  // as the scroll areas' indicator
constexpr qreal kIndicatorLeast = 24;
constexpr qreal kBox = 15;
constexpr qreal kDot = 8;
constexpr qreal kRowPadding = 8;
constexpr qreal kRadius = 8;

std::vector<std::string> vinsOf(const std::vector<Vehicle>& vehicles) {
    std::vector<std::string> vins;
    for (const auto& v : vehicles) vins.push_back(v.vin);
    return vins;
}
}  // namespace

FleetCarMenu::FleetCarMenu(std::vector<Vehicle> vehicles, std::string stored,
                           std::function<void(const std::string&)> write, QWidget* parent)
    : QWidget(parent), vehicles_(std::move(vehicles)), stored_(std::move(stored)), write_(std::move(write)) {
    setObjectName(QStringLiteral("qv.map.carsMenu"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

int FleetCarMenu::menuHeight(std::size_t cars) { return std::min(kMaxHeight, int(cars + 1) * kRowHeight + 12); }

QSize FleetCarMenu::sizeHint() const { return {kWidth, menuHeight(vehicles_.size())}; }

bool FleetCarMenu::rowChecked(int row) const {
    const auto filter = parseFleetCarFilter(stored_);
    if (row == 0) return !filter;
    return !filter || filter->count(vehicles_[std::size_t(row - 1)].vin) > 0;
}

void FleetCarMenu::choose(int row) {
    if (row < 0 || row > int(vehicles_.size())) return;
    stored_ =
        row == 0 ? std::string() : toggleFleetCar(stored_, vehicles_[std::size_t(row - 1)].vin, vinsOf(vehicles_));
    if (write_) write_(stored_);
    update();
}

QRectF FleetCarMenu::rowRect(int row) const {
    return {qreal(kFleetCarMenuPadding), qreal(kFleetCarMenuPadding + row * kRowPitch - scroll_),
            qreal(width() - 2 * kFleetCarMenuPadding), qreal(kRowPitch - kRowGap)};
}

int FleetCarMenu::rowAt(QPointF point) const {
    for (int row = 0; row <= int(vehicles_.size()); ++row)
        if (rowRect(row).contains(point)) return row;
    return -1;
}

int FleetCarMenu::scrollRange() const {
    const int content = 2 * kFleetCarMenuPadding + int(vehicles_.size() + 1) * kRowPitch - kRowGap;
    return std::max(0, content - height());
}

void FleetCarMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(design::hairline()), 1));
    p.setBrush(QColor(design::cardFill()));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.setClipRect(rect().adjusted(1, 1, -1, -1));
    for (int row = 0; row <= int(vehicles_.size()); ++row) {
        const QRectF r = rowRect(row);
        if (r.bottom() < 0 || r.top() > height()) continue;
        p.save();
        // A plain button: pressed, its content dims.
        if (row == pressed_) p.setOpacity(kPressedOpacity);
        paintRow(p, row);
        p.restore();
    }
    paintScrollIndicator(p);
}

void FleetCarMenu::paintRow(QPainter& p, int row) const {
    const QRectF r = rowRect(row);
    const bool checked = rowChecked(row);
    qreal x = r.left() + kRowPadding;
    const QRectF box(x, r.center().y() - kBox / 2, kBox, kBox);
    if (checked) {
        design::Icons::icon(QStringLiteral("checkmark.square.fill"), design::accent()).paint(&p, box.toRect());
    } else {
        p.setPen(QPen(QColor(design::mutedInk()), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 2, 2);
    }
    x += kBox + 8;
    QString title = QStringLiteral("All cars"), detail;
    if (row > 0) {
        const Vehicle& v = vehicles_[std::size_t(row - 1)];
        const auto& name = v.name.wrappedValue;
        title = QString::fromStdString(name && !name->empty() ? *name : v.vin);
        if (const auto battery = menuBatteryText(v)) detail = QString::fromStdString(*battery);
        p.setPen(Qt::NoPen);
        p.setBrush(fleetStateColor(v.state));
        p.drawEllipse(QPointF(x + kDot / 2, r.center().y()), kDot / 2, kDot / 2);
        x += kDot + 8;
    }
    const QFont titleFont =
        design::themedFont(design::FontDesign::Default, design::type::kBody, row == 0 ? QFont::Bold : QFont::Normal);
    const QFont detailFont = design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal);
    const qreal detailWidth = design::tabularAdvance(detailFont, detail);
    p.setPen(QColor(design::titleInk()));
    p.setFont(titleFont);
    const QRectF titleRect(x, r.top(), r.right() - kRowPadding - detailWidth - 8 - x, r.height());
    p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, titleRect.width()));
    if (!detail.isEmpty()) {
        p.setPen(QColor(design::idleGrey()));
        p.setFont(detailFont);
        design::drawTabularText(p,
                                QRectF(r.right() - kRowPadding - detailWidth - 1, r.top(), detailWidth + 2, r.height()),
                                Qt::AlignVCenter | Qt::AlignRight, detail);
    }
}

// While the list is longer than the menu: a thin bar at the right edge, as
// long as the share of the list that shows, where that share stands.
void FleetCarMenu::paintScrollIndicator(QPainter& p) const {
    const int range = scrollRange();
    if (range <= 0) return;
    const qreal track = height() - 2 * kFleetCarMenuPadding;
    const qreal content = track + range;
    const qreal length = std::max<qreal>(kIndicatorLeast, track * track / content);
    const qreal top = kFleetCarMenuPadding + (track - length) * scroll_ / range;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(design::mutedInk()));
    p.drawRoundedRect(QRectF(width() - kIndicatorInset - kIndicatorWidth, top, kIndicatorWidth, length),
                      kIndicatorWidth / 2, kIndicatorWidth / 2);
}

void FleetCarMenu::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? rowAt(event->position()) : -1;
    update();
}

void FleetCarMenu::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = std::exchange(pressed_, -1);
    update();
    // A row takes the click it began and ended on.
    if (event->button() == Qt::LeftButton && pressed >= 0 && rowAt(event->position()) == pressed) choose(pressed);
}

void FleetCarMenu::wheelEvent(QWheelEvent* event) {
    scroll_ = std::clamp(scroll_ - event->angleDelta().y() / 4, 0, scrollRange());
    update();
}

}  // namespace qv::app::pages
