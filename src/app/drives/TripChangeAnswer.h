#pragma once
// What the server said to a trip change (a merge, a rename, a split), handed
// back on the main thread once the page has shown the change, or failed.

#include <QString>
#include <functional>
#include <string>

namespace qv::app::pages {

struct TripChangeAnswer {
    bool ok = false;
    std::string name;  // a rename's name as the server answered it; empty: the trip has none
    QString error;     // why it failed; empty when the session changed under it
};

using TripChangeDone = std::function<void(const TripChangeAnswer&)>;

}  // namespace qv::app::pages
