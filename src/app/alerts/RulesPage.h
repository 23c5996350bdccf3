#pragma once
// The rules page "Desktop notifications": whether this desktop shows
// notifications, the plan, the cars (switched off, snoozed), every rule of
// the server by group with its switch and threshold, and a test
// notification. Every change is saved as it is made; rule edits together,
// 0.4 s after the last.

#include <QPointer>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include "app/alerts/RuleEditing.h"
#include "app/kit/AlertSheet.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"
#include "app/services/notify/Notifier.h"

class QScrollArea;
class QVBoxLayout;

namespace qv::design {
class QVBadge;
class QuorvelToggle;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
class SettingsSections;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class PlanRow;
class RuleRow;
class RuleSaveBatcher;

class RulesPage : public Page {
    Q_OBJECT
public:
    // Pushed over the alerts page.
    explicit RulesPage(PageContext& context, QWidget* parent = nullptr);

    void load(bool force, std::function<void()> done = {});
    void applyRules(const RulesResponse& rules);
    void choosePlan(const NotifyPlan& plan);
    void setCarNotified(const std::string& vin, bool on);
    void resumeSnooze(const std::string& vin);
    // Reads whether the desktop shows notifications (part of a load).
    void checkPermission(std::function<void()> done = {});
    // "Enable notifications": asks again and says what came of it.
    void requestPermission();
    void sendTest();

    const RuleValues& values() const { return values_; }
    QString permission() const { return permission_; }
    design::QVBadge* permissionBadge() const { return badge_; }
    std::vector<PlanRow*> planRows() const;
    std::vector<RuleRow*> ruleRows() const;
    QStringList groupTitles() const;
    QString planFooterText() const;
    // The notes beside the plan, the cars' switches and the rules: a write
    // whose answer never came says so there until the state is read again.
    QString planNote() const;
    QString carsNote() const;
    QString rulesNote() const;
    std::vector<design::QuorvelToggle*> carToggles() const;
    RuleSaveBatcher* saver() const { return saver_; }
    design::AlertSheet* confirmation() const { return confirmation_; }
    // What the last "Enable notifications" found, when it did not turn them on.
    QString permissionNote() const;
    // Car switches, resumes, tests and plan switches whose answers are still to come.
    int actionsUnderWay() const { return actions_.runningCount() + static_cast<int>(underWay_.size()); }

    // "rule:<key>" opens the page at that rule: once the rules are there it
    // scrolls the rule's row to the middle.
    void accept(const PageRequest& request) override;
    const std::optional<std::string>& initialRule() const { return initialRule_; }
    // The row of a rule; null when the rules have none of that key.
    RuleRow* ruleRow(const std::string& key) const;
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scrollToInitialRule();
    void rebuild();
    void rebuildCars();
    void syncPlans();
    void syncPermission();
    // A rule of `group` changed: its values go to the saver.
    void ruleEdited(const QString& group);
    // The note of a group's card, beside its rules' switches.
    design::StyledLabel* rulesNote(const QString& group) const;
    void applyPlan(const NotifyPlan& plan);
    void applyWaitingPlan();
    void showPermission(NotificationPermission permission);
    // "Saved", or which refused figures it left out.
    std::string savedText() const;
    void toast(const std::string& text, bool isError);
    // A failed write's toast, or for one whose answer never came its note
    // beside `note`'s control and a read of the rules once the server answers.
    void showWriteFailure(design::StyledLabel* note, std::exception_ptr error);
    MemberUnits currentUnits() const;

    AppModel& model_;
    const PageContext& context_;
    std::vector<RuleDef> defs_;
    RuleValues values_;
    std::vector<NotifyPlan> plans_;
    MemberUnits units_;
    QString permission_ = QStringLiteral("default");

    std::optional<std::string> initialRule_;
    std::size_t scrolledForDefs_ = 0;  // how many rules there were at the last initial scroll
    QScrollArea* scroll_;
    design::QVBadge* badge_;
    QWidget* enableButton_;
    design::StyledLabel* blockedNote_;
    design::StyledLabel* permissionNote_;
    QWidget* planCard_;
    QVBoxLayout* planRows_;
    design::StyledLabel* planFooter_;
    design::StyledLabel* planNote_;
    design::StyledLabel* carsNote_;
    QString editedGroup_;  // the group of the rules last changed, whose card tells their save
    QVBoxLayout* carRows_;
    QVBoxLayout* groups_;
    RuleSaveBatcher* saver_;
    QPointer<design::AlertSheet> confirmation_;

    std::optional<NotifyPlan> waitingPlan_;  // chosen while another plan was on its way
    std::set<std::string> underWay_;         // the account's saves this page asked for, by what they change

    // Loads restart; each action is its own task (one per car, resume and plan at a time).
    TaskRunner rulesTask_{this};
    TaskRunner permissionTask_{this};
    TaskGroup actions_{this};
};

// The page, and the settings section of the rules: shown with the alerts.
void registerRulesPage(PageRegistry& registry);
void registerRulesSection(SettingsSections& sections);

}  // namespace qv::app::pages
