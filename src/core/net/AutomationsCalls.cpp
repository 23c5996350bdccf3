#include "core/net/AutomationsCalls.h"

#include "core/model/Automation.h"
#include "core/model/Car.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {
namespace {

Json objectOf(const std::map<std::string, JSONValue>& values) {
    Json body = Json::object();
    for (const auto& [key, value] : values) body[key] = value.toJson();
    return body;
}

}  // namespace

std::string automationsPath(std::string_view vin) { return ApiPath("/api/app/automations").query("vin", vin).text(); }

AutomationsAnswer fetchAutomations(const API& api, std::string_view vin) {
    return api.send<AutomationsAnswer>(API::makeRequest(automationsPath(vin), "GET"));
}

void saveAutomation(const API& api, const Automation& automation, const Automation::Object& otherKeys) {
    API::requireConfirmed(api.postReturning<OkResponse>("/api/app/automations", automationBody(automation, otherKeys)));
}

void deleteAutomation(const API& api, std::int64_t id) {
    api.sendConfirmed(API::makeRequest(ApiPath("/api/app/automations").segment(id), "DELETE"));
}

void runAutomation(const API& api, std::int64_t id) {
    api.sendConfirmed(API::makeRequest(ApiPath("/api/app/automations").segment(id).literal("run"), "POST"));
}

std::vector<AntiMoldStatus> fetchAntiMold(const API& api) {
    return api.send<AntiMoldList>(API::makeRequest("/api/app/antimold", "GET"))
        .cars.value_or(std::vector<AntiMoldStatus>{});
}

AntiMoldStatus updateAntiMold(const API& api, std::string_view vin, const std::map<std::string, JSONValue>& settings) {
    return api.postConfirmed<AntiMoldStatus>(ApiPath("/api/app/antimold").vin(vin), objectOf(settings));
}

void startAntiMold(const API& api, std::string_view vin) {
    API::requireConfirmed(
        api.postReturning<OkResponse>(ApiPath("/api/app/antimold").vin(vin).literal("start"), EmptyObject{}));
}

void stopAntiMold(const API& api, std::string_view vin) {
    API::requireConfirmed(
        api.postReturning<OkResponse>(ApiPath("/api/app/antimold").vin(vin).literal("stop"), EmptyObject{}));
}

}  // namespace qv
