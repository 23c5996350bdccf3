#include "app/services/transfer/ImportCarTexts.h"

#include <limits>

#include "app/services/transfer/TransferTexts.h"
#include "core/text/Format.h"
#include "core/text/TransferText.h"

namespace qv::app::transfer {
namespace {

constexpr const char* kSeparator = " \u00B7 ";

std::int64_t addClamped(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

std::string grouped(std::int64_t value, const FormatContext& context) {
    return formatGroupedInteger(double(value), context);
}

}  // namespace

bool comparedCar(const ImportPreviewCar& car) { return car.source == "quorvel" || car.duplicates.has_value(); }

bool nothingNewForCar(const ImportPreviewCar& car) {
    std::int64_t sum = 0;
    for (const std::int64_t count : {car.drives, car.charges, car.readings, car.events.value_or(0)})
        sum = addClamped(sum, count);
    return sum == 0;
}

std::string carTitle(const ImportPreviewCar& car) { return car.name.value_or("Your car"); }

std::optional<std::string> carPeriod(const ImportPreviewCar& car, const FormatContext& context) {
    if (!car.from || !car.to) return std::nullopt;
    return formatMediumDate(car.from, context) + " \u2013 " + formatMediumDate(car.to, context);
}

std::optional<std::string> samplesLine(const ImportPreviewCar& car, const FormatContext& context) {
    if (!car.samples) return std::nullopt;
    return grouped(*car.samples, context) + (comparedCar(car) ? " rows" : " samples") + " in the export";
}

std::string energyText(double kwh, const FormatContext& context) {
    if (kwh >= 1000) return formatNumber(kwh / 1000, 2, context) + " MWh";
    return formatNumber(kwh, 0, context) + " kWh";
}

std::vector<TransferStat> carStats(const ImportPreviewCar& car, const DistanceText& distance,
                                   const FormatContext& context) {
    const bool compared = comparedCar(car);
    std::vector<TransferStat> stats;
    stats.push_back({compared ? "New drives" : "Drives", grouped(car.drives, context), std::nullopt, "car.fill"});
    if (car.distance_mi && *car.distance_mi > 0 && distance)
        stats.push_back({"Distance", distance(*car.distance_mi), std::nullopt, "road.lanes"});
    std::optional<std::string> fast;
    if (car.fast_charges && *car.fast_charges >= 1) fast = grouped(*car.fast_charges, context) + " fast charging";
    stats.push_back({compared ? "New charges" : "Charges", grouped(car.charges, context), fast, "bolt.fill"});
    if (car.kwh && *car.kwh > 0)
        stats.push_back({"Energy charged", energyText(*car.kwh, context), std::nullopt, "bolt.batteryblock.fill"});
    std::optional<std::string> readingsNote;
    if (car.readings >= 1 && car.readings_from) {
        readingsNote = "From " + formatMediumDate(car.readings_from, context) + " \u2014 your server keeps " +
                       (car.retention_days ? std::to_string(*car.retention_days) : "a limited number of") + " days";
    }
    stats.push_back(
        {compared ? "New readings" : "Readings", grouped(car.readings, context), readingsNote, "waveform.path.ecg"});
    if (car.events && *car.events >= 1)
        stats.push_back({"New alerts", grouped(*car.events, context), std::nullopt, "exclamationmark.triangle.fill"});
    std::erase_if(stats, [](const TransferStat& stat) { return stat.text.empty() || stat.text == "\u2014"; });
    return stats;
}

std::vector<TransferNoteText> carNotes(const ImportPreviewCar& car, const FormatContext& context) {
    std::vector<TransferNoteText> notes;
    const auto skipped = [&](std::optional<std::int64_t> ImportSkipped::*field) -> std::int64_t {
        return car.skipped ? ((*car.skipped).*field).value_or(0) : 0;
    };
    if (car.native_start) {
        const std::int64_t before =
            addClamped(skipped(&ImportSkipped::drives_after_start), skipped(&ImportSkipped::charges_after_start));
        const std::string date = formatMediumDate(car.native_start, context);
        notes.push_back({"clock.arrow.circlepath",
                         before >= 1 ? grouped(before, context) + " drives and charges from " + date +
                                           " on are already in Quorvel \u2014 left as they are."
                                     : "Stops at " + date + ", where Quorvel's own history for this car begins."});
    }
    if (const auto overlap = skipped(&ImportSkipped::charges_overlap); overlap >= 1)
        notes.push_back({"creditcard", grouped(overlap, context) +
                                           " charges Tesla already billed are left out, so none is counted twice."});
    if (const auto old = skipped(&ImportSkipped::readings_old); old >= 1) {
        std::string text = grouped(old, context) + " readings are older than your server keeps";
        if (car.retention_days) text += " (" + std::to_string(*car.retention_days) + " days)";
        notes.push_back({"archivebox", text + ", and are left out. Drives and charges are always kept."});
    }
    if (const auto open = skipped(&ImportSkipped::open_drives); open >= 1) {
        notes.push_back({"road.lanes", grouped(open, context) + (open == 1 ? " drive was" : " drives were") +
                                           " still under way when the export was made, and " +
                                           (open == 1 ? "is" : "are") + " left out."});
    }
    if (car.replaces && !car.replaces->empty()) {
        std::string text = "Replaces the earlier import";
        for (const auto& earlier : *car.replaces) {
            if (!earlier.created_at) continue;
            text += " from " + formatMediumDate(earlier.created_at, context);
            break;
        }
        notes.push_back({"arrow.triangle.2.circlepath", text + " of this stretch."});
    }
    return notes;
}

std::vector<TransferStat> importedStats(const std::optional<TransferResult>& result, const DistanceText& distance,
                                        const FormatContext& context) {
    std::int64_t drives = 0, charges = 0, readings = 0, events = 0;
    double miles = 0, kwh = 0;
    if (result && result->cars) {
        for (const auto& car : *result->cars) {
            drives = addClamped(drives, car.drives.value_or(0));
            charges = addClamped(charges, car.charges.value_or(0));
            readings = addClamped(readings, car.readings.value_or(0));
            events = addClamped(events, car.events.value_or(0));
            miles += car.distance_mi.value_or(0);
            kwh += car.kwh.value_or(0);
        }
    }
    std::vector<TransferStat> stats;
    stats.push_back({"Drives", grouped(drives, context), std::nullopt, "car.fill"});
    if (miles > 0 && distance) stats.push_back({"Distance", distance(miles), std::nullopt, "road.lanes"});
    stats.push_back({"Charges", grouped(charges, context), std::nullopt, "bolt.fill"});
    if (kwh > 0) stats.push_back({"Energy", energyText(kwh, context), std::nullopt, "bolt.batteryblock.fill"});
    if (readings > 0) stats.push_back({"Readings", grouped(readings, context), std::nullopt, "waveform.path.ecg"});
    if (events > 0)
        stats.push_back({"Alerts", grouped(events, context), std::nullopt, "exclamationmark.triangle.fill"});
    std::erase_if(stats, [](const TransferStat& stat) { return stat.text.empty() || stat.text == "\u2014"; });
    return stats;
}

std::string exportedCarCounts(const TransferResultCar& car, const FormatContext& context) {
    std::string out;
    const auto add = [&](const std::string& part) {
        if (!out.empty()) out += kSeparator;
        out += part;
    };
    if (car.drives) add(grouped(*car.drives, context) + " drives");
    if (car.charges.value_or(0) >= 1) add(grouped(*car.charges, context) + " charges");
    if (car.events.value_or(0) >= 1) add(grouped(*car.events, context) + " events");
    if (car.readings.value_or(0) >= 1) add(grouped(*car.readings, context) + " readings");
    return out;
}

}  // namespace qv::app::transfer
