#pragma once
// The alerts page's notification set-up card: the plan, the car alerts'
// lowest severity, the delivery channel and the cars' snoozes. Each change is
// saved at once; its outcome shows in the card's status line for 2.5 s (one
// whose answer never came until the settings are read again).
// Each change is its own action of the account's settings, which take the
// answer in: a change of one setting never calls off another's. Changes of one setting go one after the other, so the
// server ends with the last one chosen; a choice made while the previous one is on its way waits for it (a newer
// waiting choice replaces an older one).

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/kit/AlertSheet.h"
#include "core/model/Lenient.h"

class QVBoxLayout;

namespace qv::design {
class Segment;
class StyledLabel;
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
    // Saves and resumes whose answers are still to come.
    int changesUnderWay() const { return static_cast<int>(underWay_.size()); }

private:
    struct WaitingSave {
        std::string value;
        std::string savedText;
    };

    void sync();
    void switchPlan(const std::string& key);
    void saveSetting(const std::string& field, const std::string& value, const std::string& savedText);
    // Sends what waited for `field`'s save, if anything did.
    void sendWaiting(const std::string& field);
    // `lasting`: kept until the settings are read again, not for 2.5 s.
    void showStatus(const QString& text, bool lasting = false);
    // A save of `field` to `value` failed: the card says why, or, when no
    // answer came, keeps the member's choice and says it may still happen
    // until the settings are read again.
    void showWriteFailure(const std::string& field, const std::string& value, std::exception_ptr error);

    AppModel& model_;
    design::Segment* plan_;
    design::StyledLabel* customNote_;
    design::Segment* carAlerts_;
    design::Segment* channel_;
    QVBoxLayout* snoozeRows_;
    design::StyledLabel* status_;
    QPointer<design::AlertSheet> confirmation_;
    std::map<std::string, WaitingSave> waiting_;  // by field ("plan" for the plan)
    // By field, the choices whose save got no answer, shown until the
    // settings are read again.
    std::map<std::string, std::string> unanswered_;
    QMetaObject::Connection settleOnRead_;
    std::set<std::string> underWay_;  // fields saved, "resume:<vin>" for resumes
};

}  // namespace qv::app::pages
