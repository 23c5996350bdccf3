#pragma once
// The send panel's server work: the sign-in check with the cars the member
// may control, and sending a place to one car's navigation. The service runs
// each on the task utility and reports on the main thread while its owner
// lives; listing again cancels a list under way, while every send is its own
// task that no later send cancels.

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/model/Tasks.h"
#include "core/model/Car.h"

namespace qv::app::share {

// ---- listing the cars ----------------------------------------------------

struct NoSignIn {};
struct DemoMember {};
struct CarsListed {
    std::vector<Vehicle> vehicles;  // only cars the member may control, in the server's order
    std::optional<std::string> sessionScope;
};
struct ListFailed {
    std::string error;  // what the member sees
};
using ListResult = std::variant<NoSignIn, DemoMember, CarsListed, ListFailed>;

// The sign-in check and the car list on the quick session. A session that
// changes under way is a failure with `kAccountChanged`. Worker threads.
ListResult listCars();

// ---- sending -------------------------------------------------------------

struct Sent {};
struct SendFailed {
    std::string error;
};
using SendResult = std::variant<Sent, SendFailed>;

// POST "/api/app/command/<vin>/navigation_request" {"value": destination} on
// the main session; a 2xx answer without "ok": true is a refusal. Worker threads.
SendResult sendDestination(const std::string& vin, const std::string& destination);

}  // namespace qv::app::share

namespace qv::app {

class DestinationShareService {
public:
    explicit DestinationShareService(QObject* owner) : list_(owner), sends_(owner) {}

    void listCars(std::function<void(share::ListResult)> done);
    void cancelList() { list_.cancel(); }
    void sendDestination(const std::string& vin, const std::string& destination,
                         std::function<void(share::SendResult)> done);

private:
    TaskRunner list_;
    TaskGroup sends_;
};

}  // namespace qv::app
