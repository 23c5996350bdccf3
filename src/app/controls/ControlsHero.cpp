#include "app/controls/ControlsHero.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>

#include "app/controls/ControlTexts.h"
#include "app/controls/ControlsParts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Appearance.h"
#include "app/design/PageChrome.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/kit/Badges.h"
#include "app/kit/CarPicture.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/WidthReporting.h"
#include "app/model/AppModel.h"
#include "app/services/commands/CommandTexts.h"
#include "app/shared/CarPhoto.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
using design::Appearance;

constexpr double kWideFrom = 646;
constexpr double kRoomyFrom = 900;
constexpr double kPhotoShift = 294;
constexpr int kPhotoPixels = 1400;

// The photo's 16:9 height less an inset that grows with the room.
double photoBand(double heroWidth) {
    const double x = heroWidth + kPhotoShift;
    if (x <= 0) return 0;
    const double inset = x <= 940 ? 36 : x < 1200 ? 32 : x < 1600 ? 52 : 62;
    return std::max(0.0, design::heroCarPhotoWidth(false, heroWidth) * 9 / 16 - inset);
}

bool isSpace() { return design::currentAppearance() == Appearance::Space; }

}  // namespace

HeroArrangement heroArrangement(double heroWidth) {
    HeroArrangement out;
    out.wide = heroWidth >= kWideFrom;
    out.spacing = out.wide ? (heroWidth >= kRoomyFrom ? 30 : 22) : 6;
    out.photoBand = photoBand(heroWidth);
    return out;
}

ControlsHero::ControlsHero(AppModel& model, bool fahrenheit, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("hero"));
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    photoBox_ = new QWidget(this);
    photoColumn_ = new QVBoxLayout(photoBox_);
    photoColumn_->setContentsMargins(0, 0, 0, 0);
    design::repaintOnAppearanceChange(this);
    refresh(fahrenheit);
}

void ControlsHero::refresh(bool fahrenheit) {
    const auto car = model_.selectedCar();
    if (car && !photo_) {
        photo_ = new CarPhoto(model_, QString::fromStdString(car->vin), kPhotoPixels);
        photo_->setShadow(true);
        lights_ = new design::CarHeadlights(photo_, false, photoBox_);
        connect(photo_, &CarPhoto::hitPathChanged, lights_, &design::CarHeadlights::setHitPath);
        connect(lights_, &design::CarHeadlights::askGlowChanged, photo_, &CarPhoto::setAskGlow);
        photoColumn_->addWidget(lights_, 0, Qt::AlignCenter);
    } else if (car && photo_->vin() != QString::fromStdString(car->vin)) {
        photo_->setVin(QString::fromStdString(car->vin));
    }
    if (lights_) lights_->setGreetWhenReady(model_.latest().has_value());
    // Readings come often and seldom change the title's badges.
    if (std::string shown = titleShown(fahrenheit); shown != titleShown_ || !titleColumn_) {
        titleShown_ = std::move(shown);
        rebuildTitle(fahrenheit);
        arrangedFor_ = -1;
        arrange();
    }
}

std::string ControlsHero::titleShown(bool fahrenheit) const {
    const auto car = model_.selectedCar();
    if (!car) return {};
    ShownKey key;
    key << commands::carTitle(*car) << car->state << int(design::currentAppearance()) << fahrenheit
        << runningMinutes(car->antimold ? &*car->antimold : nullptr, model_.now());
    if (const auto& values = model_.latest()) key << values->number("BatteryLevel") << values->number("InsideTemp");
    return key.text();
}

void ControlsHero::rebuildTitle(bool fahrenheit) {
    delete titleColumn_;
    titleColumn_ = new QWidget(this);
    auto* column = new QVBoxLayout(titleColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    const auto car = model_.selectedCar();
    if (!car) return;
    const bool space = isSpace();
    const bool art = design::currentAppearance() == Appearance::Art;
    if (space) column->addWidget(new design::SpaceEyebrow(QStringLiteral("VEHICLE CONTROLS"), titleColumn_));
    QString name = QString::fromStdString(commands::carTitle(*car));
    if (art) name = name.toUpper();
    auto* title = new design::StyledLabel(
        name,
        [space, art] {
            return design::TextStyle{design::displayFont(type::kFigureLarge, QFont::Bold),
                                     space ? 0.0
                                     : art ? 0.2
                                           : -0.91,
                                     false};
        },
        [] { return design::titleInk(); }, titleColumn_);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    column->addWidget(title);

    auto* badges = new QWidget(titleColumn_);
    auto* flow = new design::FlowLayout(badges, design::FlowSpec{6, 6, design::FlowAlignment::Top});
    const std::string state = car->state.value_or("unknown");
    flow->addWidget(new design::QVBadge(QString::fromStdString(state),
                                        state == "online"    ? design::QVTone::Good
                                        : state == "offline" ? design::QVTone::Critical
                                                             : design::QVTone::Neutral,
                                        true));
    if (const auto minutes = runningMinutes(car->antimold ? &*car->antimold : nullptr, model_.now()))
        flow->addWidget(new design::QVBadge(
            QString::fromStdString("Anti Mold \u00b7 " + std::to_string(*minutes) + " min"), design::QVTone::Antimold));
    if (const auto& values = model_.latest()) {
        if (const auto battery = values->number("BatteryLevel"))
            flow->addWidget(
                new design::QVBadge(QString::fromStdString(formatNumber(*battery) + "%"), design::QVTone::Neutral));
        if (const auto inside = values->number("InsideTemp"))
            flow->addWidget(new design::QVBadge(QString::fromStdString(formatTemp(inside, fahrenheit) + " inside"),
                                                design::QVTone::Neutral));
    }
    column->addWidget(badges);
    if (car->state == std::optional<std::string>("asleep"))
        column->addWidget(textLabel(
            QStringLiteral("Asleep \u2014 any command will wake it."), type::kNote, QFont::Normal,
            [] { return design::idleGrey(); }, titleColumn_));
}

void ControlsHero::arrange() {
    const int width = this->width();
    if (width == arrangedFor_) return;
    arrangedFor_ = width;
    const HeroArrangement shape = heroArrangement(width);
    const bool space = isSpace();
    setContentsMargins(space ? 14 : 2, space ? 16 : 4, space ? 14 : 2, 24);
    while (row_->count() > 0) delete row_->takeAt(0);
    row_->setDirection(shape.wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    row_->setSpacing(shape.spacing);
    row_->addWidget(photoBox_, 0, shape.wide ? Qt::AlignVCenter : Qt::AlignHCenter);
    row_->addWidget(titleColumn_, 1, shape.wide ? Qt::AlignVCenter : Qt::Alignment());
    const double photoWidth = design::heroCarPhotoWidth(false, width);
    if (photo_) photo_->setBoxWidth(photoWidth);
    if (lights_) lights_->setMinimumSize(int(photoWidth), int(shape.photoBand));
    photoBox_->setMinimumHeight(int(shape.photoBand));
    photoBox_->setVisible(photo_ != nullptr);
}

void ControlsHero::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ControlsHero::paintEvent(QPaintEvent*) {
    // The hairline under the hero; "space" draws its chrome instead.
    const Appearance look = design::currentAppearance();
    if (look == Appearance::Space) return;
    QPainter painter(this);
    const int thickness = look == Appearance::Art ? 2 : 1;
    painter.fillRect(QRect(0, height() - thickness, width(), thickness), QColor(design::divider()));
}

}  // namespace qv::app::pages
