#pragma once
// The rules page "Desktop notifications": whether this desktop shows
// notifications, the plan, the cars (switched off, snoozed), every rule of
// the server by group with its switch and threshold, and a test
// notification. Every change is saved as it is made; rule edits together,
// 0.4 s after the last.

#include <QPointer>
#include <optional>

#include "app/alerts/RuleEditing.h"
#include "app/kit/AlertSheet.h"
#include "app/model/Tasks.h"
#include "app/page/Page.h"

class QVBoxLayout;

namespace qv::design {
class QVBadge;
class QuorvelToggle;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class PlanRow;
class RuleRow;
class RuleSaveBatcher;

inline constexpr const char* kRulesPageId = "notifications";

class RulesPage : public Page {
    Q_OBJECT
public:
    // `back` returns to the page that opened it; without one the back link
    // opens the alerts page.
    RulesPage(PageContext& context, std::function<void()> back = {}, QWidget* parent = nullptr);

    void load(bool force, std::function<void()> done = {});
    void applyRules(const RulesResponse& rules);
    void choosePlan(const NotifyPlan& plan);
    void setCarNotified(const std::string& vin, bool on);
    void resumeSnooze(const std::string& vin);
    void checkPermission(std::function<void()> done = {});
    void sendTest();

    const RuleValues& values() const { return values_; }
    QString permission() const { return permission_; }
    design::QVBadge* permissionBadge() const { return badge_; }
    std::vector<PlanRow*> planRows() const;
    std::vector<RuleRow*> ruleRows() const;
    QStringList groupTitles() const;
    QString planFooterText() const;
    std::vector<design::QuorvelToggle*> carToggles() const;
    RuleSaveBatcher* saver() const { return saver_; }
    design::AlertSheet* confirmation() const { return confirmation_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void rebuildCars();
    void syncPlans();
    void syncPermission();
    void ruleEdited();
    void applyPlan(const NotifyPlan& plan);
    void toast(const std::string& text, bool isError);
    MemberUnits currentUnits() const;

    AppModel& model_;
    std::function<void(const QString&)> openPage_;
    std::vector<RuleDef> defs_;
    RuleValues values_;
    std::vector<NotifyPlan> plans_;
    MemberUnits units_;
    QString permission_ = QStringLiteral("default");

    design::QVBadge* badge_;
    QWidget* enableButton_;
    design::StyledLabel* blockedNote_;
    QWidget* planCard_;
    QVBoxLayout* planRows_;
    design::StyledLabel* planFooter_;
    QVBoxLayout* carRows_;
    QVBoxLayout* groups_;
    RuleSaveBatcher* saver_;
    QPointer<design::AlertSheet> confirmation_;

    TaskRunner rulesTask_{this};
    TaskRunner permissionTask_{this};
    TaskRunner planTask_{this};
    TaskRunner carTask_{this};
    TaskRunner snoozeTask_{this};
    TaskRunner testTask_{this};
};

void registerRulesPage(PageRegistry& registry);

}  // namespace qv::app::pages
