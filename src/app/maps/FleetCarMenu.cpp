#include "app/maps/FleetCarMenu.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/maps/FleetMarkers.h"
#include "app/maps/FleetRules.h"

namespace qv::app::pages {

namespace {
constexpr int kFleetCarMenuPadding = 6;
constexpr int kRowGap = 2;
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

void FleetCarMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(design::hairline()), 1));
    p.setBrush(QColor(design::cardFill()));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.setClipRect(rect().adjusted(1, 1, -1, -1));
    for (int row = 0; row <= int(vehicles_.size()); ++row) {
        const QRectF r(kFleetCarMenuPadding, kFleetCarMenuPadding + row * (kRowHeight - kRowGap) - scroll_,
                       width() - 2 * kFleetCarMenuPadding, kRowHeight - kRowGap);
        if (r.bottom() < 0 || r.top() > height()) continue;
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
        const QFont titleFont = design::themedFont(design::FontDesign::Default, design::type::kBody,
                                                   row == 0 ? QFont::Bold : QFont::Normal);
        QFont detailFont = design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal);
        const qreal detailWidth = QFontMetricsF(detailFont).horizontalAdvance(detail);
        p.setPen(QColor(design::titleInk()));
        p.setFont(titleFont);
        const QRectF titleRect(x, r.top(), r.right() - kRowPadding - detailWidth - 8 - x, r.height());
        p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, titleRect.width()));
        if (!detail.isEmpty()) {
            p.setPen(QColor(design::idleGrey()));
            p.setFont(detailFont);
            p.drawText(QRectF(r.right() - kRowPadding - detailWidth - 1, r.top(), detailWidth + 2, r.height()),
                       Qt::AlignVCenter | Qt::AlignRight, detail);
        }
    }
}

void FleetCarMenu::mouseReleaseEvent(QMouseEvent* event) {
    const int row = int((event->position().y() - kFleetCarMenuPadding + scroll_) / (kRowHeight - kRowGap));
    if (event->position().y() >= kFleetCarMenuPadding) choose(row);
}

void FleetCarMenu::wheelEvent(QWheelEvent* event) {
    const int content = kFleetCarMenuPadding * 2 + int(vehicles_.size() + 1) * (kRowHeight - kRowGap);
    scroll_ = std::clamp(scroll_ - event->angleDelta().y() / 4, 0, std::max(0, content - height()));
    update();
}

}  // namespace qv::app::pages
