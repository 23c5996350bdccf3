// The import and export jobs. The archives move between a file and the
// network in pieces: neither the upload nor the download holds one whole.

#include "core/net/TransferCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "core/http/HttpStreaming.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"
#include "core/net/TransferNames.h"
#include "core/url/Url.h"

namespace qv {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kUploadIdle{600'000};
constexpr milliseconds kDownloadIdle{120'000};
// An error answer's body is read for its message only.
constexpr std::size_t kLargestErrorBody = 64 * 1024;
constexpr std::size_t kLargestJobAnswer = std::size_t(16) << 20;

ApiPath jobPath(TransferKind kind, std::string_view id) {
    ApiPath path(kind == TransferKind::importData ? "/api/app/import/jobs" : "/api/app/export/jobs");
    path.segment(id);
    return path;
}

SessionConfig transferConfig(milliseconds idle) {
    SessionConfig config = SessionConfig::noRedirect();
    config.idleTimeout = idle;
    config.maxBodyBytes = kLargestJobAnswer;
    return config;
}

double nowMs() {
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

[[noreturn]] void throwFileError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// The download's file while it is written: removed again unless kept.
class PartFile {
public:
    explicit PartFile(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~PartFile() {
        if (fd_ >= 0) ::close(fd_);
        std::error_code ignored;
        if (!kept_ && !path_.empty()) std::filesystem::remove(path_, ignored);
        if (!kept_ && madeFolder_) std::filesystem::remove(folder_, ignored);
    }
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    void open() {
        if (::mkdir(folder_.c_str(), 0700) == 0)
            madeFolder_ = true;
        else if (errno != EEXIST)
            throwFileError("Could not make the download folder");
        path_ = folder_ / ".download.part";
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            path_.clear();
            throwFileError("Could not write the archive");
        }
    }
    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                throwFileError("Could not write the archive");
            }
            bytes.remove_prefix(std::size_t(written));
        }
    }
    // Closes the file and gives it its final name.
    std::filesystem::path keep(const std::string& name) {
        if (fd_ < 0) throw APIError::http(0, "The export did not download.");
        if (::close(std::exchange(fd_, -1)) != 0) throwFileError("Could not write the archive");
        const auto target = folder_ / name;
        std::error_code error;
        std::filesystem::rename(path_, target, error);
        if (error) throw std::system_error(error, "Could not store the archive");
        kept_ = true;
        return target;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool madeFolder_ = false;
    bool kept_ = false;
};

}  // namespace

API transferAPI() { return API(SessionConfig::noRedirect()); }

TransferJob fetchTransferJob(const API& api, TransferKind kind, std::string_view id) {
    return api.send<TransferJobEnvelope>(API::makeRequest(jobPath(kind, id), "GET")).job;
}

TransferJob commitImportJob(const API& api, std::string_view id) {
    ApiPath path = jobPath(TransferKind::importData, id);
    path.literal("commit");
    return api.postReturning<TransferJobEnvelope>(path, EmptyObject{}).job;
}

void deleteImportJob(const API& api, std::string_view id) {
    api.send<OkResponse>(API::makeRequest(jobPath(TransferKind::importData, id), "DELETE"));
}

Json exportRequestBody(const ExportRange& range, std::string_view timeZone) {
    Json body = Json::object();
    if (range.from) body["from"] = clampedWhole(range.from);
    if (range.to) body["to"] = clampedWhole(range.to);
    body["tz"] = std::string(timeZone);
    return body;
}

TransferJob startExport(const API& api, const ExportRange& range, std::string_view timeZone) {
    return api.postReturning<TransferJobEnvelope>("/api/app/export", exportRequestBody(range, timeZone)).job;
}

void deleteExportJob(const API& api, std::string_view id) {
    api.send<OkResponse>(API::makeRequest(jobPath(TransferKind::exportData, id), "DELETE"));
}

DataImportsResponse fetchDataImports(const API& api) {
    return api.send<DataImportsResponse>(API::makeRequest("/api/app/imports", "GET"));
}

void deleteDataImport(const API& api, std::int64_t id) {
    ApiPath path("/api/app/imports");
    path.segment(id);
    api.send<OkResponse>(API::makeRequest(path, "DELETE"));
}

std::string uploadPath(std::string_view name, std::string_view source) {
    // Every byte but letters, digits and "-._~" is escaped, so "&", "=",
    // "+", "?", "#" and spaces stay inside the name.
    const std::string encoded = encodePathSegment(name);
    return "/api/app/import?source=" + encodePathSegment(source) +
           "&name=" + (encoded.empty() ? "export.zip" : encoded);
}

TransferJob uploadImportArchive(const std::filesystem::path& file, std::string_view name, std::string_view source,
                                const TransferProgress& progress) {
    HttpRequest request = API::makeRequest(uploadPath(name, source), "POST");
    request.setHeader("Content-Type", "application/zip");
    request.timeout = kUploadIdle;
    request.bodyFile = file;
    if (progress) request.onSendProgress = progress;
    const HttpResponse response = performRequest(request, transferConfig(kUploadIdle));
    checkTransferResponse(response.status, response.body);
    return decode<TransferJobEnvelope>(response.body).job;
}

std::filesystem::path downloadExportFile(std::string_view jobId, const std::optional<std::string>& suggestedName,
                                         const std::filesystem::path& folder, const TransferProgress& progress) {
    ApiPath path = jobPath(TransferKind::exportData, jobId);
    path.literal("download");
    HttpRequest request = API::makeRequest(path, "GET");
    request.timeout = kDownloadIdle;

    PartFile part(folder);
    int status = 0;
    std::int64_t total = -1;
    std::int64_t done = 0;
    std::optional<std::string> disposition;
    std::string errorBody;
    const auto good = [&] { return status >= 200 && status <= 299; };

    StreamingHandlers handlers;
    handlers.onHead = [&](int answerStatus, const HeaderFields& headers) {
        status = answerStatus;
        if (!good()) return true;
        if (const auto length = headerValue(headers, "Content-Length")) {
            try {
                total = std::stoll(*length);
            } catch (const std::exception&) {
                total = -1;
            }
        }
        if (const auto field = headerValue(headers, "Content-Disposition")) disposition = dispositionFileName(*field);
        part.open();
        return true;
    };
    handlers.onBody = [&](std::string_view bytes) {
        if (!good()) {
            errorBody.append(bytes.substr(0, kLargestErrorBody - std::min(errorBody.size(), kLargestErrorBody)));
            return true;
        }
        part.write(bytes);
        done += std::int64_t(bytes.size());
        if (progress) progress(done, total);
        return true;
    };
    performStreamingRequest(request, transferConfig(kDownloadIdle), handlers);
    checkTransferResponse(status, errorBody);
    return part.keep(exportFileName(suggestedName, disposition, nowMs()));
}

void checkTransferResponse(int status, std::string_view body) {
    if (status >= 200 && status <= 299) return;
    std::optional<OkResponse> parsed;
    try {
        if (body.find_first_not_of(" \t\r\n") != std::string_view::npos) parsed = decode<OkResponse>(body);
    } catch (const std::exception&) {
        parsed.reset();  // a body that does not read carries no server text
    }
    std::string detail = "HTTP " + std::to_string(status);
    if (parsed && parsed->error) detail += "; error: " + *parsed->error;
    if (status == 403 && parsed && parsed->error == "demo") throw APIError::demo(detail);
    if (status == 401 && parsed && parsed->error == "unauthorized") throw APIError::unauthorized(detail);
    throw APIError::http(status, API::errorMessage(parsed), detail);
}

}  // namespace qv
