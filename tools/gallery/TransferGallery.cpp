// Imports and exports: the transfer sheet at every screen of both roads over
// a window at the three window sizes, and the settings section with past
// imports, in the demo and with a failed removal.
#include <QTimer>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/CardStyle.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/kit/Sheet.h"
#include "app/model/AppModel.h"
#include "app/services/transfer/TransferFlow.h"
#include "app/services/transfer/TransferPreferences.h"
#include "app/settings/TransferCard.h"
#include "app/transfer/TransferRing.h"
#include "app/transfer/TransferSheet.h"
#include "core/model/Transfer.h"

namespace {

using qv::app::transfer::ImportSource;
using qv::app::transfer::TransferFlow;
using Step = TransferFlow::Step;

constexpr double kDayMs = 86'400'000.0;
constexpr double kNow = 1'797'336'000'000.0;

qv::ImportPreviewCar sampleCar(bool nova) {
    qv::ImportPreviewCar car;
    car.vin = nova ? "5YJ3E7EB2NF000001" : "7SAYGDEE9PF000002";
    car.name = nova ? std::optional<std::string>("Nova") : std::nullopt;
    car.from = kNow - 900 * kDayMs;
    car.to = kNow - 30 * kDayMs;
    car.samples = nova ? 1'284'512 : 402'117;
    car.native_start = kNow - 120 * kDayMs;
    car.drives = nova ? 1'204 : 311;
    car.charges = nova ? 388 : 97;
    car.fast_charges = 41;
    car.distance_mi = nova ? 18'240.6 : 4'410.2;
    car.kwh = nova ? 5'212.4 : 918.9;
    car.readings = nova ? 2'612'004 : 512'330;
    car.readings_from = kNow - 365 * kDayMs;
    car.retention_days = 365;
    car.events = nova ? 57 : 0;
    car.source = "tessie";
    car.skipped = qv::ImportSkipped{38, 11, std::nullopt, std::nullopt, 4, 340'118, nova ? 1 : 2};
    car.duplicates = nova ? qv::ImportDuplicates{412, 168, std::nullopt, 1'200}
                          : qv::ImportDuplicates{std::nullopt, std::nullopt, 3, 2'500'000};
    if (nova) car.replaces = std::vector<qv::ImportReplaced>{{201, kNow - 530 * kDayMs, std::nullopt, std::nullopt}};
    return car;
}

qv::TransferJob job(const char* status, const char* phase, double progress) {
    qv::TransferJob out;
    out.id = "imp-7";
    out.status = status;
    out.phase = phase;
    out.progress = progress;
    return out;
}

enum class Screen {
    uploading,
    analyzing,
    review,
    nothingNew,
    writing,
    imported,
    wrongSource,
    failedImport,
    choosing,
    choosingBackwards,
    exporting,
    downloading,
    exported,
    failedExport
};

TransferFlow::Standing standingFor(Screen screen) {
    TransferFlow::Standing s;
    s.fileName = "tessie-export-2026-11-30.zip";
    s.source = ImportSource::tessie;
    qv::ImportPreview preview;
    preview.source = "tessie";
    preview.cars = {sampleCar(true), sampleCar(false)};
    preview.not_yours = std::vector<std::string>{"5YJSA1E26MF000003"};
    switch (screen) {
        case Screen::uploading:
            s.step = Step::uploading;
            s.bytesDone = 34'000'000;
            s.bytesTotal = 48'000'000;
            break;
        case Screen::analyzing:
            s.step = Step::analyzing;
            s.job = job("working", "timeline", 0.6);
            s.bytesDone = s.bytesTotal = 48'000'000;
            break;
        case Screen::review:
            s.step = Step::review;
            s.job = job("ready", "ready", 1);
            s.job->preview = preview;
            break;
        case Screen::nothingNew: {
            s.step = Step::review;
            s.job = job("ready", "ready", 1);
            auto car = sampleCar(true);
            car.drives = car.charges = car.readings = 0;
            car.events = 0;
            s.job->preview = qv::ImportPreview{"tessie", std::nullopt, {car}, std::nullopt};
            break;
        }
        case Screen::writing:
            s.step = Step::writing;
            s.committed = true;
            s.job = job("writing", "readings", 0.7);
            s.job->preview = preview;
            break;
        case Screen::imported: {
            s.step = Step::imported;
            s.committed = true;
            s.job = job("done", "done", 1);
            qv::TransferResult result;
            result.cars = std::vector<qv::TransferResultCar>{
                {"5YJ3E7EB2NF000001", "Nova", 300, 1'204, 388, 57, 2'612'004, 18'240.6, 5'212.4, "tessie"},
                {"7SAYGDEE9PF000002", std::nullopt, 301, 311, 97, 0, 512'330, 4'410.2, 918.9, "tessie"}};
            s.job->result = result;
            break;
        }
        case Screen::wrongSource:
            s.step = Step::failed;
            s.job = job("failed", "reading", 0.3);
            s.failure = "This zip is a Quorvel export, not a Tessie data download.";
            s.failureCode = "wrong_source";
            s.lastProgress = 0.44;
            s.uploadCopy = "/nonexistent/qv-import-sample.zip";
            break;
        case Screen::failedImport:
            s.step = Step::failed;
            s.failure = "That file is 150 MB; the most an import takes is 100 MB.";
            s.lastProgress = 0;
            break;
        case Screen::choosing:
        case Screen::choosingBackwards:
            s.step = Step::choosing;
            break;
        case Screen::exporting:
            s.step = Step::exporting;
            s.job = job("working", "charges", 0.35);
            s.job->car = "5YJ3E7EB2NF000001";
            break;
        case Screen::downloading:
            s.step = Step::downloading;
            s.job = job("done", "done", 1);
            s.bytesDone = 61'000'000;
            s.bytesTotal = 200'000'000;
            break;
        case Screen::exported: {
            s.step = Step::exported;
            s.job = job("done", "done", 1);
            s.job->size = 52'400'000;
            qv::TransferResult result;
            result.file_name = "Quorvel-export-2026-12-15.zip";
            result.cars = std::vector<qv::TransferResultCar>{
                {"5YJ3E7EB2NF000001", "Nova", std::nullopt, 1'616, 556, 71, 3'124'334, std::nullopt, std::nullopt, {}},
                {"7SAYGDEE9PF000002", std::nullopt, std::nullopt, 311, 0, 0, 0, std::nullopt, std::nullopt, {}}};
            s.job->result = result;
            s.exportFile = "/tmp/qv-export-sample/Quorvel-export-2026-12-15.zip";
            s.savedTo = "/home/member/Downloads/Quorvel-export-2026-12-15.zip";
            break;
        }
        case Screen::failedExport:
            s.step = Step::failed;
            s.job = job("failed", "packing", 0.8);
            s.failure = "The server could not finish it.";
            s.lastProgress = 0.72;
            s.range = {kNow - 365 * kDayMs, kNow};
            break;
    }
    return s;
}

bool isExport(Screen screen) { return screen >= Screen::choosing; }

// A window with the sheet of a run standing at one screen over it.
class TransferSheetSample : public QWidget {
public:
    explicit TransferSheetSample(Screen screen)
        : flow_(isExport(screen) ? TransferFlow::Kind::exportData : TransferFlow::Kind::importData,
                isExport(screen) ? Step::choosing : Step::uploading) {
        // The chooser opens on the stored period: the whole history, or a custom one ending before it starts.
        if (screen == Screen::choosing) qv::app::transfer::storeExportPeriod(qv::app::transfer::ExportPeriod::all);
        if (screen == Screen::choosingBackwards) {
            qv::app::transfer::storeExportPeriod(qv::app::transfer::ExportPeriod::custom);
            qv::app::transfer::storeExportFrom(QDate(2026, 9, 1));
            qv::app::transfer::storeExportTo(QDate(2026, 3, 1));
        }
        // Pictures show the still frames: no live motion, and a finished ring past its burst.
        qv::design::SystemPrefs::instance().setReduceMotionForTesting(true);
        flow_.standAt(standingFor(screen));
        auto* column = new QVBoxLayout(this);
        auto* card = new qv::design::Card;
        auto* inside = new QVBoxLayout(card);
        inside->addWidget(new qv::design::SectionLabel(QStringLiteral("Import & export")));
        column->addWidget(card);
        column->addStretch(1);
        auto* sheet = new qv::app::pages::transfer::TransferSheet(flow_, nullptr, {});
        qv::design::presentSheet(this, sheet);
    }

    ~TransferSheetSample() override { qv::design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt); }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        QTimer::singleShot(0, this, [this] {
            for (auto* ring : window()->findChildren<qv::app::pages::transfer::TransferRing*>()) ring->settle();
        });
    }

private:
    TransferFlow flow_;
};

// Every screen at the three window sizes.
const bool kTransferScreensRegistered = [] {
    const std::pair<const char*, Screen> screens[] = {
        {"uploading", Screen::uploading},
        {"analyzing", Screen::analyzing},
        {"review", Screen::review},
        {"nothing-new", Screen::nothingNew},
        {"writing", Screen::writing},
        {"imported", Screen::imported},
        {"wrong-source", Screen::wrongSource},
        {"import-failed", Screen::failedImport},
        {"choosing", Screen::choosing},
        {"choosing-backwards", Screen::choosingBackwards},
        {"exporting", Screen::exporting},
        {"downloading", Screen::downloading},
        {"exported", Screen::exported},
        {"export-failed", Screen::failedExport},
    };
    const std::pair<const char*, QSize> sizes[] = {
        {"800", QSize(800, 600)}, {"1000", QSize(1000, 700)}, {"1600", QSize(1600, 1000)}};
    for (const auto& [name, screen] : screens)
        for (const auto& [width, size] : sizes)
            qv::gallery::pages().push_back({QStringLiteral("transfer-%1-%2").arg(name, width),
                                            [screen] { return new TransferSheetSample(screen); }, size});
    return true;
}();

// The section with two past imports, one removable, and a failed removal's note.
class TransferSectionSample : public QWidget {
public:
    TransferSectionSample() {
        auto* column = new QVBoxLayout(this);
        auto* card = new qv::design::Card;
        auto* inside = new QVBoxLayout(card);
        auto* section = new qv::app::pages::TransferCard(model_, card);
        qv::DataImport tessie;
        tessie.id = 201;
        tessie.vin = "5YJ3E7EB2NF000001";
        tessie.name = "Nova";
        tessie.source = "tessie";
        tessie.range_from = kNow - 900 * kDayMs;
        tessie.range_to = kNow - 540 * kDayMs;
        tessie.drives = 412;
        tessie.charges = 1'168;
        tessie.created_at = kNow - 530 * kDayMs;
        tessie.can_remove = true;
        qv::DataImport restored;
        restored.id = 202;
        restored.vin = "7SAYGDEE9PF000002";
        restored.source = "quorvel";
        restored.drives = 0;
        restored.created_at = kNow - 590 * kDayMs;
        section->center().setImports({tessie, restored});
        inside->addWidget(section);
        column->addWidget(card);
        column->addStretch(1);
    }

private:
    qv::app::AppModel model_;
};

GALLERY_PAGE(
    "transfer-section", [] { return new TransferSectionSample; }, QSize(620, 0));

}  // namespace
