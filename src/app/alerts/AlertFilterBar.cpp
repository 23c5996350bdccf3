#include "app/alerts/AlertFilterBar.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/alerts/AlertsLook.h"
#include "app/alerts/EventTexts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Chips.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/PopUpMenu.h"
#include "app/kit/SearchField.h"
#include "app/kit/Segmented.h"

namespace qv::app::pages {
namespace {

constexpr int kChipSpacing = 6;
constexpr int kPickerChrome = 56;  // the picker's padding and its arrows

struct Offered {
    const char* value;
    const char* label;
};
constexpr Offered kKinds[] = {{"alert", "Vehicle alerts"}, {"state", "State changes"}, {"command", "Commands"}};
constexpr Offered kSeverities[] = {
    {"info", "Info"}, {"warning", "Warning"}, {"serious", "Serious"}, {"critical", "Critical"}};

design::FlowLayout* chipFlow() {
    return new design::FlowLayout(nullptr, design::FlowSpec{kChipSpacing, kChipSpacing, design::FlowAlignment::Top});
}

design::StyledLabel* rowLabel(const QString& text, QWidget* parent) {
    return alertLabel(
        text, design::type::kCaption, QFont::DemiBold, [] { return design::subtitleInk(); }, parent);
}

}  // namespace

AlertFilterBar::AlertFilterBar(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kSmall);

    search_ = new design::SearchField(QStringLiteral("Search alerts and events\u2026"), this);
    column->addWidget(search_);
    searchPause_.setSingleShot(true);
    searchPause_.setInterval(kSearchPauseMs);
    connect(search_, &design::SearchField::textWritten, this, [this](const QString& text) {
        filter_.query = text.toStdString();
        searchPause_.start();  // every keystroke starts the pause again
    });
    connect(&searchPause_, &QTimer::timeout, this, &AlertFilterBar::searchSettled);

    std::vector<design::Segment::Option> ranges;
    for (const auto& id : EventFeedFilter::ranges())
        ranges.push_back({QString::fromStdString(id), QString::fromStdString(id)});
    range_ = new design::Segment(ranges, true, this);
    range_->setSelection(QString::fromStdString(filter_.range));
    connect(range_, &design::Segment::selectionWritten, this, [this](const QVariant& value) {
        if (value.toString().toStdString() == filter_.range) return;
        filter_.range = value.toString().toStdString();
        emit filterChanged();
    });
    column->addWidget(range_);

    car_ = new design::PopUpButton(this);
    car_->setHidden(true);
    connect(car_, &design::PopUpButton::activated, this, [this](int index) {
        const auto vin = car_->itemData(index).toString().toStdString();
        if (vin == filter_.vin) return;
        filter_.vin = vin;
        emit filterChanged();
    });
    column->addWidget(car_, 0, Qt::AlignLeft);

    column->addWidget(rowLabel(QStringLiteral("Event type"), this));
    auto* kinds = chipFlow();
    for (const auto& kind : kKinds) {
        auto* chip = new design::QVChip(QString::fromUtf8(kind.label), false, std::nullopt, {}, this);
        chip->setAction([this, value = std::string(kind.value)] { toggle(filter_.kinds, value); });
        chip->setProperty("value", QString::fromUtf8(kind.value));
        kinds->addWidget(chip);
        kindChips_.push_back(chip);
    }
    column->addLayout(kinds);

    column->addWidget(rowLabel(QStringLiteral("Severity"), this));
    auto* severities = chipFlow();
    for (const auto& severity : kSeverities) {
        const auto tone = severityTone(std::string(severity.value));
        auto* chip = new design::QVChip(QString::fromUtf8(severity.label), false, severityDotColor(tone), {}, this);
        chip->setAction([this, value = std::string(severity.value)] { toggle(filter_.severities, value); });
        chip->setProperty("value", QString::fromUtf8(severity.value));
        severities->addWidget(chip);
        severityChips_.push_back(chip);
    }
    column->addLayout(severities);
}

void AlertFilterBar::toggle(std::set<std::string>& set, const std::string& value) {
    if (!set.erase(value)) set.insert(value);
    syncChips();
    emit filterChanged();
}

void AlertFilterBar::syncChips() {
    for (auto* chip : kindChips_) chip->setOn(filter_.kinds.contains(chip->property("value").toString().toStdString()));
    for (auto* chip : severityChips_)
        chip->setOn(filter_.severities.contains(chip->property("value").toString().toStdString()));
}

void AlertFilterBar::setCars(const std::vector<Vehicle>& cars) {
    std::vector<design::PopUpItem> items{{QStringLiteral("All vehicles"), QString(), false}};
    for (const auto& car : cars)
        items.push_back({QString::fromStdString(carDisplayName(car)), QString::fromStdString(car.vin), false});
    car_->setItems(std::move(items));
    car_->setCurrentIndex(std::max(0, car_->findData(QString::fromStdString(filter_.vin))));
    car_->setHidden(cars.size() < 2);
    // Wide enough for the longest name, so that none is cut.
    int widest = 0;
    for (int i = 0; i < car_->count(); ++i)
        widest = std::max(widest, car_->fontMetrics().horizontalAdvance(car_->itemText(i)));
    car_->setMinimumWidth(widest + kPickerChrome);
}

void AlertFilterBar::seedQuery(const QString& text) {
    if (text.isEmpty() || text.toStdString() == filter_.query) return;
    search_->setText(text);
    filter_.query = text.toStdString();
    searchPause_.start();
}

}  // namespace qv::app::pages
