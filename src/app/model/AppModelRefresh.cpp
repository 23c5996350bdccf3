// Refresh: one joined pass that checks the sign-in, loads the car list, the
// selected car's four records in parallel and the newest events.

#include "app/model/AbandonedWork.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/CarCopies.h"
#include "app/model/ServerCalls.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"

namespace qv::app {

namespace {
constexpr int kEventsLimit = 40;
}

// Its steps report an abandoned run (the sign-in or the server changed under
// the pass) as a failure: the pass has waiters that must hear its end.
struct AppModel::RefreshPass {
    int epoch = 0;
    bool cancelled = false;
    bool ended = false;
    std::vector<std::function<void()>> waiters;
};

struct AppModel::CarLoads {
    std::optional<Latest> latest;
    std::optional<BatteryHealth> battery;
    std::optional<DrivingInfo> driving;
    std::optional<Extras> extras;
};

void AppModel::refresh(double maxAge, std::function<void()> done) {
    if (holdUntilFirstFrame(this, [this, maxAge, done]() mutable { refresh(maxAge, std::move(done)); })) return;
    if (!sceneActive_) {
        if (done) done();
        return;
    }
    if (refresh_) {
        if (done) refresh_->waiters.push_back(std::move(done));
        return;
    }
    // A pass that seems to have landed in the future (the clock was set back
    // since) says nothing about how fresh the data is.
    const double age = now() - lastRefreshLandedAt_;
    if (maxAge > 0 && age >= 0 && age < maxAge) {
        if (done) done();
        return;
    }
    auto pass = std::make_shared<RefreshPass>();
    if (done) pass->waiters.push_back(std::move(done));
    refresh_ = pass;
    performRefresh(pass);
}

bool AppModel::superseded(const std::shared_ptr<RefreshPass>& pass) const {
    return pass->cancelled || pass->epoch != sessionEpoch_;
}

bool AppModel::isCurrentLoad(const std::optional<std::string>& vin, int epoch) const {
    if (sessionEpoch_ != epoch) return false;
    if (!vin) return true;
    const auto car = selectedCar();
    return car && car->vin == *vin;
}

void AppModel::cancelRefresh() {
    if (!refresh_) return;
    auto pass = std::move(refresh_);
    refresh_.reset();
    pass->cancelled = true;
    refreshRunner_.cancel();
    endRefresh(pass);
}

void AppModel::endRefresh(const std::shared_ptr<RefreshPass>& pass) {
    if (pass->ended) return;
    pass->ended = true;
    setLoading(false);
    if (refresh_ == pass) refresh_.reset();
    auto waiters = std::move(pass->waiters);
    emit refreshEnded();
    for (auto& waiter : waiters) waiter();
}

void AppModel::performRefresh(const std::shared_ptr<RefreshPass>& pass) {
    if (!Store::isSignedIn()) {
        pass->ended = true;  // nothing was touched, not even `loading`
        refresh_.reset();
        auto waiters = std::move(pass->waiters);
        for (auto& waiter : waiters) waiter();
        return;
    }
    pass->epoch = sessionEpoch_;
    setLoading(!records_->summary);
    refreshRunner_.start(
        reportAbandoned([] { return fetchAuthState(API::main()); }),
        [this, pass](AuthState state) {
            if (superseded(pass)) return endRefresh(pass);
            assign(signupAllowed_, state.signup_allowed.value_or(false), &AppModel::signupAllowedChanged);
            if (!state.authed) {
                return refreshFailed(
                    pass, std::make_exception_ptr(APIError::http(0, std::string("Invalid authentication response"))));
            }
            if (!*state.authed) {
                endSessionByServer();
                return endRefresh(pass);
            }
            setUser(state.user);
            setAuthed(true);
            refreshLoadSummary(pass);
        },
        [this, pass](std::exception_ptr error) { refreshFailed(pass, error); });
}

void AppModel::refreshLoadSummary(const std::shared_ptr<RefreshPass>& pass) {
    refreshRunner_.start(
        reportAbandoned([] { return fetchAndKeepSummary(API::main()); }),
        [this, pass](Summary summary) {
            if (superseded(pass)) return endRefresh(pass);
            setSummary(std::move(summary));
            if (hooks_.carsChanged) hooks_.carsChanged(vehicles());
            setApiOK(records_->summary->api_ok);
            mirrorServerPreferences(*records_->summary);
            adoptServerTheme();
            refreshLoadCar(pass);
        },
        [this, pass](std::exception_ptr error) { refreshFailed(pass, error); });
}

void AppModel::refreshLoadCar(const std::shared_ptr<RefreshPass>& pass) {
    // The new list may have moved the selection, which cancelled this pass.
    if (superseded(pass)) return endRefresh(pass);
    const auto car = selectedCar();
    if (!car) return refreshLoadEvents(pass);
    const std::string vin = car->vin;
    refreshRunner_.start(
        reportAbandoned([vin] {
            CarLoads loads;
            // Each load's failure is its own: it yields no value.
            auto quietly = [](auto load) {
                return [load] {
                    try {
                        load();
                    } catch (const Cancelled&) {
                        throw;
                    } catch (...) {
                    }
                };
            };
            runParallel({
                quietly([&] { loads.latest = server::fetchLatest(vin); }),
                quietly([&] { loads.battery = server::fetchBattery(vin); }),
                quietly([&] { loads.driving = server::fetchDriving(vin); }),
                quietly([&] { loads.extras = server::fetchExtras(vin); }),
            });
            return loads;
        }),
        [this, pass, vin](CarLoads loads) {
            if (pass->cancelled || !isCurrentLoad(vin, pass->epoch)) return endRefresh(pass);
            if (loads.latest) holdOrApplyLatest(std::move(*loads.latest));
            if (loads.battery) setBattery(std::move(loads.battery));
            if (loads.driving) setDriving(std::move(loads.driving));
            if (loads.extras) setExtras(std::move(loads.extras));
            refreshLoadEvents(pass);
        },
        [this, pass](std::exception_ptr) { endRefresh(pass); });
}

void AppModel::refreshLoadEvents(const std::shared_ptr<RefreshPass>& pass) {
    refreshRunner_.start(
        reportAbandoned([]() -> std::optional<EventsResponse> {
            try {
                return server::fetchEvents(kEventsLimit);
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                return std::nullopt;
            }
        }),
        [this, pass](std::optional<EventsResponse> answer) {
            if (superseded(pass)) return endRefresh(pass);
            if (answer && answer->events) {
                setEvents(*answer->events);
                noteNewestEventTs(events_);
            }
            setLastError(std::nullopt);
            setServerUnreachable(false);
            lastRefreshLandedAt_ = now();
            emit lastRefreshLandedAtChanged();
            saveLatestSnapshot();
            endRefresh(pass);
        },
        [this, pass](std::exception_ptr) { endRefresh(pass); });
}

void AppModel::refreshFailed(const std::shared_ptr<RefreshPass>& pass, std::exception_ptr error) {
    if (!superseded(pass)) {
        try {
            std::rethrow_exception(error);
        } catch (const APIError& failure) {
            if (failure.kind() == APIError::Kind::unauthorized)
                endSessionByServer();
            else
                reportFailure(error);
        } catch (const WorkAbandoned&) {
        } catch (...) {
            reportFailure(error);
        }
    }
    endRefresh(pass);
}

void AppModel::reloadSummary() {
    if (!Store::isSignedIn()) return;
    const int epoch = sessionEpoch_;
    const auto tellWaiters = [this] {
        for (auto& waiter : std::exchange(reloadSummaryWaiters_, {}))
            if (waiter) waiter();
    };
    // The waiters hear the newest run's end, whatever ended it: a run a
    // restart replaced leaves them to the newer one.
    const int run = ++reloadSummaryRun_;
    reloadSummaryRunner_.start([] { return fetchAndKeepSummary(API::main()); },
                               [this, epoch](Summary summary) {
                                   if (epoch != sessionEpoch_) return;
                                   setSummary(std::move(summary));
                                   if (hooks_.carsChanged) hooks_.carsChanged(vehicles());
                               },
                               {},
                               [this, run, tellWaiters] {
                                   if (run == reloadSummaryRun_) tellWaiters();
                               });
}

void AppModel::reloadSummary(std::function<void()> done) {
    if (!Store::isSignedIn()) {
        if (done) done();
        return;
    }
    reloadSummaryWaiters_.push_back(std::move(done));
    reloadSummary();
}

}  // namespace qv::app
