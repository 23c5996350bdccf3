#include "app/shell/TopBarLogic.h"

#include "app/model/ReadableText.h"

namespace qv::app::shell {

std::string greetingText(const std::optional<Summary>& summary) {
    if (summary && summary->tesla_setup && summary->tesla_setup->connected_accounts >= 1) return kGreetingWaiting;
    return kGreetingWelcome;
}

std::string carDisplayName(const Vehicle& car) {
    if (car.name.wrappedValue && !car.name.wrappedValue->empty()) return *car.name.wrappedValue;
    return car.vin;
}

std::string chipAccessibleName(const Vehicle& car) {
    return carDisplayName(car) + ", " + readableText(car.state.value_or(""));
}

std::string wakeResultText(const std::optional<Vehicle>& car) {
    if (!car) return "Woke the car and read its data again.";
    const std::string name = carDisplayName(*car);
    const std::string state = car->state.value_or("");
    if (state == "asleep" || state == "offline")
        return name + " was asked to wake but still reads as " + state + ". Waking can take a minute; try again then.";
    return name + " is awake; its data was read again.";
}

bool showsControls(const std::optional<Summary>& summary, const std::optional<Vehicle>& selectedCar) {
    const bool connected = summary && summary->tesla && summary->tesla->connected.value_or(false);
    return connected && selectedCar.has_value();
}

TopBarStatus topBarStatus(bool serverUnreachable, const std::optional<std::string>& lastError,
                          const std::string& lastErrorDetail) {
    const bool worded = lastError && !lastError->empty();
    if (serverUnreachable)
        return {TopBarStatus::Kind::offline, kOfflineHeadline, worded ? *lastError : kOfflineSentence,
                worded ? lastErrorDetail : std::string()};
    if (!lastError) return {};
    // An empty text is still a failure: the server's own (empty) message.
    return {TopBarStatus::Kind::failure, {}, worded ? *lastError : "Something went wrong.", lastErrorDetail};
}

}  // namespace qv::app::shell
