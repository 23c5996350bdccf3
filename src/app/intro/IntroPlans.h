#pragma once
// The notification plans the intro offers, and the picker's choice: read
// once from the stored plan (or, with none waiting to be sent, from the
// signed-in account's own plan, so that the intro and the Alerts page show
// the same one), stored on every pick, and handed to the model at once when
// a member is signed in (the model sends a waiting plan itself after a later
// sign-in).

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::app::pages {

struct IntroPlan {
    std::string key;
    QString title;
    QString line;
    QString symbol;
};

const std::vector<IntroPlan>& introPlans();

class IntroPlanChoice {
public:
    // `authed` is asked at each pick; `send` hands the stored plan to the
    // model; `accountPlan`, asked once, is the signed-in account's plan (none
    // while nobody is signed in or the account is not known yet).
    IntroPlanChoice(std::function<bool()> authed, std::function<void()> send,
                    const std::function<std::optional<std::string>()>& accountPlan = {});

    const std::string& picked() const { return picked_; }
    bool isPicked(const std::string& key) const { return picked_ == key; }
    void pick(const std::string& key);

private:
    std::function<bool()> authed_;
    std::function<void()> send_;
    std::string picked_;
};

}  // namespace qv::app::pages
