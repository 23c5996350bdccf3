#pragma once
// The computer's own position through a module the program opens when a
// position is first asked for: Qt Positioning would otherwise be loaded
// before the first frame of every start, although only the fleet map and the
// intro's location card ask.
//
// The module and the program share only this header: an abstract class with
// no code of its own, so the module links Qt alone.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qv::app {

struct PositionFix {
    double latitude = 0;
    double longitude = 0;
    std::optional<double> speed;   // m/s
    std::optional<double> course;  // degrees clockwise from north
};

enum class PositionError { access, timeout, closed, unknown };

// The platform's default position source. Its reports arrive on the thread
// that made it, through the two functions set by its owner.
class PositionFeed {
public:
    virtual ~PositionFeed() = default;
    virtual void startUpdates() = 0;
    virtual void stopUpdates() = 0;
    // One position within `timeoutMs`.
    virtual void requestUpdate(int timeoutMs) = 0;

    std::function<void(const PositionFix&)> positionUpdated;
    std::function<void(PositionError)> errorOccurred;
};

// Opening the feed: none when the computer has no position source, and then
// `missing` says whether that is because the module could not be opened (in
// words a member can read) or is empty (the platform has none).
struct PositionOpening {
    std::unique_ptr<PositionFeed> feed;
    QString missing;
};
PositionOpening openPositionFeed();

// The exported entry of the position module, looked up by this name: a new
// feed, or null when the platform has no position source.
inline constexpr const char* kPositionModule = "quorvel-position";
inline constexpr const char* kPositionEntry = "quorvel_position_feed";

}  // namespace qv::app
