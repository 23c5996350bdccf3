#pragma once
// One import or export run: the step the sheet shows, the server job as last
// seen, the bytes moved, the failure, and the private files of the run.
//
// Import: copy the picked file (0600, beside no one), check its size, upload
// it, poll the job every 0.4 s until "ready", review, commit, poll until
// "done", clear the caches, tell the owner. Export: start, poll until "done",
// download into a private folder (0700), save copies where the member says.
// State changes only on the main thread; the network and the copy run on the
// task utility. The private files go when the run is cancelled or dropped.

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/model/Tasks.h"
#include "app/services/transfer/TransferChoices.h"
#include "core/model/Transfer.h"

namespace qv::app::transfer {

// The largest archive an import takes when the server names no limit: 95 MiB.
inline constexpr std::int64_t kMaxImportBytes = 99'614'720;

class TransferFlow : public QObject {
    Q_OBJECT
public:
    enum class Kind { importData, exportData };
    enum class Step {
        uploading,
        analyzing,
        review,
        writing,
        imported,
        choosing,
        exporting,
        downloading,
        exported,
        failed
    };

    TransferFlow(Kind kind, Step first, QObject* parent = nullptr);
    ~TransferFlow() override;

    Kind kind() const { return kind_; }
    Step step() const { return step_; }
    const std::optional<TransferJob>& job() const { return job_; }
    const std::optional<std::string>& fileName() const { return fileName_; }
    std::int64_t bytesDone() const { return bytesDone_; }
    std::int64_t bytesTotal() const { return bytesTotal_; }
    const std::optional<std::string>& failure() const { return failure_; }
    const std::optional<std::string>& failureCode() const { return failureCode_; }
    const std::optional<std::filesystem::path>& exportFile() const { return exportFile_; }
    const std::optional<std::filesystem::path>& savedTo() const { return savedTo_; }
    bool committed() const { return committed_; }
    ImportSource source() const { return source_; }
    double lastProgress() const { return lastProgress_; }
    const ExportRange& range() const { return range_; }
    const std::optional<std::filesystem::path>& uploadCopy() const { return uploadCopy_; }
    // The folder the export is downloaded into; made when the download starts.
    const std::filesystem::path& exportFolder() const { return exportFolder_; }

    // The overall progress the ring shows, 0 to 1.
    double fraction() const;
    // A new attempt with the same file is possible (the copy is still here).
    bool canRetry() const { return uploadCopy_.has_value() || shownCopy_.has_value(); }
    // The server would not start writing the reviewed import (a passing
    // refusal): its job still waits, so the same file can be written again.
    bool canCommitAgain() const { return step_ == Step::failed && commitRefused_ && job_.has_value(); }
    // The kind of archive to name: the preview's, else the detected one, else the chosen one.
    ImportSource resolvedSource() const;

    // The server's own limit (its "max_bytes") when known.
    void setMaxImportBytes(std::optional<double> limit);
    std::int64_t maxImportBytes() const { return maxImportBytes_; }

    void startImport(const std::filesystem::path& file, ImportSource source);
    void retry(ImportSource source);
    void commit();
    // After a refused commit: the same job is written again.
    void commitAgain();
    void startExport(const ExportRange& range);
    // Copies the downloaded archive to `target` on a worker: written beside
    // it, then renamed over it, so an existing file survives a failed copy.
    // Ends with `savedTo`, or with `failure` set; a save while one runs does nothing.
    void saveExport(const std::filesystem::path& target);
    bool saving() const { return saving_; }
    // Stops the run; deletes the server job while it is being analysed,
    // reviewed or exported (never while an import is written, nor a
    // finished export); removes the upload copy. The step stays.
    void cancel();

    // Called once after an import has been written, after the caches were cleared.
    std::function<void()> onChanged;

    // A run as it stands at one moment, for pictures and the sheet's tests:
    // nothing runs, and `uploadCopy` is only remembered (never written).
    struct Standing {
        Step step = Step::uploading;
        std::optional<TransferJob> job;
        std::optional<std::string> fileName;
        std::int64_t bytesDone = 0;
        std::int64_t bytesTotal = 0;
        std::optional<std::string> failure;
        std::optional<std::string> failureCode;
        std::optional<std::filesystem::path> exportFile;
        std::optional<std::filesystem::path> savedTo;
        bool committed = false;
        bool commitRefused = false;
        ImportSource source = ImportSource::autoDetect;
        double lastProgress = 0;
        ExportRange range;
        std::optional<std::filesystem::path> uploadCopy;
    };
    void standAt(const Standing& standing);

    // Tests: the pause between polls.
    void setPollInterval(std::chrono::milliseconds interval) { pollInterval_ = interval; }

signals:
    void changed();

private:
    using Then = std::function<void(const TransferJob&)>;

    void setStep(Step step);
    void setJob(const TransferJob& job);
    void upload();
    void pollJob(std::vector<std::string> targets, Then then);
    void pollOnce(std::vector<std::string> targets, Then then);
    void download(const TransferJob& finished);
    void fail(std::exception_ptr error);
    TaskFailure failer();
    void discardUploadCopy();
    void reportProgress(std::int64_t done, std::int64_t total);
    void applyProgress(std::uint64_t run);

    Kind kind_;
    Step step_;
    std::optional<TransferJob> job_;
    // The server job a cancel already deleted: the sheet's close and its
    // disappearance both cancel, and the job goes once.
    std::optional<std::string> deletedJobId_;
    std::optional<std::string> fileName_;
    std::int64_t bytesDone_ = 0;
    std::int64_t bytesTotal_ = 0;
    std::optional<std::string> failure_;
    std::optional<std::string> failureCode_;
    std::optional<std::filesystem::path> exportFile_;
    std::optional<std::filesystem::path> savedTo_;
    bool committed_ = false;
    bool commitRefused_ = false;
    ImportSource source_ = ImportSource::autoDetect;
    std::optional<std::filesystem::path> uploadCopy_;
    // Where the copy of the current start is being written, until it is done.
    std::optional<std::filesystem::path> pendingCopy_;
    std::optional<std::filesystem::path> shownCopy_;
    std::filesystem::path exportFolder_;
    double lastProgress_ = 0;
    ExportRange range_;
    std::int64_t maxImportBytes_ = kMaxImportBytes;
    std::chrono::milliseconds pollInterval_{400};

    // Progress from the transferring thread: the newest figures, handed to
    // the main thread by one queued call at a time.
    std::atomic<std::int64_t> reportedDone_{0};
    std::atomic<std::int64_t> reportedTotal_{0};
    std::atomic<bool> progressQueued_{false};
    std::atomic<std::uint64_t> run_{0};

    bool saving_ = false;

    QTimer pollTimer_;
    TaskRunner work_{this};
    TaskGroup saves_{this};
};

}  // namespace qv::app::transfer
