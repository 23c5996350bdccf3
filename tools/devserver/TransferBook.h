#pragma once
// The import and export jobs as the server runs them: each poll moves a job
// one step on, so that a client sees it work for a few polls; the past
// imports; and the switches that make a step fail.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "TransferArchive.h"
#include "ZipArchive.h"
#include "core/json/Json.h"

namespace qv::devserver {

struct TransferJobState {
    std::string kind;  // "import" or "export"
    Json job;          // as the client reads it
    std::int64_t memberId = 0;
    int polls = 0;  // polls since the last change of stage
    bool committed = false;
    std::shared_ptr<const ArchiveReading> upload;  // an import: what its archive holds
    std::shared_ptr<const zip::Archive> archive;   // a finished export: the zip it serves
};

// Failing steps: "upload", "analyze", "commit", "write", "export", "build",
// "download", "list", "remove". The HTTP steps answer an error status; the
// job steps ("analyze", "write", "build") end the job "failed".
struct TransferSwitches {
    std::set<std::string> fail;
    std::optional<std::string> error;    // the failed job's code ("wrong_source")
    std::optional<std::string> message;  // the failed job's sentence
    int polls = 2;                       // working polls before each stage ends
    std::int64_t exportBytes = 3'000'000;
    double maxBytes = 99'614'720;
};

class TransferBook {
public:
    template <class Change>
    auto with(Change&& change) {
        const std::scoped_lock lock(mutex_);
        return change(*this);
    }
    void reset() {
        const std::scoped_lock lock(mutex_);
        jobs.clear();
        imports.reset();
        switches = {};
        nextJob = 1;
        nextImport = 300;
    }

    std::map<std::string, TransferJobState> jobs;
    std::optional<Json> imports;  // seeded on first use
    TransferSwitches switches;
    std::int64_t nextJob = 1;
    std::int64_t nextImport = 300;

private:
    std::mutex mutex_;
};

}  // namespace qv::devserver
