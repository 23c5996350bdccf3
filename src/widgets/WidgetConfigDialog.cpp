#include "WidgetConfigDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "app/services/widgets/WidgetTimeline.h"

using namespace qv::app::widgets;

namespace {

struct Choice {
    const char* value;
    const char* title;
};
constexpr Choice kThemes[] = {{"auto", "Auto"},   {"app", "Match the app"}, {"art", "Art"},
                              {"light", "Light"}, {"dark", "Dark"},         {"space", "Space"}};

}  // namespace

WidgetConfigDialog::WidgetConfigDialog(const PlacedWidget& widget, QWidget* parent) : QDialog(parent), widget_(widget) {
    setWindowTitle(QStringLiteral("Car, Theme & Buttons"));
    auto* form = new QFormLayout(this);

    car_ = new QComboBox(this);
    car_->addItem(QStringLiteral("The car selected in Quorvel"), QString());
    if (const auto summary = cachedSummary(); summary && summary->vehicles) {
        for (const qv::Vehicle& vehicle : *summary->vehicles) {
            const auto& name = vehicle.name.wrappedValue;
            const QString shown = QString::fromStdString(name && !name->empty() ? *name : vehicle.vin);
            car_->addItem(shown, QString::fromStdString(vehicle.vin));
        }
    }
    if (widget.config.car) {
        const int at = car_->findData(QString::fromStdString(*widget.config.car));
        car_->setCurrentIndex(std::max(at, 0));
    }
    form->addRow(QStringLiteral("Car"), car_);

    theme_ = new QComboBox(this);
    for (const Choice& theme : kThemes) theme_->addItem(theme.title, QString::fromLatin1(theme.value));
    theme_->setCurrentIndex(std::max(0, theme_->findData(QString::fromStdString(widget.config.theme))));
    form->addRow(QStringLiteral("Theme"), theme_);

    if (widget.size != WidgetSize::small) {
        buttons_ = new QComboBox(this);
        buttons_->addItem(QStringLiteral("Same as the app"), QStringLiteral("app"));
        buttons_->addItem(QStringLiteral("Custom"), QStringLiteral("custom"));
        buttons_->setCurrentIndex(widget.config.buttons == ButtonsMode::custom ? 1 : 0);
        form->addRow(QStringLiteral("Buttons"), buttons_);
        for (int i = 0; i < 5; ++i) {
            button_[i] = new QComboBox(this);
            for (const ButtonOption& option : buttonOptions())
                button_[i]->addItem(QString::fromUtf8(option.title.data(), qsizetype(option.title.size())),
                                    QString::fromUtf8(option.id.data(), qsizetype(option.id.size())));
            button_[i]->setCurrentIndex(
                std::max(0, button_[i]->findData(QString::fromStdString(widget.config.button[size_t(i)]))));
            form->addRow(QStringLiteral("Button %1").arg(i + 1), button_[i]);
        }
        connect(buttons_, &QComboBox::currentIndexChanged, this, [this] { updateEnabled(); });
        updateEnabled();
    }

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(box);
}

void WidgetConfigDialog::updateEnabled() {
    const bool custom = buttons_ && buttons_->currentData().toString() == QStringLiteral("custom");
    for (QComboBox* button : button_)
        if (button) button->setEnabled(custom);
}

CarConfig WidgetConfigDialog::config() const {
    CarConfig config = widget_.config;
    const QString car = car_->currentData().toString();
    config.car = car.isEmpty() ? std::nullopt : std::optional(car.toStdString());
    config.theme = theme_->currentData().toString().toStdString();
    if (buttons_) {
        config.buttons =
            buttons_->currentData().toString() == QStringLiteral("custom") ? ButtonsMode::custom : ButtonsMode::app;
        for (int i = 0; i < 5; ++i) config.button[size_t(i)] = button_[i]->currentData().toString().toStdString();
    }
    return config;
}
