// The stage lists of a run and the stage under way, from the flow as it
// stands: the export by phase and download, the analysis by source and
// phase, the writing plan's totals and readings written; the headings,
// toolbar and failure offers of the sheet that read the same flow.

#include <gtest/gtest.h>

#include "app/services/transfer/TransferStagePlan.h"

namespace qv::app::test {
namespace transfer_stage_plan_test {

using transfer::ImportSource;
using transfer::StagePlan;
using transfer::TransferFlow;
using Step = TransferFlow::Step;
using Kind = TransferFlow::Kind;

const FormatContext kUS{"en_US", "UTC", std::nullopt};

TransferJob jobAt(const std::string& phase) {
    TransferJob job;
    job.id = "j1";
    job.status = "running";
    job.phase = phase;
    return job;
}

ImportPreviewCar carWith(std::int64_t drives, std::int64_t charges, std::optional<std::int64_t> alerts,
                         std::int64_t readings) {
    ImportPreviewCar car;
    car.vin = "VIN1";
    car.drives = drives;
    car.charges = charges;
    car.events = alerts;
    car.readings = readings;
    return car;
}

struct Run {
    std::unique_ptr<TransferFlow> flow;
    StagePlan plan(int carCount = 1) const {
        const transfer::CarNames names = [](const std::string& vin) -> std::optional<std::string> {
            if (vin == "NOVA") return std::string("Nova");
            return std::nullopt;
        };
        return transfer::stagePlan(*flow, names, carCount, kUS);
    }
    std::vector<std::string> ids(int carCount = 1) const {
        std::vector<std::string> out;
        for (const auto& stage : plan(carCount).stages) out.push_back(stage.id);
        return out;
    }
    std::optional<std::string> caption(const std::string& id, int carCount = 1) const {
        for (const auto& stage : plan(carCount).stages)
            if (stage.id == id) return stage.caption;
        ADD_FAILURE() << "no stage " << id;
        return std::nullopt;
    }
};

Run standing(Kind kind, const TransferFlow::Standing& standing) {
    Run run{std::make_unique<TransferFlow>(kind, standing.step)};
    run.flow->standAt(standing);
    return run;
}

TEST(TransferStagePlanTest, TheExportPlanFollowsThePhaseAndTheDownload) {
    struct Case {
        Step step;
        std::optional<std::string> phase;
        int current;
    };
    const Case cases[] = {
        {Step::exporting, std::nullopt, 0}, {Step::exporting, "preparing", 0}, {Step::exporting, "account", 0},
        {Step::exporting, "drives", 1},     {Step::exporting, "charges", 2},   {Step::exporting, "events", 3},
        {Step::exporting, "readings", 4},   {Step::exporting, "packing", 5},   {Step::exporting, "done", 6},
        {Step::exporting, "unheard", 0},    {Step::downloading, "packing", 6},  // downloading wins over the phase
        {Step::failed, "done", 6},                                              // a failed download marks "Downloading"
    };
    for (const auto& c : cases) {
        TransferFlow::Standing at;
        at.step = c.step;
        if (c.phase) at.job = jobAt(*c.phase);
        const auto run = standing(Kind::exportData, at);
        EXPECT_EQ(run.plan().current, c.current) << c.phase.value_or("(none)") << " at step " << int(c.step);
        EXPECT_EQ(run.ids(), (std::vector<std::string>{"account", "drives", "charges", "events", "readings", "packing",
                                                       "download"}));
    }
}

TEST(TransferStagePlanTest, ExportCaptionsNameTheCarOnlyInAnAccountWithSeveralCars) {
    struct Case {
        std::optional<std::string> car;
        int carCount;
        std::optional<std::string> drives;
        std::string readings;
    };
    const Case cases[] = {
        {"NOVA", 2, "Nova", "Nova \u00B7 oldest first"},
        {"UNKNOWNVIN", 3, "UNKNOWNVIN", "UNKNOWNVIN \u00B7 oldest first"},
        {"NOVA", 1, std::nullopt, "Oldest first, one line per reading"},
        {std::nullopt, 2, std::nullopt, "Oldest first, one line per reading"},
    };
    for (const auto& c : cases) {
        TransferFlow::Standing at;
        at.step = Step::exporting;
        at.job = jobAt("drives");
        at.job->car = c.car;
        const auto run = standing(Kind::exportData, at);
        EXPECT_EQ(run.caption("drives", c.carCount), c.drives) << c.car.value_or("-") << " of " << c.carCount;
        EXPECT_EQ(run.caption("readings", c.carCount), c.readings);
        EXPECT_EQ(run.caption("account", c.carCount), "Settings, places and automations");
    }
}

TEST(TransferStagePlanTest, TheAnalysisPlanFollowsTheSourceTheUploadAndThePhase) {
    struct Case {
        Step step;
        ImportSource source;
        std::optional<std::string> phase;
        std::int64_t done, total;
        int current;
        std::string find;
        std::optional<std::string> upload;
        std::optional<std::string> failure = std::nullopt;
    };
    const Case cases[] = {
        {Step::uploading, ImportSource::autoDetect, std::nullopt, 0, 0, 0, "Working out what's new", std::nullopt},
        {Step::uploading, ImportSource::tessie, std::nullopt, 3'400'000, 48'000'000, 0, "Finding drives and charges",
         "3.4 MB of 48 MB"},
        {Step::analyzing, ImportSource::quorvel, "reading", 1, 1, 1, "Checking what's already here", "0 MB of 0 MB"},
        {Step::analyzing, ImportSource::tessie, "timeline", 0, 0, 2, "Finding drives and charges", std::nullopt},
        {Step::analyzing, ImportSource::tessie, "ready", 0, 0, 4, "Finding drives and charges", std::nullopt},
        // The upload failed before any job: the failed mark lands on "Uploading".
        {Step::failed, ImportSource::tessie, std::nullopt, 10, 20, 0, "Finding drives and charges", "0 MB of 0 MB"},
        // The whole file went and the server refused what it read: the mark lands on "Reading the export".
        {Step::failed, ImportSource::autoDetect, std::nullopt, 20, 20, 1, "Working out what's new", "0 MB of 0 MB",
         "unknown_format"},
        {Step::failed, ImportSource::quorvel, std::nullopt, 20, 20, 1, "Checking what's already here", "0 MB of 0 MB",
         "bad_export"},
        {Step::failed, ImportSource::tessie, "reading", 20, 20, 1, "Finding drives and charges", "0 MB of 0 MB",
         "wrong_source"},
    };
    for (const auto& c : cases) {
        TransferFlow::Standing at;
        at.step = c.step;
        at.source = c.source;
        at.bytesDone = c.done;
        at.bytesTotal = c.total;
        at.failureCode = c.failure;
        if (c.phase) at.job = jobAt(*c.phase);
        const auto run = standing(Kind::importData, at);
        const auto plan = run.plan();
        SCOPED_TRACE(c.find + " " + c.phase.value_or("(no job)") + " " + c.failure.value_or(""));
        EXPECT_EQ(plan.current, c.current);
        ASSERT_EQ(run.ids(), (std::vector<std::string>{"upload", "read", "find", "review"}));
        EXPECT_EQ(plan.stages[2].title, c.find);
        if (c.total >= 1'000'000) {
            EXPECT_EQ(plan.stages[0].caption, c.upload);
        }
        if (c.total == 0) {
            EXPECT_EQ(plan.stages[0].caption, std::nullopt);
        }
    }
}

TEST(TransferStagePlanTest, TheWritingPlanCountsWhatIsWrittenAndSkipsAlertsWhenThereAreNone) {
    struct Case {
        std::vector<ImportPreviewCar> cars;
        std::string phase;
        std::optional<double> progress;
        ImportSource source;
        std::vector<std::string> ids;
        int current;
        std::optional<std::string> readings;
        std::optional<std::string> charges;
    };
    const std::vector<std::string> withAlerts{"drives", "charges", "events", "readings", "done"};
    const std::vector<std::string> withoutAlerts{"drives", "charges", "readings", "done"};
    const Case cases[] = {
        {{carWith(100, 150, 50, 700)},
         "readings",
         0.5,
         ImportSource::tessie,
         withAlerts,
         3,
         "200 of 700",
         "150 sessions, priced with your rates"},
        {{carWith(100, 150, 50, 700)},
         "readings",
         0.2,
         ImportSource::quorvel,
         withAlerts,
         3,
         "0 of 700",
         "150 sessions, with their costs"},
        {{carWith(100, 150, 50, 700)},
         "done",
         1.0,
         ImportSource::tessie,
         withAlerts,
         5,
         "700 of 700",
         "150 sessions, priced with your rates"},
        {{carWith(1'000, 0, std::nullopt, 0)},
         "events",
         std::nullopt,
         ImportSource::tessie,
         withoutAlerts,
         0,
         std::nullopt,
         std::nullopt},
        {{carWith(2, 3, 0, 9), carWith(1, 0, std::nullopt, 1)},
         "charges",
         0.0,
         ImportSource::tessie,
         withoutAlerts,
         1,
         "0 of 10",
         "3 sessions, priced with your rates"},
        {{}, "preparing", std::nullopt, ImportSource::tessie, withoutAlerts, 0, std::nullopt, std::nullopt},
        {{carWith(0, 0, 0, 12'345)},
         "readings",
         1.0,
         ImportSource::tessie,
         withoutAlerts,
         2,
         "12,345 of 12,345",
         std::nullopt},
    };
    for (const auto& c : cases) {
        TransferFlow::Standing at;
        at.step = Step::writing;
        at.committed = true;
        at.source = c.source;
        at.job = jobAt(c.phase);
        at.job->progress = c.progress;
        at.job->preview = ImportPreview{};
        at.job->preview->cars = c.cars;
        const auto run = standing(Kind::importData, at);
        SCOPED_TRACE(c.phase + " " + c.readings.value_or("-"));
        EXPECT_EQ(run.ids(), c.ids);
        EXPECT_EQ(run.plan().current, c.current);
        EXPECT_EQ(run.caption("readings"), c.readings);
        EXPECT_EQ(run.caption("charges"), c.charges);
    }
    TransferFlow::Standing grouped;
    grouped.step = Step::writing;
    grouped.committed = true;
    grouped.job = jobAt("drives");
    grouped.job->preview = ImportPreview{};
    grouped.job->preview->cars = {carWith(1'000, 0, std::nullopt, 0)};
    EXPECT_EQ(standing(Kind::importData, grouped).caption("drives"), "1,000 drives with their figures");
}

TEST(TransferStagePlanTest, HeadingsTitlesToolbarAndFailureOffersFollowTheStep) {
    struct Case {
        Kind kind;
        Step step;
        ImportSource source;
        std::optional<std::string> code;
        bool nothingNew;
        bool copy;
        std::string kicker, title, window;
        bool cancel, done;
        transfer::FailureOffer offer;
    };
    using Offer = transfer::FailureOffer;
    const Case cases[] = {
        {Kind::importData,
         Step::uploading,
         ImportSource::autoDetect,
         {},
         false,
         false,
         "Step 1 of 2 \u00B7 Check",
         "Sending the export",
         "Import data",
         true,
         false,
         Offer::chooseAnotherFile},
        {Kind::importData,
         Step::analyzing,
         ImportSource::tessie,
         {},
         false,
         false,
         "Step 1 of 2 \u00B7 Check",
         "Reading your Tessie data",
         "Import from Tessie",
         true,
         false,
         Offer::chooseAnotherFile},
        {Kind::importData,
         Step::analyzing,
         ImportSource::quorvel,
         {},
         false,
         false,
         "Step 1 of 2 \u00B7 Check",
         "Reading your Quorvel export",
         "Import a Quorvel export",
         true,
         false,
         Offer::chooseAnotherFile},
        {Kind::importData,
         Step::review,
         ImportSource::tessie,
         {},
         false,
         false,
         "Export",
         "Gathering everything",
         "Import from Tessie",
         true,
         false,
         Offer::chooseAnotherFile},
        {Kind::importData,
         Step::review,
         ImportSource::tessie,
         {},
         true,
         false,
         "Export",
         "Gathering everything",
         "Import from Tessie",
         false,
         true,
         Offer::chooseAnotherFile},
        {Kind::importData,
         Step::writing,
         ImportSource::quorvel,
         {},
         false,
         false,
         "Step 2 of 2 \u00B7 Import",
         "Restoring it into Quorvel",
         "Import a Quorvel export",
         false,
         false,
         Offer::chooseAnotherFile},
        {Kind::importData,
         Step::writing,
         ImportSource::autoDetect,
         {},
         false,
         false,
         "Step 2 of 2 \u00B7 Import",
         "Adding it to Quorvel",
         "Import data",
         false,
         false,
         Offer::chooseAnotherFile},
        {Kind::importData,
         Step::imported,
         ImportSource::tessie,
         {},
         false,
         false,
         "Export",
         "Gathering everything",
         "Import from Tessie",
         false,
         true,
         Offer::chooseAnotherFile},
        {Kind::importData, Step::failed, ImportSource::tessie, "wrong_source", false, true, "Import",
         "That's a different kind of export", "Import from Tessie", false, true, Offer::otherSource},
        {Kind::importData, Step::failed, ImportSource::tessie, "wrong_source", false, false, "Import",
         "That's a different kind of export", "Import from Tessie", false, true, Offer::chooseAnotherFile},
        {Kind::importData, Step::failed, ImportSource::autoDetect, "unknown_format", false, true, "Import",
         "Quorvel doesn't recognise this zip", "Import data", false, true, Offer::chooseAnotherFile},
        {Kind::importData, Step::failed, ImportSource::tessie, "bad_export", false, true, "Import",
         "This export is damaged", "Import from Tessie", false, true, Offer::chooseAnotherFile},
        {Kind::importData, Step::failed, ImportSource::tessie, "Wrong_Source", false, true, "Import",
         "That didn't work", "Import from Tessie", false, true, Offer::chooseAnotherFile},
        {Kind::exportData,
         Step::choosing,
         ImportSource::autoDetect,
         {},
         false,
         false,
         "Export",
         "Gathering everything",
         "Export all data",
         true,
         false,
         Offer::tryAgain},
        {Kind::exportData,
         Step::exporting,
         ImportSource::autoDetect,
         {},
         false,
         false,
         "Export",
         "Gathering everything",
         "Export all data",
         true,
         false,
         Offer::tryAgain},
        {Kind::exportData,
         Step::downloading,
         ImportSource::autoDetect,
         {},
         false,
         false,
         "Export",
         "Downloading your zip",
         "Export all data",
         true,
         false,
         Offer::tryAgain},
        {Kind::exportData, Step::failed, ImportSource::autoDetect, "bad_export", false, false, "Export",
         "That didn't work", "Export all data", false, true, Offer::tryAgain},
        {Kind::exportData,
         Step::exported,
         ImportSource::autoDetect,
         {},
         false,
         false,
         "Export",
         "Gathering everything",
         "Export all data",
         false,
         true,
         Offer::tryAgain},
    };
    for (const auto& c : cases) {
        TransferFlow::Standing at;
        at.step = c.step;
        at.source = c.source;
        at.failureCode = c.code;
        if (c.copy) at.uploadCopy = "/nonexistent/qv-import-copy.zip";
        if (c.step == Step::review) {
            at.job = jobAt("ready");
            at.job->preview = ImportPreview{};
            at.job->preview->cars = {c.nothingNew ? carWith(0, 0, 0, 0) : carWith(0, 0, 1, 0)};
        }
        const auto run = standing(c.kind, at);
        SCOPED_TRACE(c.title + " / " + c.code.value_or("-") + " at step " + std::to_string(int(c.step)));
        EXPECT_EQ(transfer::progressHeading(*run.flow), (transfer::Heading{c.kicker, c.title}));
        EXPECT_EQ(transfer::sheetTitle(*run.flow), c.window);
        EXPECT_EQ(transfer::toolbarItems(*run.flow), (transfer::ToolbarItems{c.cancel, c.done}));
        EXPECT_EQ(transfer::failureOffer(*run.flow), c.offer);
    }
    EXPECT_EQ(transfer::otherSource(ImportSource::tessie), ImportSource::quorvel);
    EXPECT_EQ(transfer::otherSource(ImportSource::quorvel), ImportSource::tessie);
    EXPECT_EQ(transfer::otherSource(ImportSource::autoDetect), ImportSource::tessie);
}

}  // namespace transfer_stage_plan_test
}  // namespace qv::app::test
