#include "app/maps/FleetCallout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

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

FleetCallout::FleetCallout(const FleetMapCar& car, const QString& line, std::function<double()> nowMs,
                           std::function<void()> close, std::function<void()> select, QWidget* parent)
    : QWidget(parent), vin_(car.vin), nowMs_(std::move(nowMs)) {
    setObjectName(QStringLiteral("qv.map.callout"));
    setFixedWidth(kWidth);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(kPadding, kPadding, kPadding, kPadding + kTail);
    column_->setSpacing(kFleetCalloutSpacing);

    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    name_ = design::plainTextLabel(
        QString::fromStdString(car.name), design::type::kInput, QFont::Bold, [] { return design::titleInk(); }, this);
    name_->setObjectName(QStringLiteral("qv.map.callout.name"));
    title->addWidget(name_, 1);
    auto* closeButton = new design::GhostButton({}, QStringLiteral("xmark"), design::idleGrey(), this);
    connect(closeButton, &QAbstractButton::clicked, this, [close = std::move(close)] {
        if (close) close();
    });
    closeButton->setAccessibleName(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("qv.map.callout.close"));
    title->addWidget(closeButton, 0, Qt::AlignTop);
    column_->addLayout(title);

    line_ = design::plainTextLabel(
        line, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
    line_->setObjectName(QStringLiteral("qv.map.callout.line"));
    line_->setWordWrap(true);
    line_->setVisible(!line.isEmpty());
    column_->addWidget(line_);
    seen_ = design::plainTextLabel(
        {}, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
    seen_->setObjectName(QStringLiteral("qv.map.callout.seen"));
    column_->addWidget(seen_);
    column_->addSpacing(2);
    setDirections(car.coordinate());
    auto* selectButton =
        new design::QVBtn(QStringLiteral("Select this car"), design::QVBtnKind::plain, std::move(select), this);
    selectButton->setSmall(true);
    selectButton->setObjectName(QStringLiteral("qv.map.callout.select"));
    column_->addWidget(selectButton, 0, Qt::AlignLeft);

    ageTicks_.setSingleShot(true);
    connect(&ageTicks_, &QTimer::timeout, this, &FleetCallout::showAge);
    seenAt_ = car.fix.locationTs;
    showAge();
    adjustSize();
}

void FleetCallout::setCar(const FleetMapCar& car, const QString& line) {
    const QString name = QString::fromStdString(car.name);
    if (name_->sourceText() != name) name_->setSourceText(name);
    if (line_->sourceText() != line) line_->setSourceText(line);
    if (line_->isHidden() != line.isEmpty()) line_->setVisible(!line.isEmpty());
    setDirections(car.coordinate());
    seenAt_ = car.fix.locationTs;
    showAge();
    adjustSize();
}

void FleetCallout::showAge() {
    if (!seenAt_) {
        ageTicks_.stop();
        if (!seen_->isHidden()) seen_->hide();
        return;
    }
    const double now = nowMs_();
    const QString text =
        QStringLiteral("seen ") + QString::fromStdString(formatAgo(seenAt_, FormatContext{{}, {}, now}));
    if (seen_->sourceText() != text) seen_->setSourceText(text);
    if (seen_->isHidden()) seen_->show();
    // Told again when the text would next read differently, and only while seen.
    if (isVisible()) ageTicks_.start(msUntilAgoTextChanges(now - *seenAt_));
}

void FleetCallout::setDirections(const geo::Coordinate& place) {
    if (directionsTo_ == place) return;
    directionsTo_ = place;
    // The button keeps its place for good: made again only for a car that moved.
    const int at = directions_ ? column_->indexOf(directions_) : column_->count();
    delete directions_;
    directions_ =
        new design::MapLinkButton(place, QStringLiteral("Take me to the car"), design::MapLinkButton::Kind::Nav, this);
    directions_->setObjectName(QStringLiteral("qv.map.callout.directions"));
    column_->insertWidget(at, directions_, 0, Qt::AlignLeft);
}

void FleetCallout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showAge();
}

void FleetCallout::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    ageTicks_.stop();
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
