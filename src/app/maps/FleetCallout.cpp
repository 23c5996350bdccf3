#include "app/maps/FleetCallout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/mapview/MapLinkButton.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {
constexpr int kPadding = 12;
constexpr int kTail = 23;  // room under the card, so the car's marker stays visible
constexpr int kFleetCalloutSpacing = 5;

}  // namespace

FleetCallout::FleetCallout(const FleetMapCar& car, const QString& line, std::function<void()> close,
                           std::function<void()> select, QWidget* parent)
    : QWidget(parent), vin_(car.vin) {
    setObjectName(QStringLiteral("qv.map.callout"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding + kTail);
    column->setSpacing(kFleetCalloutSpacing);

    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    auto* name = design::plainTextLabel(
        QString::fromStdString(car.name), design::type::kInput, QFont::Bold, [] { return design::titleInk(); }, this);
    name->setObjectName(QStringLiteral("qv.map.callout.name"));
    title->addWidget(name, 1);
    auto* closeButton = new design::GhostButton({}, QStringLiteral("xmark"), design::idleGrey(), this);
    connect(closeButton, &QAbstractButton::clicked, this, [close = std::move(close)] {
        if (close) close();
    });
    closeButton->setAccessibleName(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("qv.map.callout.close"));
    title->addWidget(closeButton, 0, Qt::AlignTop);
    column->addLayout(title);

    if (!line.isEmpty()) {
        auto* status = design::plainTextLabel(
            line, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
        status->setObjectName(QStringLiteral("qv.map.callout.line"));
        status->setWordWrap(true);
        column->addWidget(status);
    }
    if (car.fix.locationTs) {
        auto* seen = design::plainTextLabel(
            QStringLiteral("seen ") + QString::fromStdString(formatAgo(car.fix.locationTs)), design::type::kCallout,
            QFont::Normal, [] { return design::idleGrey(); }, this);
        seen->setObjectName(QStringLiteral("qv.map.callout.seen"));
        column->addWidget(seen);
    }
    auto* directions = new design::MapLinkButton(car.coordinate(), QStringLiteral("Take me to the car"),
                                                 design::MapLinkButton::Kind::Nav, this);
    directions->setObjectName(QStringLiteral("qv.map.callout.directions"));
    column->addSpacing(2);
    column->addWidget(directions, 0, Qt::AlignLeft);
    auto* selectButton =
        new design::QVBtn(QStringLiteral("Select this car"), design::QVBtnKind::plain, std::move(select), this);
    selectButton->setSmall(true);
    selectButton->setObjectName(QStringLiteral("qv.map.callout.select"));
    column->addWidget(selectButton, 0, Qt::AlignLeft);
    adjustSize();
}

void FleetCallout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = design::CardStyle::radius(design::currentAppearance());
    const QRectF card = QRectF(rect()).adjusted(2, 0, -2, -kTail + 4);
    const bool dark = design::currentScheme() == design::Scheme::Dark;
    p.setPen(Qt::NoPen);
    p.setBrush(design::pureBlack(dark ? 128 : 46));
    p.drawRoundedRect(card.translated(0, 4), radius, radius);
    p.setBrush(QColor(design::cardFill()));
    p.setPen(QPen(QColor(design::hairline()), 1));
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace qv::app::pages
