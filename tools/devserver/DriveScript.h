#pragma once
// A short drive of the first sample car, played on the live stream while the
// drive switch is on: speed, power, the brake pedal and the pack, frame by
// frame, and a driving record with a destination for the same moments, so
// that the client shows its live driving strip moving.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "StreamRoutes.h"
#include "core/json/Json.h"

namespace qv::devserver {

inline constexpr const char* kDriveVin = "5YJ3E7EB2NF000001";

class DriveSwitch {
public:
    static constexpr int kFrames = 150;  // one a second; the car parks after the last
    static constexpr std::chrono::milliseconds kFrameGap{1000};

    static constexpr double kLengthMs = double(kFrames) * 1000;

    // On: the next stream to open starts a drive, and so does every stream
    // opened after the drive before it ended.
    void setOn(bool on);
    // A stream opens at `nowMs`: when the switch is on, the start of the
    // drive it joins (a new one when none runs).
    std::optional<double> join(double nowMs);
    // The start of the drive under way (ms since 1970); absent when none.
    std::optional<double> startedAt() const;
    // Fast: between whole frames, speed, power and the pedal follow four
    // times a second, so that instruments with motion have something to move.
    void setFast(bool fast);
    bool fast() const;

private:
    mutable std::mutex mutex_;
    bool on_ = false;
    bool fast_ = false;
    std::optional<double> startedAt_;
};

// The stream messages of the drive, from its frame `first` on.
std::vector<StreamItem> driveScript(double startedAtMs, int first, bool fast = false);

// GET /api/app/driving/<vin> of the driving car `seconds` into the drive;
// parked once the drive is over.
Json drivingRecord(double startedAtMs, double seconds);

}  // namespace qv::devserver
