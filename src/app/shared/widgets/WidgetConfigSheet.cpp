#include "app/shared/widgets/WidgetConfigSheet.h"

#include <QVBoxLayout>

#include "app/design/TextStyles.h"
#include "app/kit/FormParts.h"
#include "app/kit/PopUpMenu.h"

namespace qv::app {

namespace {

using widgets::ConfigChoice;

constexpr int kWidth = 380;
constexpr int kLowest = 220;
constexpr int kWidgetSection = 0;
constexpr int kButtonsSection = 1;

std::vector<std::pair<QString, QVariant>> pickerItems(const std::vector<ConfigChoice>& choices) {
    std::vector<std::pair<QString, QVariant>> items;
    for (const ConfigChoice& choice : choices)
        items.emplace_back(QString::fromStdString(choice.title), QString::fromStdString(choice.value));
    return items;
}

std::string chosenValue(const design::PopUpButton* picker) {
    return picker && picker->currentIndex() >= 0 ? picker->itemData(picker->currentIndex()).toString().toStdString()
                                                 : std::string();
}

QString subtitleOf(const std::vector<ConfigChoice>& choices, const std::string& value) {
    for (const ConfigChoice& choice : choices)
        if (choice.value == value) return QString::fromStdString(choice.subtitle);
    return {};
}

void showFooter(design::StyledLabel* footer, const QString& text) {
    if (!footer) return;
    footer->setSourceText(text);
    footer->setVisible(!text.isEmpty());
}

}  // namespace

WidgetConfigSheet::WidgetConfigSheet(const widgets::PlacedWidget& widget, const std::optional<Summary>& summary,
                                     QWidget* parent)
    : design::Sheet(QStringLiteral("Car, Theme & Buttons"), QStringLiteral("Done"), QSize(kWidth, kLowest), parent),
      widget_(widget) {
    const auto refresh = [this](const QVariant&) { sync(); };
    auto* general = addSection(QStringLiteral("Widget"));
    car_ = design::valuePicker(pickerItems(widgets::carChoices(summary, widget.config.car)),
                               QString::fromStdString(widget.config.car.value_or("")), refresh, this);
    general->addWidget(design::formRow(QStringLiteral("Car"), car_));
    theme_ = design::valuePicker(pickerItems(widgets::themeChoices()), QString::fromStdString(widget.config.theme),
                                 refresh, this);
    if (theme_->currentIndex() < 0) theme_->setCurrentIndex(0);
    general->addWidget(design::formRow(QStringLiteral("Theme"), theme_));

    if (widgets::configRows(widget.size, widget.config.buttons).buttonsMode) {
        auto* buttons = addSection(QStringLiteral("Buttons"));
        const bool custom = widget.config.buttons == widgets::ButtonsMode::custom;
        buttons_ = design::valuePicker(pickerItems(widgets::buttonsModeChoices()),
                                       custom ? QStringLiteral("custom") : QStringLiteral("app"), refresh, this);
        buttons->addWidget(design::formRow(QStringLiteral("Buttons"), buttons_));
        for (std::size_t i = 0; i < button_.size(); ++i) {
            button_[i] = design::valuePicker(pickerItems(widgets::buttonChoices()),
                                             QString::fromStdString(widget.config.button[i]), refresh, this);
            if (button_[i]->currentIndex() < 0) button_[i]->setCurrentIndex(0);
            buttonRow_[i] = design::formRow(QStringLiteral("Button %1").arg(i + 1), button_[i]);
            buttons->addWidget(buttonRow_[i]);
        }
    }
    sync();
}

void WidgetConfigSheet::sync() {
    const auto mode = chosenValue(buttons_) == "custom" ? widgets::ButtonsMode::custom : widgets::ButtonsMode::app;
    const bool showButtons = widgets::configRows(widget_.size, mode).buttons;
    for (QWidget* row : buttonRow_)
        if (row) row->setVisible(showButtons);
    showFooter(sectionFooter(kWidgetSection), subtitleOf(widgets::themeChoices(), chosenValue(theme_)));
    if (buttons_)
        showFooter(sectionFooter(kButtonsSection), subtitleOf(widgets::buttonsModeChoices(), chosenValue(buttons_)));
    updateGeometry();  // the rows shown changed the height it asks for
}

widgets::CarConfig WidgetConfigSheet::config() const {
    widgets::CarConfig config = widget_.config;
    const std::string car = chosenValue(car_);
    config.car = car.empty() ? std::nullopt : std::optional(car);
    config.theme = chosenValue(theme_);
    if (buttons_) {
        config.buttons = chosenValue(buttons_) == "custom" ? widgets::ButtonsMode::custom : widgets::ButtonsMode::app;
        for (std::size_t i = 0; i < button_.size(); ++i) config.button[i] = chosenValue(button_[i]);
    }
    return config;
}

}  // namespace qv::app
