#include "app/model/AccountSettings.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "app/model/AccountSettingsSave.h"
#include "app/model/AppModel.h"
#include "app/model/WriteOutcome.h"
#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/net/NotifyCalls.h"
#include "core/net/SessionCalls.h"

namespace qv::app {
namespace {

struct FamilyKeys {
    AccountSettings::Family family;
    void (AccountSettings::*changed)();  // the family's signal
    std::initializer_list<std::string_view> keys;
};

const std::array<FamilyKeys, 5>& families() {
    using F = AccountSettings::Family;
    static const std::array<FamilyKeys, 5> table{{
        {F::notifications,
         &AccountSettings::notificationsChanged,
         {"notify_channel", "notify_min_severity", "notify_sound", "notify_volume", "notify_rules", "notify_cars",
          "notify_snooze", "notify_plan", "notify_plan_asked", "email_digest", "push_apple", "live_activity_driving",
          "live_activity_charging", "live_activity_cars"}},
        {F::units, &AccountSettings::unitsChanged, {"units_distance", "units_temp", "units_pressure"}},
        {F::assistant, &AccountSettings::assistantChanged, {"ai_available", "ai", "ai_quota", "ai_fab_pos"}},
        {F::polling,
         &AccountSettings::pollingChanged,
         {"poll_enabled", "poll_minutes", "poll_alerts_hours", "poll_driving_minutes", "streaming_mode",
          "realtime_limit_week", "realtime_minutes"}},
        {F::appearance, &AccountSettings::appearanceChanged, {"theme"}},
    }};
    return table;
}

// The keys whose controls save their changes: a filling records what it
// wrote into them, so that the control's change handler does not send it back.
constexpr std::array<std::string_view, 11> kEchoedKeys{"allow_signups",  "poll_enabled",         "poll_minutes",
                                                       "notify_channel", "notify_min_severity",  "notify_sound",
                                                       "notify_volume",  "poll_driving_minutes", "poll_alerts_hours",
                                                       "email_digest",   "streaming_mode"};

// A value as the echo compares it: "true"/"false", the shortest decimal that
// reads back as the same number with a fractional part ("5.0"), or the text.
std::string echoText(const Json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        std::array<char, 32> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.get<double>()).ptr;
        std::string text(buffer.data(), end);
        if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
        return text;
    }
    return dumpJson(value);
}

Json member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? Json() : *found;
}

// A saved patch over the held settings: the server's 2xx took it, and its
// answer is not taken (the next load brings the server's view). A map of
// which the patch names some entries keeps the others.
void applyPatch(ServerSettings& held, const AccountSettings::Patch& patch) {
    Json settings = toJson(held);
    for (const auto& [key, value] : patch) {
        const Json sent = value.toJson();
        if (sent.is_object() && settings.contains(key) && settings[key].is_object())
            settings[key].merge_patch(sent);
        else
            settings[key] = sent;
    }
    held = fromJson<ServerSettings>(settings);
}

}  // namespace

AccountSettings::AccountSettings(AppModel& model) : model_(model) {
    connect(&model_, &AppModel::summaryChanged, this, &AccountSettings::followCarList);
    connect(&snoozes_, &SnoozeHold::answered, this, [this](const SnoozeHold::Snoozes& snoozes) {
        takeIn([&](ServerSettings& held) { held.notify_snooze = snoozes; });
    });
    followCarList();
}

std::optional<AccountSettings::Family> AccountSettings::familyOf(std::string_view key) {
    for (const auto& group : families())
        for (const auto name : group.keys)
            if (name == key) return group.family;
    return std::nullopt;
}

// ---- taking in -----------------------------------------------------------------

void AccountSettings::followCarList() {
    const auto& summary = model_.summary();
    std::optional<ServerSettings> listed = summary ? summary->settings : std::nullopt;
    // Signed out, or a list without settings: what was loaded holds until
    // the next settings arrive (the sign-out puts the mirrors back itself).
    if (!listed || listed == settings_) return;
    recordEchoes(settings_, *listed);
    replace(std::move(listed), false);
}

void AccountSettings::fill(const ServerSettings& loaded) {
    if (settings_ == loaded) return;
    recordEchoes(settings_, loaded);
    replace(loaded, true);
}

void AccountSettings::takeIn(const std::function<void(ServerSettings&)>& change) {
    if (!settings_) return;  // nothing loaded: the next load brings the server's values
    ServerSettings next = *settings_;
    change(next);
    replace(std::move(next), true);
}

void AccountSettings::replace(std::optional<ServerSettings> next, bool intoCarList) {
    std::optional<ServerSettings> before = std::exchange(settings_, std::move(next));
    // Held first, so that the car list's change finds nothing new to follow.
    if (intoCarList && settings_) {
        const ServerSettings held = *settings_;
        model_.modifySummary([&](std::optional<Summary>& summary) {
            if (summary) summary->settings = held;
        });
    }
    if (settings_)
        prefs::edit(prefs::Suite::shared,
                    [settings = *settings_](prefs::Edit& edit) { mirrorDeviceKeys(edit, &settings); });
    announce(before, settings_);
}

void AccountSettings::announce(const std::optional<ServerSettings>& before,
                               const std::optional<ServerSettings>& after) {
    const Json old = before ? toJson(*before) : Json::object();
    const Json now = after ? toJson(*after) : Json::object();
    for (const auto& group : families()) {
        bool changed = false;
        for (const auto key : group.keys) changed = changed || member(old, key) != member(now, key);
        if (changed) emit(this->*group.changed)();
    }
}

void AccountSettings::recordEchoes(const std::optional<ServerSettings>& before, const ServerSettings& after) {
    const Json old = before ? toJson(*before) : Json::object();
    const Json now = toJson(after);
    for (const auto key : kEchoedKeys) {
        const Json value = member(now, key);
        if (!value.is_null() && value != member(old, key)) echoes_[std::string(key)] = echoText(value);
    }
}

bool AccountSettings::shouldSave(const std::string& key, const JSONValue& value) {
    if (!settings_) return false;  // nothing loaded yet: the control shows no server value
    const auto found = echoes_.find(key);
    if (found == echoes_.end()) return true;
    const std::string echoed = std::move(found->second);
    echoes_.erase(found);
    return echoed != echoText(value.toJson());
}

void AccountSettings::mirrorDeviceKeys(prefs::Edit& edit, const ServerSettings* settings) {
    const auto text = [&](const std::optional<std::string> ServerSettings::*field, const prefs::Key<std::string>& key) {
        return settings && settings->*field ? *(settings->*field) : key.fallback;
    };
    // The device keys hold what the page shows, never a server text outside
    // the choices: the old level "info" reads "warning", an unknown sound or
    // volume the default.
    const auto oneOf = [](std::string value, std::initializer_list<const char*> known, const std::string& fallback) {
        for (const char* choice : known)
            if (value == choice) return value;
        return fallback;
    };
    std::string severity = text(&ServerSettings::notify_min_severity, prefs::notifyMinSeverity);
    if (severity == "info") severity = "warning";
    edit.set(prefs::notifyMinSeverity, severity);
    edit.set(prefs::notifyMutedVins, settings ? settings->mutedVins() : prefs::Texts{});
    SnoozeHold::mirror(edit, settings && settings->notify_snooze ? *settings->notify_snooze : SnoozeHold::Snoozes{});
    edit.set(prefs::notifyDisabledRules, settings ? settings->disabledRules() : prefs::Texts{"automationRan"});
    edit.set(prefs::notifyChannel, text(&ServerSettings::notify_channel, prefs::notifyChannel));
    edit.set(prefs::notifySound, oneOf(text(&ServerSettings::notify_sound, prefs::notifySound),
                                       {"quorvel", "chime", "system", "none"}, prefs::notifySound.fallback));
    edit.set(prefs::notifyVolume, oneOf(text(&ServerSettings::notify_volume, prefs::notifyVolume),
                                        {"soft", "normal", "loud"}, prefs::notifyVolume.fallback));
}

void AccountSettings::mirrorPushServerReady(bool ready) {
    prefs::edit(prefs::Suite::shared, [ready](prefs::Edit& edit) { edit.set(prefs::pushServerReady, ready); });
}

// ---- actions ---------------------------------------------------------------------

template <class T>
void AccountSettings::startAction(std::string key, QObject* guard, std::function<T()> work,
                                  std::function<void(const T&)> takeInAnswer, std::function<void(const T&)> done,
                                  Failed failed, Failed takeInFailure, TaskSettled settled) {
    const bool guarded = guard != nullptr;
    QPointer<QObject> watched(guard);
    auto alive = [guarded, watched] { return !guarded || watched; };
    auto landed = [takeInAnswer = std::move(takeInAnswer), done = std::move(done), alive](const T& answer) {
        takeInAnswer(answer);
        if (done && alive()) done(answer);
    };
    // A change that got no answer in time may still be made: the settings
    // are read again once the server answers (a reload is no change).
    const bool rereads = key != "reload";
    auto refused = [this, rereads, failed = std::move(failed), takeInFailure = std::move(takeInFailure),
                    alive](std::exception_ptr error) {
        if (rereads && outcomeUnknown(error)) rereadWhenServerAnswers(model_, this, [this] { reload(); });
        if (takeInFailure) takeInFailure(error);
        if (failed && alive()) failed(error);
    };
    auto ended = [settled = std::move(settled), alive] {
        if (settled && alive()) settled();
    };
    if (key.empty()) key = "save:" + std::to_string(++lastAction_);
    actions_.startOnce(key, std::move(work), std::move(landed), std::move(refused), std::move(ended));
}

void AccountSettings::save(Patch patch, QObject* guard, std::function<void()> done, Failed failed,
                           TaskSettled settled) {
    std::function<void(const ServerSettings&)> answered;
    if (done) answered = [done = std::move(done)](const ServerSettings&) { done(); };
    startAction<ServerSettings>(
        {}, guard, [patch] { return saveAccountSettings(API::main(), patch); },
        [this, patch](const ServerSettings&) { takeIn([&](ServerSettings& held) { applyPatch(held, patch); }); },
        std::move(answered), std::move(failed), {}, std::move(settled));
}

void AccountSettings::reload(QObject* guard, std::function<void()> done, Failed failed) {
    std::function<void(const ServerSettings&)> answered;
    if (done) answered = [done = std::move(done)](const ServerSettings&) { done(); };
    startAction<ServerSettings>(
        "reload", guard, [] { return fetchSettings(API::main()); },
        [this](const ServerSettings& loaded) {
            fill(loaded);
            emit reloaded();
        },
        std::move(answered), std::move(failed));
}

void AccountSettings::switchPlan(const std::string& plan, QObject* guard,
                                 std::function<void(const PlanSwitch& result)> done, Failed failed) {
    startAction<PlanSwitch>(
        {}, guard,
        [plan] {
            auto answer = setNotifyPlan(API::main(), plan);
            return PlanSwitch{std::move(answer.rules), std::move(answer.plan)};
        },
        [this](const PlanSwitch& answer) {
            takeIn([&](ServerSettings& held) {
                held.notify_rules = answer.rules;
                held.notify_plan = answer.plan;
                held.notify_plan_asked = true;
            });
        },
        std::move(done), std::move(failed));
}

bool AccountSettings::resumeSnooze(const std::string& vin, QObject* guard, std::function<void()> done, Failed failed) {
    const std::string key = "resume:" + vin;
    if (actions_.isRunning(key)) return false;  // a double click: the same resume
    using Snoozes = SnoozeHold::Snoozes;
    const std::uint64_t number = snoozes_.request(vin, 0);
    std::function<void(const Snoozes&)> answered;
    if (done) answered = [done = std::move(done)](const Snoozes&) { done(); };
    // The hold's answer comes back here as its `answered`, into the held settings.
    startAction<Snoozes>(
        key, guard, [vin] { return setNotifySnooze(API::main(), vin, 0); },
        [this, number](const Snoozes& remaining) { snoozes_.answer(number, remaining); }, std::move(answered),
        std::move(failed), [this, number](std::exception_ptr) { snoozes_.fail(number); });
    return true;
}

void AccountSettings::takeInRules(const Patch& rules) {
    takeIn([&](ServerSettings& held) { held.notify_rules = rules; });
}

}  // namespace qv::app
