#include "core/net/TransferNames.h"

#include <chrono>
#include <cstdio>

#include "core/text/Ascii.h"

namespace qv {
namespace {

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

bool isUsableArchiveName(std::string_view name) {
    if (name.size() <= 4 || name.size() > kLongestFileName || !name.ends_with(".zip")) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (const unsigned char c : name)
        if (c == '/' || c == '\\' || isControl(c)) return false;
    return true;
}

std::optional<std::string> safeArchiveBaseName(std::string_view name) {
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string out;
    for (const unsigned char c : name)
        if (!isControl(c)) out += char(c);
    if (!isUsableArchiveName(out)) return std::nullopt;
    return out;
}

std::optional<std::string> dispositionFileName(std::string_view field) {
    std::size_t at = 0;
    while (at < field.size()) {
        const auto end = field.find(';', at);
        std::string_view part = asciiTrimmed(field.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? field.size() : end + 1;
        if (!part.starts_with("filename=")) continue;
        part.remove_prefix(9);
        if (part.size() >= 2 && part.front() == '"' && part.back() == '"') {
            std::string out;
            for (std::size_t i = 1; i + 1 < part.size(); ++i) {
                if (part[i] == '\\' && i + 2 < part.size()) ++i;
                out += part[i];
            }
            return out;
        }
        return std::string(part);
    }
    return std::nullopt;
}

std::string datedExportName(double nowMs) {
    using namespace std::chrono;
    const auto day = floor<days>(sys_time<milliseconds>(milliseconds(std::int64_t(nowMs))));
    const year_month_day date(day);
    char text[40];
    std::snprintf(text, sizeof text, "Quorvel-export-%04d-%02u-%02u.zip", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

std::string exportFileName(const std::optional<std::string>& jobName, const std::optional<std::string>& disposition,
                           double nowMs) {
    if (jobName && isUsableArchiveName(*jobName)) return *jobName;
    if (disposition)
        if (auto name = safeArchiveBaseName(*disposition)) return *name;
    return datedExportName(nowMs);
}

}  // namespace qv
