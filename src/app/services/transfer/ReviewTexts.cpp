#include "app/services/transfer/ReviewTexts.h"

#include "app/services/transfer/TransferTexts.h"
#include "core/text/Format.h"
#include "core/text/TransferText.h"

namespace qv::app::transfer {
namespace {

std::int64_t reviewSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

}  // namespace

bool quorvelArchive(const std::optional<ImportPreview>& preview) { return preview && preview->source == "quorvel"; }

bool showsAlreadyHere(const std::optional<ImportPreview>& preview) { return preview && preview->nothingToImport(); }

std::string sourceLabel(const std::optional<ImportPreview>& preview, const FormatContext& context) {
    if (!quorvelArchive(preview)) return "From Tessie";
    if (!preview->exported_at) return "From a Quorvel export";
    return "From a Quorvel export of " + formatMediumDate(*preview->exported_at, context);
}

std::string importButtonTitle(const std::optional<ImportPreview>& preview, const FormatContext& context) {
    std::int64_t drives = 0, charges = 0, readings = 0, alerts = 0;
    if (preview) {
        for (const auto& car : preview->cars) {
            drives = reviewSum(drives, car.drives);
            charges = reviewSum(charges, car.charges);
            readings = reviewSum(readings, car.readings);
            alerts = reviewSum(alerts, car.events.value_or(0));
        }
    }
    const auto count = [&](std::int64_t value) { return formatGroupedInteger(double(value), context); };
    if (drives >= 1 || charges >= 1) return "Import " + count(drives) + " drives & " + count(charges) + " charges";
    if (readings >= 1) return "Import " + count(readings) + " readings";
    return "Import " + count(alerts) + " alerts";
}

std::optional<std::string> notYoursText(const std::optional<ImportPreview>& preview) {
    if (!preview || !preview->not_yours || preview->not_yours->empty()) return std::nullopt;
    std::string text = "Left out \u2014 not a car you can import into here: ";
    for (std::size_t i = 0; i < preview->not_yours->size(); ++i) {
        if (i > 0) text += ", ";
        text += (*preview->not_yours)[i];
    }
    return text + ".";
}

std::string alreadyHereLine(const ImportPreviewCar& car, const FormatContext& context) {
    return car.name.value_or(car.vin) + ": " +
           duplicatesSummary(car.duplicates, context).value_or("nothing in the export");
}

std::string reviewExplanation(const std::optional<ImportPreview>& preview) {
    if (quorvelArchive(preview))
        return "Nothing has been written yet. Anything Quorvel already has is left out, so importing the same export "
               "twice can't double anything up.";
    return "Nothing has been written yet. Quorvel's own history always wins where the two overlap, and importing "
           "this export again later replaces it \u2014 nothing is counted twice.";
}

}  // namespace qv::app::transfer
