// A page's Refresh against the local server, while its load waits: whether
// another load replaces it or a session change drops its answer (neither
// answers), the Refresh ends and no spinner or loading state stays.

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/alerts/AlertsPage.h"
#include "app/alerts/RulesPage.h"
#include "app/charging/ChargesPage.h"
#include "app/controls/ControlsPage.h"
#include "app/data/DataPage.h"
#include "app/diagnosis/DiagnosisPage.h"
#include "app/graphs/GraphsPage.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/store/Store.h"

namespace qv::app::test {
namespace refresh_settles_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";

// A page under test: its Refresh, a load that replaces the Refresh's own, and
// whether anything on it still waits.
struct Loads {
    std::function<void(std::function<void()> done)> refresh;
    std::function<void()> replace;
    std::function<bool()> waiting = [] { return false; };
};

struct Case {
    const char* name;
    const char* path;  // the read that waits (a trailing * takes every query)
    std::function<Loads(PageContext&, QWidget& parent)> make;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

enum class End { replaced, sessionChanged };

void PrintTo(End end, std::ostream* out) { *out << (end == End::replaced ? "replaced" : "session changed"); }

class RefreshSettlesTest : public PageFixture, public ::testing::WithParamInterface<std::tuple<Case, End>> {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        model_->setSelectedVIN(kNova);
        server_.clearRequests();
    }
    bool asked(std::string path) const {
        if (path.ends_with('*')) path.pop_back();
        for (const auto& entry : server_.requests())
            if (entry["path"].get<std::string>().starts_with(path)) return true;
        return false;
    }

    QWidget parent_;
};

TEST_P(RefreshSettlesTest, TheRefreshEndsAndNothingWaits) {
    const auto& [c, end] = GetParam();
    Loads loads = c.make(*context_, parent_);
    server_.clearRequests();
    server_.fault(Json{{"path", c.path}, {"method", "GET"}, {"mode", "stall"}, {"ms", 1500}, {"count", 1}});
    bool refreshed = false;
    loads.refresh([&] { refreshed = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return asked(c.path); }, 5000));
    ASSERT_FALSE(refreshed);
    if (end == End::replaced)
        loads.replace();
    else
        Store::bumpSessionGeneration();
    EXPECT_TRUE(qv::test::waitUntil([&] { return refreshed && !loads.waiting(); }, 10000)) << "refreshed " << refreshed;
}

const Case kCases[] = {
    {"charges", "/api/app/charging*",
     [](PageContext& context, QWidget& parent) {
         auto* page = new pages::ChargesPage(context, &parent);
         return Loads{[page](auto done) { page->refresh(std::move(done)); },
                      [page] { page->loadSessions(true); },  // the sessions card's Retry
                      [page] { return page->held().loading() || page->held().drainLoading(); }};
     }},
    {"controls", "/api/app/commands",
     [](PageContext& context, QWidget& parent) {
         auto* page = new pages::ControlsPage(context, &parent);
         // Its own first load over, the page holds no catalogue, as after a
         // failed load: the Refresh asks for it again.
         EXPECT_TRUE(qv::test::waitUntil([page] { return page->catalogueLoaded(); }, 5000));
         page->takeCatalogue({});
         return Loads{[page](auto done) { page->reload(std::move(done)); },
                      [page] { page->show(); },  // coming on screen loads the catalogue
                      [page] { return !page->catalogueLoaded(); }};
     }},
    {"data", "/api/app/fields*",
     [](PageContext& context, QWidget& parent) {
         auto* page = new pages::DataPage(context, &parent);
         return Loads{[page](auto done) { page->load(true, std::move(done)); }, [page] { page->load(false); }};
     }},
    {"diagnosis", "/api/app/state_history*",
     [](PageContext& context, QWidget& parent) {
         auto* page = new pages::DiagnosisPage(context, &parent);
         return Loads{[page](auto done) { page->refreshAll(std::move(done)); }, [page] { page->loadHistory(false); },
                      [page] { return page->historyLoading() || page->recentAlerts().loading(); }};
     }},
    {"alerts", "/api/app/events*",
     [](PageContext& context, QWidget& parent) {
         auto* page = new pages::AlertsPage(context, &parent);
         return Loads{[page](auto done) { page->load(true, std::move(done)); }, [page] { page->load(false); },
                      [page] { return page->feed().loading(); }};
     }},
    {"rules", "/api/app/rules*",
     [](PageContext& context, QWidget& parent) {
         auto* page = new pages::RulesPage(context, &parent);
         return Loads{[page](auto done) { page->load(true, std::move(done)); }, [page] { page->load(false); }};
     }},
    {"graphs", "/api/app/fields*",
     [](PageContext& context, QWidget& parent) {
         auto* page = new pages::GraphsPage(context, &parent);
         return Loads{[page](auto done) { page->load(true, std::move(done)); }, [page] { page->load(false); }};
     }},
};

INSTANTIATE_TEST_SUITE_P(Pages, RefreshSettlesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(End::replaced, End::sessionChanged)),
                         [](const ::testing::TestParamInfo<std::tuple<Case, End>>& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) == End::replaced ? "_replaced" : "_sessionChanged");
                         });

}  // namespace refresh_settles_test
}  // namespace qv::app::test
