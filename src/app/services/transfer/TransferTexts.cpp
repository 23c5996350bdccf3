#include "app/services/transfer/TransferTexts.h"

#include <vector>

#include "core/text/CountText.h"
#include "core/text/Format.h"
#include "core/text/TransferText.h"

namespace qv::app::transfer {
namespace {

constexpr const char* kDot = " \u00B7 ";
constexpr const char* kDash = " \u2013 ";

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

}  // namespace

std::string rangeSummary(const ExportRange& range, const FormatContext& context) {
    if (!range.from && !range.to) return "All history";
    if (!range.from) return "Until " + formatMediumDate(range.to, context);
    if (!range.to) return formatMediumDate(range.from, context) + kDash + "now";
    return formatMediumDate(range.from, context) + kDash + formatMediumDate(range.to, context);
}

std::optional<std::string> duplicatesSummary(const std::optional<ImportDuplicates>& duplicates,
                                             const FormatContext& context) {
    if (!duplicates) return std::nullopt;
    std::vector<std::string> parts;
    const std::pair<const std::optional<std::int64_t>*, const char*> counts[] = {
        {&duplicates->drives, " drives"},
        {&duplicates->charges, " charges"},
        {&duplicates->events, " alerts"},
        {&duplicates->readings, " readings"},
    };
    for (const auto& [count, word] : counts)
        if (*count && **count > 0) parts.push_back(formatCompactCount(**count, context) + word);
    if (parts.empty()) return std::nullopt;
    return joined(parts, kDot);
}

std::string tooLargeText(std::int64_t size, std::int64_t limit, const FormatContext& context) {
    return "That file is " + formatMegabytes(size, context) + "; the most an import takes is " +
           formatMegabytes(limit, context) + ".";
}

std::string importCarName(const DataImport& entry, const std::optional<std::string>& listedName) {
    const auto named = [&](const std::optional<std::string>& name) {
        return name && !name->empty() && *name != entry.vin;
    };
    if (named(entry.name)) return *entry.name;
    if (named(listedName)) return *listedName;
    return entry.vin;
}

std::string importRowTitle(const DataImport& entry, const std::optional<std::string>& listedName) {
    const std::string word = entry.source == "quorvel" ? "Quorvel export" : "Tessie";
    return word + kDot + importCarName(entry, listedName);
}

std::optional<std::string> importRowPeriod(const DataImport& entry, const FormatContext& context) {
    if (!entry.range_from || !entry.range_to) return std::nullopt;
    return formatMediumDate(entry.range_from, context) + kDash + formatMediumDate(entry.range_to, context);
}

std::string importRowCounts(const DataImport& entry, const FormatContext& context) {
    std::vector<std::string> parts;
    if (entry.drives) parts.push_back(formatCount(double(*entry.drives), "drive", "drives", context));
    if (entry.charges) parts.push_back(formatCount(double(*entry.charges), "charge", "charges", context));
    if (entry.created_at) parts.push_back("imported " + formatMediumDate(entry.created_at, context));
    return joined(parts, kDot);
}

std::string removalTitle(const std::optional<DataImport>& entry, const std::optional<std::string>& listedName) {
    if (!entry) return "Remove import?";
    return "Remove the import of " + importCarName(*entry, listedName) + "?";
}

}  // namespace qv::app::transfer
