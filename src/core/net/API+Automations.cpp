// Automations and the Anti Mold (cabin drying) runs of each car.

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

void API::saveAutomation(const Automation& automation) const {
    requireConfirmed(postReturning<OkResponse>("/api/app/automations", automation));
}

void API::deleteAutomation(std::int64_t id) const {
    sendConfirmed(makeRequest(ApiPath("/api/app/automations").segment(id), "DELETE"));
}

void API::runAutomation(std::int64_t id) const {
    sendConfirmed(makeRequest(ApiPath("/api/app/automations").segment(id).literal("run"), "POST"));
}

std::vector<AntiMoldStatus> API::fetchAntiMold() const {
    return send<AntiMoldList>(makeRequest("/api/app/antimold", "GET")).cars.value_or(std::vector<AntiMoldStatus>{});
}

AntiMoldStatus API::updateAntiMold(std::string_view vin, const std::map<std::string, JSONValue>& settings) const {
    return postConfirmed<AntiMoldStatus>(ApiPath("/api/app/antimold").vin(vin), objectOf(settings));
}

void API::startAntiMold(std::string_view vin) const {
    requireConfirmed(postReturning<OkResponse>(ApiPath("/api/app/antimold").vin(vin).literal("start"), EmptyObject{}));
}

void API::stopAntiMold(std::string_view vin) const {
    requireConfirmed(postReturning<OkResponse>(ApiPath("/api/app/antimold").vin(vin).literal("stop"), EmptyObject{}));
}

}  // namespace qv
