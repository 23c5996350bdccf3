#include "app/services/CarSettingsService.h"

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AutomationsCalls.h"
#include "core/net/EndpointRecords.h"
#include "core/net/PushCalls.h"

namespace qv::app {

void CarSettingsService::loadAntiMold(std::function<void(std::vector<AntiMoldStatus>)> done, TaskFailure failed) {
    tasks_.start([] { return fetchAntiMold(API::main()); }, std::move(done), std::move(failed));
}

void CarSettingsService::updateAntiMold(std::string vin, std::map<std::string, JSONValue> patch,
                                        std::function<void(AntiMoldStatus)> done, TaskFailure failed) {
    tasks_.start(
        [vin = std::move(vin), patch = std::move(patch)] { return qv::updateAntiMold(API::main(), vin, patch); },
        std::move(done), std::move(failed));
}

void CarSettingsService::applyRates(std::function<void(std::int64_t, std::int64_t)> done, TaskFailure failed) {
    tasks_.start(
        [] {
            const RatesApplyResult answer = qv::applyRates(API::main());
            // The server's own refusal reads like any other failure of the server.
            if (answer.ok == false) throw APIError::http(500, std::string("Could not update rates"));
            return answer;
        },
        [done = std::move(done)](const RatesApplyResult& answer) {
            done(answer.updated.value_or(0), answer.cleared.value_or(0));
        },
        std::move(failed));
}

}  // namespace qv::app
