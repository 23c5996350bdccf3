#pragma once
// The alerts page's notification set-up card: the plan, the car alerts'
// lowest severity, the delivery channel and the cars' snoozes. Each change is
// saved at once; its outcome shows in the card's status line for 2.5 s.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/model/Tasks.h"
#include "core/model/Lenient.h"

class QVBoxLayout;

namespace qv::design {
class Segment;
class StyledLabel;
class AlertSheet;
}  // namespace qv::design

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class NotifySetupCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStatusMs = 2500;

    // `openRules` shows the rules page.
    NotifySetupCard(AppModel& model, std::function<void()> openRules, QWidget* parent = nullptr);

    design::Segment* planPicker() const { return plan_; }
    design::Segment* carAlertsPicker() const { return carAlerts_; }
    design::Segment* channelPicker() const { return channel_; }
    QString status() const;
    QStringList snoozeTexts() const;
    design::AlertSheet* confirmation() const { return confirmation_; }

    void choosePlan(const std::string& key);
    void resumeSnooze(const std::string& vin);

private:
    void sync();
    void switchPlan(const std::string& key);
    void saveSetting(const char* field, const std::string& value, const std::string& savedText);
    void showStatus(const QString& text);

    AppModel& model_;
    design::Segment* plan_;
    design::StyledLabel* customNote_;
    design::Segment* carAlerts_;
    design::Segment* channel_;
    QVBoxLayout* snoozeRows_;
    design::StyledLabel* status_;
    design::AlertSheet* confirmation_ = nullptr;
    TaskRunner planTask_{this};
    TaskRunner carAlertsTask_{this};
    TaskRunner channelTask_{this};
    TaskRunner snoozeTask_{this};
};

}  // namespace qv::app::pages
