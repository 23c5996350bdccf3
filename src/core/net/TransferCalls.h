#pragma once
// The import and export jobs: the JSON job calls, the upload of an archive
// from its file and the download of an export into a private folder. Every
// call is blocking (workers only) and throws `APIError`, `TransportError`,
// `DecodeError` or `Cancelled`. No transfer follows a redirect: the session
// cookie goes to the server's own address only, and a 3xx answer fails.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Transfer.h"

namespace qv {

class API;
struct HttpResponse;

enum class TransferKind { importData, exportData };

// The client for the JSON job calls: the main session's limits, no redirects.
API transferAPI();

// GET the job of that kind; the id is sent as one escaped path segment.
TransferJob fetchTransferJob(const API& api, TransferKind kind, std::string_view id);
TransferJob commitImportJob(const API& api, std::string_view id);
void deleteImportJob(const API& api, std::string_view id);
// `timeZone`: the IANA zone the server dates the archive's days in.
TransferJob startExport(const API& api, const ExportRange& range, std::string_view timeZone);
void deleteExportJob(const API& api, std::string_view id);
DataImportsResponse fetchDataImports(const API& api);
void deleteDataImport(const API& api, std::int64_t id);

// The export start's body: "from" and "to" as whole milliseconds when
// present, then "tz", in that order.
Json exportRequestBody(const ExportRange& range, std::string_view timeZone);

// Bytes done and bytes in all (-1 while the total is not known), called on
// the transferring thread.
using TransferProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// Streams the archive at `file` to the server as an import of that source
// ("auto", "tessie" or "quorvel") and returns the job it created. `name` is
// the file's name as the member knows it. Idle limit 600 s.
TransferJob uploadImportArchive(const std::filesystem::path& file, std::string_view name, std::string_view source,
                                const TransferProgress& progress);
// The upload's server path: the name escaped so that it cannot start another
// query item ("export.zip" when it is empty).
std::string uploadPath(std::string_view name, std::string_view source);

// Downloads a finished export into `folder` (made 0700 when the first bytes
// of a good answer arrive; absent before) and returns the stored file. The
// file's name follows `exportFileName`. Idle limit 120 s; a cancel stops it
// at once and leaves no partial file.
std::filesystem::path downloadExportFile(std::string_view jobId, const std::optional<std::string>& suggestedName,
                                         const std::filesystem::path& folder, const TransferProgress& progress);

// A non-2xx answer of a transfer as the error the member reads; returns for a 2xx.
void checkTransferResponse(int status, std::string_view body);

}  // namespace qv
