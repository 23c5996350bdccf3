#pragma once
// A private D-Bus session with a throwaway gnome-keyring on it, for tests of
// the Secret Service. libsecret keeps one connection per process and GLib ends
// a process whose session bus closes, so the keyring is used from child
// processes: `run` starts a fresh copy of the test binary, on the private bus,
// running one disabled test that refuses to run anywhere else
// (`onPrivateKeyring`).

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/store/SecretStore.h"

namespace qv::test {

class PrivateKeyring {
public:
    PrivateKeyring();  // starts the bus and the keyring; see `skipReason`
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;

    // Why the keyring is not there (a daemon missing or silent); empty when it is.
    const std::string& skipReason() const { return skipReason_; }
    // A private folder that lives as long as the keyring.
    const std::filesystem::path& folder() const { return folder_; }

    struct Run {
        bool finished = false;       // within the time limit
        int exitCode = -1;           // of a child that exited
        bool keyringSilent = false;  // the child found no keyring answering
        bool passed = false;         // gtest reported the test passed
        std::string output;
    };
    // Runs `test` ("Suite.DISABLED_Name") in a child on the keyring, with
    // `environment` added to its own, for at most `limit`.
    Run run(const std::string& test, const std::map<std::string, std::string>& environment = {},
            std::chrono::seconds limit = std::chrono::seconds(30));

    // In the child: whether this process runs on a private keyring.
    static bool onPrivateKeyring();
    // In the child: the keyring's store, waited for a little; ends the child
    // with the code `run` reads as a silent keyring when none answers.
    static std::shared_ptr<SecretStore> store();

private:
    struct Daemons;
    std::filesystem::path folder_;
    std::string skipReason_;
    std::map<std::string, std::string> environment_;
    std::unique_ptr<Daemons> daemons_;
};

}  // namespace qv::test
