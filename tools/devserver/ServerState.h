#pragma once
// Everything the server remembers, shared by its routes.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "Accounts.h"
#include "CarSettingsBook.h"
#include "DriveLog.h"
#include "Faults.h"
#include "Impersonation.h"
#include "OperationsBook.h"
#include "PeopleBook.h"
#include "PushBook.h"
#include "RaisedAlerts.h"
#include "RequestLog.h"
#include "Sessions.h"
#include "SettingsBook.h"
#include "SharingBook.h"
#include "SnoozeBook.h"
#include "StreamRoutes.h"
#include "TeslaBook.h"
#include "TransferBook.h"

namespace qv::devserver {

struct ServerConfig {
    std::filesystem::path dataDir;
    Member sample;
    bool drive = false;      // the car on a drive reports every second
    int driveYears = 0;      // the drive log holds this many years of drives up to now
    bool driveFast = false;  // the car on a drive reports four times a second
};

// How often the car on a drive reports while the drive switch is on.
inline constexpr std::chrono::milliseconds kDriveSwitchReadingGap{1000};
inline constexpr std::chrono::milliseconds kFastDriveReadingGap{250};

class ServerState {
public:
    explicit ServerState(ServerConfig config);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // When the server started (ms since the epoch): the sample files' readings
    // are dated from it.
    double startedMs() const { return startedMs_; }

    // Waits, or less when the server begins to stop or a test releases the
    // stalls; false when it stopped.
    bool sleepUnlessStopping(std::chrono::milliseconds length);
    void beginStopping();
    // Ends every wait in `sleepUnlessStopping` now: the stalled requests answer.
    void releaseStalls();

    // Sessions, members, faults, rotation and the request log as at start.
    void reset();

    // On: the car on a drive reports every second (four times a second when
    // the server was started fast), so that instruments with motion have
    // something to move; off: every reading gap as at start.
    void setDriveSwitch(bool on);

    Accounts accounts;
    Sessions sessions;
    Faults faults;
    RequestLog log;
    StreamHub streams;
    Impersonation impersonation;
    DriveLog driveLog;
    SnoozeBook snoozes;
    PushBook pushes;
    CarSettingsBook carSettings;  // Anti Mold and battery baselines as members set them
    SettingsBook savedSettings;
    OperationsBook operations;
    RaisedAlerts alerts;  // raised through "/__control/alert"
    PeopleBook people;
    TransferBook transfers;
    SharingBook sharing;  // grants, links and dashboard choices per car
    TeslaBook tesla;      // car accounts, the partner domain and the set-up state

private:
    std::filesystem::path dataDir_;
    double startedMs_;
    bool driveAtStart_;
    bool driveFast_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    unsigned releases_ = 0;  // how often the stalls were released
};

}  // namespace qv::devserver
