#include "app/data/DataSheetTexts.h"

#include "core/text/DateText.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::pages {

std::optional<std::string> readingTimeText(double ms, const FormatContext& context) {
    return formatDateSkeleton(ms, "yMMMEdjms", context);
}

std::string rawSnapshotTitle(std::optional<double> snapshotMs, const FormatContext& context) {
    std::string title = "Vehicle data";
    if (!snapshotMs) return title;
    if (const auto when = formatDateSkeleton(*snapshotMs, "MMMdjm", context)) title += " \u00b7 " + *when;
    return title;
}

std::string sheetFigureText(double value, std::optional<int> fractionDigits, const std::string& unit,
                            const FormatContext& context) {
    std::string text = withTrueMinus(formatNumber(value, fractionDigits, context));
    if (!unit.empty()) text += " " + unit;
    return text;
}

}  // namespace qv::app::pages
