#include "app/services/transfer/TransferFlow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <system_error>

#include "app/handback/WindowThread.h"
#include "app/model/AbandonedWork.h"
#include "app/model/ErrorText.h"
#include "app/services/transfer/TransferTexts.h"
#include "core/cache/ResponseCache.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/TransferCalls.h"
#include "core/task/Cancellation.h"

namespace qv::app::transfer {
namespace {

constexpr std::size_t kCopyChunk = 256 * 1024;

std::string newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(); }

std::filesystem::path temporaryFolder() {
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : folder;
}

[[noreturn]] void throwCopyError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

[[noreturn]] void throwTooLarge(std::int64_t bytes, std::int64_t limit) {
    throw APIError::http(413, tooLargeText(bytes, limit));
}

// Copies the picked file into a private copy (0600), in pieces. A cancel
// during or right after the copy removes it again: no late copy stays behind.
// With a limit, a file over it is refused before a byte is copied, and one
// that grows past it while copied (a pipe, a device, a file being written)
// as soon as it does.
void copyPrivately(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::optional<std::int64_t> limit = std::nullopt) {
    struct Descriptor {
        int fd = -1;
        ~Descriptor() {
            if (fd >= 0) ::close(fd);
        }
    } in, out;
    in.fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0) throwCopyError("Could not read the file");
    if (struct stat status{}; limit && ::fstat(in.fd, &status) == 0 && status.st_size > *limit)
        throwTooLarge(status.st_size, *limit);
    out.fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out.fd < 0) throwCopyError("Could not copy the file");
    const auto discard = [&] {
        std::error_code ignored;
        std::filesystem::remove(to, ignored);
    };
    std::vector<char> buffer(kCopyChunk);
    std::int64_t copied = 0;
    for (;;) {
        if (isCancelled()) {
            discard();
            throw Cancelled();
        }
        const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int code = errno;
            discard();
            throw std::system_error(code, std::generic_category(), "Could not read the file");
        }
        if (got == 0) break;
        copied += got;
        if (limit && copied > *limit) {
            discard();
            throwTooLarge(copied, *limit);
        }
        for (ssize_t at = 0; at < got;) {
            const ssize_t put = ::write(out.fd, buffer.data() + at, std::size_t(got - at));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                const int code = errno;
                discard();
                throw std::system_error(code, std::generic_category(), "Could not copy the file");
            }
            at += put;
        }
    }
    if (::close(std::exchange(out.fd, -1)) != 0 || isCancelled()) {
        const bool cancelled = isCancelled();
        discard();
        if (cancelled) throw Cancelled();
        throwCopyError("Could not copy the file");
    }
}

double clamp01(std::optional<double> value) {
    if (!value || std::isnan(*value)) return 0;
    return std::clamp(*value, 0.0, 1.0);
}

std::optional<ImportSource> knownSource(const std::optional<std::string>& text) {
    return text ? importSourceFrom(*text) : std::nullopt;
}

void removeQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The server job's deletion outlives the flow: it needs only the id.
void deleteJobSoon(TransferKind kind, std::string id) {
    detail::taskPool().start([kind, id = std::move(id)] {
        try {
            if (kind == TransferKind::importData)
                deleteImportJob(transferAPI(), id);
            else
                deleteExportJob(transferAPI(), id);
        } catch (...) {
            // The server forgets abandoned jobs by itself as well.
        }
    });
}

}  // namespace

TransferFlow::TransferFlow(Kind kind, Step first, QObject* parent) : QObject(parent), kind_(kind), step_(first) {
    pollTimer_.setSingleShot(true);
}

TransferFlow::~TransferFlow() {
    pollTimer_.stop();
    work_.cancelAndWait();
    saves_.cancelAndWait();
    discardUploadCopy();
    if (pendingCopy_) removeQuietly(*pendingCopy_);
    if (!exportFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(exportFolder_, ignored);
    }
}

double TransferFlow::fraction() const {
    const double jobShare = job_ ? clamp01(job_->progress) : 0;
    const double transferShare = bytesTotal_ > 0 ? std::min(1.0, double(bytesDone_) / double(bytesTotal_)) : 0;
    switch (step_) {
        case Step::uploading:
            return 0.2 * transferShare;
        case Step::analyzing:
            return 0.2 + 0.8 * jobShare;
        case Step::writing:
            return jobShare;
        case Step::exporting:
            return 0.9 * jobShare;
        case Step::downloading:
            return 0.9 + 0.1 * transferShare;
        case Step::choosing:
            return 0;
        case Step::review:
        case Step::imported:
        case Step::exported:
            return 1;
        case Step::failed:
            return lastProgress_;
    }
    return 0;
}

ImportSource TransferFlow::resolvedSource() const {
    if (job_ && job_->preview)
        if (auto source = knownSource(job_->preview->source)) return *source;
    if (job_)
        if (auto source = knownSource(job_->detected)) return *source;
    return source_;
}

void TransferFlow::setMaxImportBytes(std::optional<double> limit) {
    maxImportBytes_ = limit && *limit > 0 ? std::max<std::int64_t>(clampedWhole(limit), 1) : kMaxImportBytes;
}

void TransferFlow::setStep(Step step) {
    if (step_ == step) return;
    step_ = step;
    emit changed();
}

void TransferFlow::setJob(const TransferJob& job) {
    if (job_ == job) return;
    job_ = job;
    emit changed();
}

TaskFailure TransferFlow::failer() {
    return [this](std::exception_ptr error) { fail(error); };
}

void TransferFlow::fail(std::exception_ptr error) {
    lastProgress_ = fraction();
    failure_ = describeFailure(error);
    step_ = Step::failed;
    emit changed();
}

// ---- the import -------------------------------------------------------------

void TransferFlow::startImport(const std::filesystem::path& file, ImportSource source) {
    fileName_ = file.filename().string();
    if (fileName_->empty()) fileName_.reset();
    source_ = source;
    step_ = Step::uploading;
    emit changed();
    const auto target = temporaryFolder() / ("qv-import-" + newUuid() + ".zip");
    pendingCopy_ = target;
    work_.start(
        [file, target, limit = maxImportBytes_] {
            copyPrivately(file, target, limit);
            return target;
        },
        [this](std::filesystem::path copy) {
            pendingCopy_.reset();
            uploadCopy_ = std::move(copy);
            emit changed();
            upload();
        },
        [this](std::exception_ptr error) {
            pendingCopy_.reset();
            fail(error);
        });
}

void TransferFlow::upload() {
    if (!uploadCopy_) return;
    std::error_code error;
    const auto size = std::filesystem::file_size(*uploadCopy_, error);
    const std::int64_t bytes = error ? 0 : std::int64_t(std::min<std::uintmax_t>(size, INT64_MAX));
    if (bytes > maxImportBytes_) {
        fail(std::make_exception_ptr(APIError::http(413, tooLargeText(bytes, maxImportBytes_))));
        return;
    }
    bytesTotal_ = bytes;
    emit changed();
    const std::string name = fileName_.value_or("export.zip");
    const std::string source(rawValue(source_));
    const auto copy = *uploadCopy_;
    const std::uint64_t run = ++run_;
    work_.start(
        [this, copy, name, source, run] {
            return uploadImportArchive(copy, name, source, [this, run](std::int64_t done, std::int64_t total) {
                if (run_ == run) reportProgress(done, total);
            });
        },
        [this](TransferJob job) {
            job_ = std::move(job);
            step_ = Step::analyzing;
            emit changed();
            pollJob({"ready"}, [this](const TransferJob& finished) {
                if (finished.status != "ready") return;
                discardUploadCopy();
                setStep(Step::review);
            });
        },
        failer());
}

void TransferFlow::retry(ImportSource source) {
    if (!uploadCopy_) return;
    source_ = source;
    job_.reset();
    failure_.reset();
    failureCode_.reset();
    bytesDone_ = 0;
    lastProgress_ = 0;
    step_ = Step::uploading;
    emit changed();
    upload();
}

void TransferFlow::commit() {
    // The review's button is the only way here; a second press finds the step moved on.
    if (!job_ || step_ != Step::review) return;
    const std::string id = job_->id;
    committed_ = true;
    step_ = Step::writing;
    job_->progress = 0.0;
    job_->phase = "preparing";
    emit changed();
    work_.start(
        reportAbandoned([id] { return commitImportJob(transferAPI(), id); }),
        [this](TransferJob job) {
            setJob(job);
            pollJob({"done"}, [this](const TransferJob& finished) {
                if (finished.status != "done") return;
                ResponseCache::clearAll();
                if (onChanged) onChanged();
                setStep(Step::imported);
            });
        },
        [this](std::exception_ptr error) {
            commitRefused_ = true;
            fail(error);
        });
}

void TransferFlow::commitAgain() {
    if (!canCommitAgain()) return;
    commitRefused_ = false;
    failure_.reset();
    failureCode_.reset();
    step_ = Step::review;
    commit();
}

// ---- polling ----------------------------------------------------------------

void TransferFlow::pollJob(std::vector<std::string> targets, Then then) {
    if (!job_) {
        fail(std::make_exception_ptr(APIError::http(0, "The server did not start the job.")));
        return;
    }
    pollOnce(std::move(targets), std::move(then));
}

void TransferFlow::pollOnce(std::vector<std::string> targets, Then then) {
    if (!job_) return;
    const std::string id = job_->id;
    const TransferKind kind = kind_ == Kind::importData ? TransferKind::importData : TransferKind::exportData;
    work_.start(
        reportAbandoned([kind, id] { return fetchTransferJob(transferAPI(), kind, id); }),
        [this, targets = std::move(targets), then = std::move(then)](TransferJob job) mutable {
            setJob(job);
            lastProgress_ = fraction();
            if (std::find(targets.begin(), targets.end(), job.status) != targets.end()) {
                then(job);
                return;
            }
            if (job.status == "failed" || job.status == "canceled") {
                failureCode_ = job.error;
                fail(std::make_exception_ptr(
                    APIError::http(0, job.message.value_or("The server could not finish it."))));
                return;
            }
            pollTimer_.disconnect();
            connect(&pollTimer_, &QTimer::timeout, this,
                    [this, targets = std::move(targets), then = std::move(then)]() mutable {
                        pollOnce(std::move(targets), std::move(then));
                    });
            pollTimer_.start(pollInterval_);
        },
        failer());
}

// ---- the export -------------------------------------------------------------

void TransferFlow::startExport(const ExportRange& range) {
    range_ = range;
    failure_.reset();
    step_ = Step::exporting;
    emit changed();
    const std::string zone = QTimeZone::systemTimeZoneId().toStdString();
    work_.start(
        reportAbandoned([range, zone] { return qv::startExport(transferAPI(), range, zone.empty() ? "UTC" : zone); }),
        [this](TransferJob job) {
            setJob(job);
            pollJob({"done"}, [this](const TransferJob& finished) { download(finished); });
        },
        failer());
}

void TransferFlow::download(const TransferJob& finished) {
    if (finished.status != "done") return;
    bytesDone_ = 0;
    bytesTotal_ = std::max<std::int64_t>(clampedWhole(finished.size), 0);
    step_ = Step::downloading;
    emit changed();
    if (exportFolder_.empty()) exportFolder_ = temporaryFolder() / ("qv-export-" + newUuid());
    const std::optional<std::string> suggested = finished.result ? finished.result->file_name : std::nullopt;
    const std::string id = finished.id;
    const auto folder = exportFolder_;
    const std::uint64_t run = ++run_;
    work_.start(
        [this, id, suggested, folder, run] {
            return downloadExportFile(id, suggested, folder, [this, run](std::int64_t done, std::int64_t total) {
                if (run_ == run) reportProgress(done, total);
            });
        },
        [this](std::filesystem::path file) {
            exportFile_ = std::move(file);
            step_ = Step::exported;
            emit changed();
        },
        failer());
}

void TransferFlow::saveExport(const std::filesystem::path& target) {
    if (!exportFile_ || saving_) return;
    saving_ = true;
    failure_.reset();
    emit changed();
    const auto beside = target.parent_path() / ("." + target.filename().string() + "." + newUuid() + ".part");
    saves_.start(
        [from = *exportFile_, beside, target] {
            try {
                copyPrivately(from, beside);
                std::filesystem::rename(beside, target);
            } catch (...) {
                removeQuietly(beside);
                throw;
            }
        },
        [this, target] {
            saving_ = false;
            savedTo_ = target;
            emit changed();
        },
        [this](std::exception_ptr error) {
            saving_ = false;
            std::string why = "the file could not be written";
            try {
                std::rethrow_exception(error);
            } catch (const std::system_error& failure) {
                why = failure.code().message();
            } catch (const std::exception& failure) {
                why = failure.what();
            } catch (...) {
            }
            failure_ = "Could not save: " + why;
            emit changed();
        });
}

void TransferFlow::standAt(const Standing& standing) {
    pollTimer_.stop();
    work_.cancel();
    step_ = standing.step;
    job_ = standing.job;
    fileName_ = standing.fileName;
    bytesDone_ = standing.bytesDone;
    bytesTotal_ = standing.bytesTotal;
    failure_ = standing.failure;
    failureCode_ = standing.failureCode;
    exportFile_ = standing.exportFile;
    savedTo_ = standing.savedTo;
    committed_ = standing.committed;
    commitRefused_ = standing.commitRefused;
    source_ = standing.source;
    lastProgress_ = standing.lastProgress;
    range_ = standing.range;
    // Remembered, never owned: a picture's path is not removed with the flow.
    shownCopy_ = standing.uploadCopy;
    emit changed();
}

// ---- progress, cancel ---------------------------------------------------------

void TransferFlow::reportProgress(std::int64_t done, std::int64_t total) {
    reportedDone_ = done;
    reportedTotal_ = total;
    if (progressQueued_.exchange(true)) return;
    const std::uint64_t run = run_;
    // On the transfer's worker, which the flow waits for when it goes.
    handback::onWindowThread([self = QPointer(this), run] {
        if (self) self->applyProgress(run);
    });
}

void TransferFlow::applyProgress(std::uint64_t run) {
    progressQueued_ = false;
    if (run != run_) return;
    if (step_ != Step::uploading && step_ != Step::downloading) return;
    bytesDone_ = reportedDone_;
    if (reportedTotal_ > 0) bytesTotal_ = reportedTotal_;
    emit changed();
}

void TransferFlow::discardUploadCopy() {
    if (!uploadCopy_) return;
    removeQuietly(*uploadCopy_);
    uploadCopy_.reset();
}

void TransferFlow::cancel() {
    pollTimer_.stop();
    work_.cancel();
    // A save under way stops; its half-written copy goes and the target stays as it was.
    saves_.cancelAndWait();
    saving_ = false;
    ++run_;
    if (pendingCopy_) {
        removeQuietly(*pendingCopy_);
        pendingCopy_.reset();
    }
    discardUploadCopy();
    shownCopy_.reset();
    if (!job_ || deletedJobId_ == job_->id) return;
    const bool exportUnderWay = kind_ == Kind::exportData && step_ == Step::exporting;
    const bool importUnderWay = kind_ == Kind::importData && (step_ == Step::analyzing || step_ == Step::review);
    if (!exportUnderWay && !importUnderWay) return;
    deletedJobId_ = job_->id;
    deleteJobSoon(exportUnderWay ? TransferKind::exportData : TransferKind::importData, job_->id);
}

}  // namespace qv::app::transfer
