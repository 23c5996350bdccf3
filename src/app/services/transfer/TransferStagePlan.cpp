#include "app/services/transfer/TransferStagePlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/services/transfer/TransferTexts.h"
#include "core/text/Format.h"
#include "core/text/TransferText.h"

namespace qv::app::transfer {
namespace {

using Step = TransferFlow::Step;

std::string phaseOf(const TransferFlow& flow) {
    return flow.job() && flow.job()->phase ? *flow.job()->phase : std::string();
}

std::optional<std::string> byteLine(const TransferFlow& flow, const FormatContext& context) {
    if (flow.bytesTotal() <= 0) return std::nullopt;
    return formatMegabytes(flow.bytesDone(), context) + " of " + formatMegabytes(flow.bytesTotal(), context);
}

std::string count(std::int64_t value, const FormatContext& context) {
    return formatGroupedInteger(double(value), context);
}

std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// The refusals of a file the server received but could not take as an export.
bool refusedWhatItRead(const std::optional<std::string>& code) {
    return code == "unknown_format" || code == "bad_export" || code == "wrong_source";
}

StagePlan exportPlan(const TransferFlow& flow, const CarNames& names, int carCount, const FormatContext& context) {
    std::optional<std::string> car;
    if (flow.job() && flow.job()->car && carCount >= 2) car = names ? names(*flow.job()->car) : std::nullopt;
    if (flow.job() && flow.job()->car && carCount >= 2 && !car) car = *flow.job()->car;
    StagePlan plan;
    plan.stages = {
        {"account", "Your account", "Settings, places and automations"},
        {"drives", "Drives", car},
        {"charges", "Charges", car},
        {"events", "Alerts and events", car},
        {"readings", "Every reading", car ? *car + " \u00B7 oldest first" : "Oldest first, one line per reading"},
        {"packing", "Packing the zip", std::nullopt},
        {"download", "Downloading", byteLine(flow, context)},
    };
    if (flow.step() == Step::downloading) {
        plan.current = 6;
        return plan;
    }
    const std::string phase = phaseOf(flow);
    const std::pair<const char*, int> phases[] = {{"preparing", 0}, {"account", 0},  {"drives", 1},  {"charges", 2},
                                                  {"events", 3},    {"readings", 4}, {"packing", 5}, {"done", 6}};
    for (const auto& [name, index] : phases)
        if (phase == name) plan.current = index;
    return plan;
}

StagePlan analysisPlan(const TransferFlow& flow, const FormatContext& context) {
    const ImportSource source = flow.resolvedSource();
    StagePlan plan;
    plan.stages.push_back({"upload", "Uploading", byteLine(flow, context)});
    switch (source) {
        case ImportSource::quorvel:
            plan.stages.push_back({"read", "Reading the export", "Drives, charges, alerts and readings"});
            plan.stages.push_back({"find", "Checking what's already here", "Anything Quorvel already has is left out"});
            break;
        case ImportSource::tessie:
            plan.stages.push_back({"read", "Reading the export", "Driving, charging, climate and battery samples"});
            plan.stages.push_back({"find", "Finding drives and charges", "The same rules Quorvel uses live"});
            break;
        case ImportSource::autoDetect:
            plan.stages.push_back({"read", "Reading the export", "Tessie or Quorvel \u2014 the zip says which"});
            plan.stages.push_back({"find", "Working out what's new", std::nullopt});
            break;
    }
    plan.stages.push_back({"review", "Ready to review", std::nullopt});
    plan.current = analysisStage(flow);
    return plan;
}

StagePlan writingPlan(const TransferFlow& flow, const FormatContext& context) {
    std::int64_t drives = 0, charges = 0, alerts = 0, readings = 0;
    if (flow.job() && flow.job()->preview) {
        for (const auto& car : flow.job()->preview->cars) {
            drives = saturatingSum(drives, car.drives);
            charges = saturatingSum(charges, car.charges);
            alerts = saturatingSum(alerts, car.events.value_or(0));
            readings = saturatingSum(readings, car.readings);
        }
    }
    const double total = double(drives) + double(charges) + double(alerts) + double(readings);
    const double progress = flow.job() && flow.job()->progress ? *flow.job()->progress : 0;
    double written = progress * total - (double(drives) + double(charges) + double(alerts));
    if (std::isnan(written)) written = 0;
    written = std::clamp(written, 0.0, double(std::max<std::int64_t>(readings, 0)));

    StagePlan plan;
    plan.stages.push_back(
        {"drives", "Saving drives",
         drives > 0 ? std::optional(count(drives, context) + " drives with their figures") : std::nullopt});
    const char* how = flow.resolvedSource() == ImportSource::quorvel ? "with their costs" : "priced with your rates";
    plan.stages.push_back({"charges", "Saving charges",
                           charges > 0 ? std::optional(count(charges, context) + " sessions, " + how) : std::nullopt});
    if (alerts > 0) plan.stages.push_back({"events", "Saving alerts", count(alerts, context) + " alerts and events"});
    plan.stages.push_back({"readings", "Saving readings",
                           readings > 0 ? std::optional(count(std::int64_t(std::trunc(written)), context) + " of " +
                                                        count(readings, context))
                                        : std::nullopt});
    plan.stages.push_back({"done", "Done", std::nullopt});

    const std::string phase = phaseOf(flow);
    if (phase == "done") {
        plan.current = int(plan.stages.size());
    } else if (phase == "charges" || phase == "events" || phase == "readings") {
        const auto found = std::find_if(plan.stages.begin(), plan.stages.end(),
                                        [&](const TransferStage& stage) { return stage.id == phase; });
        plan.current = found == plan.stages.end() ? 0 : int(found - plan.stages.begin());
    }
    return plan;
}

}  // namespace

int analysisStage(const TransferFlow& flow) {
    // The server took the whole file and refused what it read: reading the
    // export failed, not the upload.
    if (flow.step() == Step::failed && refusedWhatItRead(flow.failureCode())) return 1;
    if (flow.step() == Step::uploading || !flow.job()) return 0;
    const std::string phase = phaseOf(flow);
    if (phase == "timeline") return 2;
    if (phase == "ready") return 4;
    return 1;
}

StagePlan stagePlan(const TransferFlow& flow, const CarNames& names, int carCount, const FormatContext& context) {
    if (flow.kind() == TransferFlow::Kind::exportData) return exportPlan(flow, names, carCount, context);
    return flow.committed() ? writingPlan(flow, context) : analysisPlan(flow, context);
}

Heading progressHeading(const TransferFlow& flow) {
    const ImportSource source = flow.resolvedSource();
    if (flow.kind() == TransferFlow::Kind::importData) {
        switch (flow.step()) {
            case Step::uploading:
                return {"Step 1 of 2 \u00B7 Check", "Sending the export"};
            case Step::analyzing:
                return {"Step 1 of 2 \u00B7 Check", source == ImportSource::tessie    ? "Reading your Tessie data"
                                                    : source == ImportSource::quorvel ? "Reading your Quorvel export"
                                                                                      : "Reading the export"};
            case Step::writing:
                return {"Step 2 of 2 \u00B7 Import",
                        source == ImportSource::quorvel ? "Restoring it into Quorvel" : "Adding it to Quorvel"};
            case Step::failed: {
                const std::string code = flow.failureCode().value_or("");
                if (code == "wrong_source") return {"Import", "That's a different kind of export"};
                if (code == "unknown_format") return {"Import", "Quorvel doesn't recognise this zip"};
                if (code == "bad_export") return {"Import", "This export is damaged"};
                return {"Import", "That didn't work"};
            }
            default:
                break;
        }
    } else {
        if (flow.step() == Step::downloading) return {"Export", "Downloading your zip"};
        if (flow.step() == Step::failed) return {"Export", "That didn't work"};
    }
    return {"Export", "Gathering everything"};
}

std::string sheetTitle(const TransferFlow& flow) {
    if (flow.kind() == TransferFlow::Kind::exportData) return "Export all data";
    switch (flow.resolvedSource()) {
        case ImportSource::tessie:
            return "Import from Tessie";
        case ImportSource::quorvel:
            return "Import a Quorvel export";
        case ImportSource::autoDetect:
            break;
    }
    return "Import data";
}

std::string exportRangeText(const TransferFlow& flow, const FormatContext& context) {
    const auto& job = flow.job();
    if (job && job->result && job->result->range) return rangeSummary(*job->result->range, context);
    if (job && job->range) return rangeSummary(*job->range, context);
    return rangeSummary(flow.range(), context);
}

bool nothingNew(const TransferFlow& flow) {
    return flow.step() == Step::review && flow.job() && flow.job()->preview && flow.job()->preview->nothingToImport();
}

ToolbarItems toolbarItems(const TransferFlow& flow) {
    const Step step = flow.step();
    const bool finished = step == Step::imported || step == Step::exported || step == Step::failed;
    const bool quiet = nothingNew(flow);
    return {!finished && step != Step::writing && !quiet, finished || quiet};
}

FailureOffer failureOffer(const TransferFlow& flow) {
    if (flow.kind() == TransferFlow::Kind::exportData) return FailureOffer::tryAgain;
    if (flow.failureCode() == "wrong_source" && flow.canRetry()) return FailureOffer::otherSource;
    if (flow.canCommitAgain()) return FailureOffer::commitAgain;
    return FailureOffer::chooseAnotherFile;
}

ImportSource otherSource(ImportSource chosen) {
    return chosen == ImportSource::tessie ? ImportSource::quorvel : ImportSource::tessie;
}

}  // namespace qv::app::transfer
