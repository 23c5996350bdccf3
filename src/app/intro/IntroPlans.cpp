#include "app/intro/IntroPlans.h"

#include "app/model/ViewPreferences.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

const std::vector<IntroPlan>& introPlans() {
    static const std::vector<IntroPlan> plans{
        {"essential", QStringLiteral("Essential"), QStringLiteral("Only what needs you. Recommended."),
         QStringLiteral("bell.badge")},
        {"balanced", QStringLiteral("Balanced"), QStringLiteral("Plus your drives and charging sessions."),
         QStringLiteral("bell")},
        {"everything", QStringLiteral("Everything"), QStringLiteral("Every alert Quorvel can send."),
         QStringLiteral("bell.and.waves.left.and.right")},
    };
    return plans;
}

IntroPlanChoice::IntroPlanChoice(std::function<bool()> authed, std::function<void()> send,
                                 const std::function<std::optional<std::string>()>& accountPlan)
    : authed_(std::move(authed)), send_(std::move(send)) {
    if (const auto waiting = prefs::get(prefs::introNotifyPlan))
        picked_ = *waiting;
    else if (const auto own = accountPlan ? accountPlan() : std::nullopt)
        picked_ = *own;
    else
        picked_ = "essential";
}

void IntroPlanChoice::pick(const std::string& key) {
    picked_ = key;
    ViewPreferences::setIntroNotifyPlan(key);
    if (authed_ && authed_() && send_) send_();
}

}  // namespace qv::app::pages
