#pragma once
// A page's surroundings for a test: a signed-in model against a private local
// server (refreshed once), the page context with doors that remember where
// they were asked to lead, and the requests the server saw since.

#include <memory>
#include <string>
#include <vector>

#include "app/model/ModelFixture.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/support/RecordingDoors.h"

namespace qv::app::test {

class PageFixture : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        commands_ = std::make_unique<CarCommandService>(*model_);
        context_ = std::make_unique<PageContext>(PageContext{*model_, requests_, *commands_, {}, &doors_});
        signIn();
        refreshAndWait();
        server_.clearRequests();
    }

    // The requests to `path` the server saw, oldest first.
    std::vector<Json> requestsTo(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& entry : server_.requests())
            if (entry["path"] == path) out.push_back(entry);
        return out;
    }
    // Their queries.
    std::vector<std::string> queries(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& entry : requestsTo(path)) out.push_back(entry["query"].get<std::string>());
        return out;
    }

    PageRegistry registry_;
    PageRequests requests_{registry_};
    std::unique_ptr<CarCommandService> commands_;  // made once the model exists
    qv::test::RecordingDoors doors_;
    std::unique_ptr<PageContext> context_;
};

}  // namespace qv::app::test
