// How often the server reads each car: the switch and three pickers save at
// once, one key each; the line under them says when the server last read.

#include <QSignalBlocker>
#include <QVBoxLayout>
#include <map>
#include <string>

#include "app/design/TextStyles.h"
#include "app/design/ToggleStyle.h"
#include "app/kit/FormParts.h"
#include "app/model/AppModel.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "core/model/Account.h"

namespace qv::app::pages::settings {
namespace {

class PollingCardWidget : public QWidget {
public:
    PollingCardWidget(SettingsCardContext& context, QWidget* parent)
        : QWidget(parent), state_(context.state), saver_(context.saver) {
        setObjectName(QStringLiteral("qv.settings.polling"));
        auto* column = adminCardColumn(this);
        enabled_ = new design::QuorvelToggle(QStringLiteral("Automatic polling"), true, this);
        enabled_->setCheckable(true);
        enabled_->setChecked(true);
        column->addWidget(enabled_);
        connect(enabled_, &QAbstractButton::toggled, this,
                [this](bool on) { changed("poll_enabled", JSONValue::boolean(on)); });
        minutes_ = picker(QStringLiteral("Check every"), pollMinutesChoices(), 5, "poll_minutes", column);
        driving_ = picker(QStringLiteral("While driving"), drivingMinutesChoices(), 1, "poll_driving_minutes", column);
        alerts_ = picker(QStringLiteral("Check alerts every"), alertsHoursChoices(), 6, "poll_alerts_hours", column);
        status_ = adminCaption({}, this);
        status_->setObjectName(QStringLiteral("qv.settings.pollerStatus"));
        column->addWidget(status_);

        connect(&state_, &SettingsState::filled, this, &PollingCardWidget::fill);
        connect(&state_.model(), &AppModel::summaryChanged, this, &PollingCardWidget::showStatus);
        if (state_.hydrated()) fill();
        showStatus();
    }

private:
    design::PopUpButton* picker(const QString& label, const std::vector<AdminChoice>& choices, double initial,
                                const char* key, QVBoxLayout* column) {
        std::vector<std::pair<QString, QVariant>> items;
        for (const auto& choice : choices) items.emplace_back(choice.text, choice.value);
        shown_[key] = initial;
        auto* picker = design::valuePicker(
            items, initial,
            [this, key](const QVariant& value) {
                // Choosing the entry already shown changes nothing.
                if (shown_[key] == value.toDouble()) return;
                shown_[key] = value.toDouble();
                changed(key, JSONValue::number(value.toDouble()));
            },
            this);
        picker->setAccessibleName(label);
        column->addWidget(design::formRow(label, picker, this));
        return picker;
    }

    // One key per change, sent at once; before the first filling nothing is
    // sent and the controls go back to what the page knows.
    void changed(const char* key, JSONValue value) {
        if (!saver_.mayChange()) {
            fill();
            return;
        }
        saver_.savePatch({{key, std::move(value)}});
    }

    void choose(design::PopUpButton* picker, const char* key, double value) {
        shown_[key] = value;
        const QSignalBlocker blocker(picker);
        picker->setCurrentIndex(picker->findData(value));  // a value off the list chooses nothing
    }

    void fill() {
        const auto& settings = state_.settings();
        if (!settings) return;
        {
            const QSignalBlocker blocker(enabled_);
            enabled_->setChecked(settings->poll_enabled.value_or(true));
        }
        choose(minutes_, "poll_minutes", settings->poll_minutes.value_or(5));
        choose(driving_, "poll_driving_minutes", settings->poll_driving_minutes.value_or(1));
        choose(alerts_, "poll_alerts_hours", settings->poll_alerts_hours.value_or(6));
    }

    void showStatus() {
        const auto& summary = state_.model().summary();
        const auto line = summary ? pollerStatusLine(summary->poller) : std::nullopt;
        status_->setSourceText(line.value_or(QString()));
        status_->setVisible(line.has_value());
    }

    SettingsState& state_;
    SettingsSaver& saver_;
    design::QuorvelToggle* enabled_;
    design::PopUpButton* minutes_;
    design::PopUpButton* driving_;
    design::PopUpButton* alerts_;
    design::StyledLabel* status_;
    std::map<std::string, double> shown_;  // per key, what its picker shows
};

}  // namespace

QWidget* makePollingCard(SettingsCardContext& context, QWidget* parent) {
    return new PollingCardWidget(context, parent);
}

}  // namespace qv::app::pages::settings
