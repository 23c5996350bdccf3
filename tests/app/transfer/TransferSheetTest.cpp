// The transfer sheet around a run: Cancel and Done by step, the progress
// screen staying in place while the run moves, the failure panel's ways on
// (also "Try as …" against the local server), the period chooser refusing a
// period that ends before it starts, and the save button while a copy runs.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <fstream>

#include "app/kit/DateRangePicker.h"
#include "app/kit/KitTestEvents.h"
#include "app/kit/Sheet.h"
#include "app/kit/SheetLayer.h"
#include "app/kit/StartFolder.h"
#include "app/model/ModelFixture.h"
#include "app/services/transfer/TransferPreferences.h"
#include "app/services/transfer/TransferStagePlan.h"
#include "app/support/EventLoop.h"
#include "app/transfer/RevealInView.h"
#include "app/transfer/TransferParts.h"
#include "app/transfer/TransferProgressScreen.h"
#include "app/transfer/TransferSheet.h"
#include "support/TestHome.h"

namespace qv::app::pages::transfer {
namespace transfer_sheet_test {

namespace xfer = qv::app::transfer;
using xfer::ImportSource;
using xfer::TransferFlow;
using Step = TransferFlow::Step;
using Kind = TransferFlow::Kind;

TransferJob reviewJob(std::int64_t drives) {
    TransferJob job;
    job.id = "job-1";
    job.status = "ready";
    job.phase = "ready";
    job.preview = ImportPreview{};
    ImportPreviewCar car;
    car.vin = "5YJ3E7EB2NF000001";
    car.drives = drives;
    job.preview->cars = {car};
    return job;
}

QStringList buttonTitles(const QWidget* root) {
    QStringList titles;
    for (const auto* button : root->findChildren<TransferButton*>())
        if (!button->isHidden()) titles << button->title();
    return titles;
}

TransferButton* buttonTitled(const QWidget* root, const QString& title) {
    for (auto* button : root->findChildren<TransferButton*>())
        if (button->title() == title) return button;
    return nullptr;
}

bool showsText(const QWidget* root, const QString& text) {
    for (const auto* label : root->findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}

// Whether the screen's button of that title shows whole in the sheet's scrolling body.
bool wholeInView(const TransferSheet& sheet, const QString& title) {
    const TransferButton* button = buttonTitled(sheet.screen(), title);
    QScrollArea* area = nullptr;
    for (QWidget* up = sheet.screen()->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea*>(up);
    if (!button || !area) return false;
    const QRect shown(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
    return area->viewport()->rect().contains(shown);
}

// Lets the sheet take in the flow's last change.
void settle(const TransferSheet& sheet) {
    ASSERT_TRUE(qv::test::waitUntil([&] { return !sheet.rebuildPending(); }));
}

class TransferSheetTest : public ::testing::Test {
protected:
    std::unique_ptr<TransferFlow> standing(Kind kind, const TransferFlow::Standing& at) {
        auto flow = std::make_unique<TransferFlow>(kind, at.step);
        flow->standAt(at);
        return flow;
    }
    qv::test::TestHome home_;
};

TEST_F(TransferSheetTest, CancelAndDoneShowWhereTheyMakeSense) {
    struct Case {
        const char* what;
        Kind kind;
        TransferFlow::Standing at;
        bool cancel, done;
        QString title;
    };
    TransferFlow::Standing review{.step = Step::review, .job = reviewJob(4), .source = ImportSource::tessie};
    TransferFlow::Standing nothing{.step = Step::review, .job = reviewJob(0), .source = ImportSource::quorvel};
    const Case cases[] = {
        {"uploading", Kind::importData, {.step = Step::uploading}, true, false, "Import data"},
        {"review", Kind::importData, review, true, false, "Import from Tessie"},
        {"nothing new", Kind::importData, nothing, false, true, "Import a Quorvel export"},
        {"writing", Kind::importData, {.step = Step::writing, .committed = true}, false, false, "Import data"},
        {"imported", Kind::importData, {.step = Step::imported}, false, true, "Import data"},
        {"failed", Kind::importData, {.step = Step::failed, .failure = "No."}, false, true, "Import data"},
        {"choosing", Kind::exportData, {.step = Step::choosing}, true, false, "Export all data"},
        {"downloading", Kind::exportData, {.step = Step::downloading}, true, false, "Export all data"},
        {"exported", Kind::exportData, {.step = Step::exported}, false, true, "Export all data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto flow = standing(c.kind, c.at);
        TransferSheet sheet(*flow, nullptr, {});
        EXPECT_EQ(sheet.showsCancel(), c.cancel);
        EXPECT_EQ(sheet.showsDone(), c.done);
        EXPECT_EQ(sheet.title(), c.title);
    }
}

TEST_F(TransferSheetTest, TheProgressScreenStaysInPlaceWhileTheRunMoves) {
    auto flow = standing(Kind::importData, {.step = Step::uploading, .bytesDone = 10, .bytesTotal = 100});
    TransferSheet sheet(*flow, nullptr, {});
    auto* screen = qobject_cast<TransferProgressScreen*>(sheet.screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->panel(), nullptr);

    TransferJob analysing;
    analysing.id = "job-1";
    analysing.status = "running";
    analysing.phase = "timeline";
    flow->standAt({.step = Step::analyzing, .job = analysing, .source = ImportSource::tessie});
    settle(sheet);
    EXPECT_EQ(sheet.screen(), screen);  // the same ring and rows, moved on
    EXPECT_EQ(screen->stages()->rowState(2), StageState::active);
    EXPECT_TRUE(showsText(screen, "Reading your Tessie data"));

    flow->standAt({.step = Step::failed, .failure = "The server could not finish it.", .failureCode = "bad_export"});
    settle(sheet);
    EXPECT_EQ(sheet.screen(), screen);
    ASSERT_NE(screen->panel(), nullptr);
    EXPECT_EQ(buttonTitles(screen->panel()), QStringList{"Choose another file"});
    EXPECT_TRUE(showsText(screen, "This export is damaged"));

    flow->standAt({.step = Step::review, .job = reviewJob(3)});
    settle(sheet);
    EXPECT_NE(qobject_cast<TransferProgressScreen*>(sheet.screen()), screen);  // another step, another screen
    EXPECT_EQ(buttonTitles(sheet.screen()), (QStringList{"Import 3 drives & 0 charges", "Cancel"}));
}

TEST_F(TransferSheetTest, TheFailurePanelOffersTheWaysOnOfItsRun) {
    struct Case {
        const char* what;
        Kind kind;
        TransferFlow::Standing at;
        QStringList buttons;
        QString message;
    };
    const std::filesystem::path copy = "/nonexistent/qv-import-copy.zip";
    const Case cases[] = {
        {"wrong kind, chosen Tessie",
         Kind::importData,
         {.step = Step::failed, .failureCode = "wrong_source", .source = ImportSource::tessie, .uploadCopy = copy},
         {"Try as Quorvel export", "Auto-detect"},
         "Something went wrong."},
        {"wrong kind, chosen auto",
         Kind::importData,
         {.step = Step::failed,
          .failure = "Not this kind.",
          .failureCode = "wrong_source",
          .source = ImportSource::autoDetect,
          .uploadCopy = copy},
         {"Try as Tessie export", "Auto-detect"},
         "Not this kind."},
        {"wrong kind, copy gone",
         Kind::importData,
         {.step = Step::failed, .failureCode = "wrong_source", .source = ImportSource::tessie},
         {"Choose another file"},
         "Something went wrong."},
        {"unknown format",
         Kind::importData,
         {.step = Step::failed, .failure = "Unknown.", .failureCode = "unknown_format", .uploadCopy = copy},
         {"Choose another file"},
         "Unknown."},
        {"export", Kind::exportData, {.step = Step::failed, .failureCode = "wrong_source"}, {"Try again"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto flow = standing(c.kind, c.at);
        TransferSheet sheet(*flow, nullptr, {});
        auto* screen = qobject_cast<TransferProgressScreen*>(sheet.screen());
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->panel(), nullptr);
        EXPECT_EQ(buttonTitles(screen->panel()), c.buttons);
        if (!c.message.isEmpty()) {
            auto* message = screen->panel()->findChild<QLabel*>("failure-message");
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->text(), c.message);
        }
    }
}

TEST_F(TransferSheetTest, AClickBesideAWorkingRunLeavesItWhileEscapeCancelsIt) {
    struct Case {
        const char* what;
        Kind kind;
        Step step;
        bool clickDismisses;
    };
    const Case cases[] = {
        {"uploading", Kind::importData, Step::uploading, false},
        {"writing", Kind::importData, Step::writing, false},
        {"downloading", Kind::exportData, Step::downloading, false},
        {"choosing", Kind::exportData, Step::choosing, true},
        {"failed", Kind::importData, Step::failed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto flow = standing(c.kind, {.step = c.step});
        QWidget window;
        window.resize(900, 800);
        window.show();
        auto* sheet = new TransferSheet(*flow, nullptr, {});
        int finished = 0;
        QObject::connect(sheet, &TransferSheet::finished, [&] { ++finished; });
        auto* layer = design::presentSheet(&window, sheet);
        int asked = 0;
        QObject::connect(layer, &design::SheetLayer::dismissRequested, [&] { ++asked; });
        design::test::click(layer, QPointF(3, 3));
        EXPECT_EQ(asked, c.clickDismisses ? 1 : 0);
        if (c.step == Step::uploading || c.step == Step::downloading) {
            design::test::key(sheet, Qt::Key_Escape);  // Escape is the sheet's Cancel
            EXPECT_EQ(finished, 1);
        }
    }
}

// In a short window the failure's reason and its way on start below the
// ring and the stages: the sheet scrolls them into view as they come in.
TEST_F(TransferSheetTest, TheFailureAndItsWayOnAreInViewInAShortWindow) {
    auto flow = standing(Kind::importData, {.step = Step::failed,
                                            .failure = "That file is 150 MB; the most an import takes is 100 MB.",
                                            .failureCode = "too_large"});
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto* sheet = new TransferSheet(*flow, nullptr, {});
    design::presentSheet(&window, sheet);
    ASSERT_NE(buttonTitled(sheet->screen(), "Choose another file"), nullptr);
    EXPECT_TRUE(qv::test::waitUntil([&] { return wholeInView(*sheet, "Choose another file"); }, 5000));
}

// Bringing the failure's way on into view keeps the screen's heading whole
// above it: scrolled only as far as both fit, and where they cannot, the
// heading's first line stands at the top of the view, not cut through.
TEST_F(TransferSheetTest, TheFailuresHeadingStaysWholeWhileItsWayOnComesIntoView) {
    const struct {
        const char* name;
        TransferFlow::Standing at;
    } failures[] = {
        {"too large",
         {.step = Step::failed,
          .fileName = "quorvel-export-2026-12-28.zip",
          .failure = "That file is 150 MB; the most an import takes is 100 MB.",
          .failureCode = "too_large"}},
        // A text file named .zip.
        {"no zip",
         {.step = Step::failed,
          .fileName = "notes.zip",
          .failure = "That file isn't a zip archive Quorvel can read. Choose the export itself.",
          .failureCode = "unknown_format"}},
    };
    for (const QSize size : {QSize(1000, 700), QSize(800, 600)}) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) + " " + failure.name);
            auto flow = standing(Kind::importData, failure.at);
            QWidget window;
            window.resize(size);
            window.show();
            auto* sheet = new TransferSheet(*flow, nullptr, {});
            design::presentSheet(&window, sheet);
            auto* screen = qobject_cast<TransferProgressScreen*>(sheet->screen());
            if (!screen) screen = sheet->screen()->findChild<TransferProgressScreen*>();
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(screen->panel(), nullptr);
            ASSERT_TRUE(qv::test::waitUntil([&] { return !revealPending(screen->panel()); }, 5000));
            QScrollArea* area = nullptr;
            for (QWidget* up = screen->parentWidget(); up && !area; up = up->parentWidget())
                area = qobject_cast<QScrollArea*>(up);
            ASSERT_NE(area, nullptr);
            const auto shown = [&](const QWidget& widget) {
                return QRect(widget.mapTo(area->viewport(), QPoint(0, 0)), widget.size());
            };
            // The heading's lines: the kicker above the title, and the title.
            const QString title = QString::fromStdString(xfer::progressHeading(*flow).title);
            const QLabel* heading = nullptr;
            for (const auto* label : screen->findChildren<QLabel*>())
                if (label->text() == title) heading = label;
            ASSERT_NE(heading, nullptr) << title.toStdString();
            const auto* button = buttonTitled(sheet->screen(), "Choose another file");
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(area->viewport()->rect().contains(shown(*button))) << "the way on is cut";
            const QRect headingShown = shown(*heading->parentWidget());
            const int room = area->viewport()->height() - 2 * kRevealMargin;
            if (shown(*button).bottom() - headingShown.top() < room) {
                EXPECT_GE(headingShown.top(), 0) << "both fit, but the heading is cut at the top of the sheet";
            } else {
                // No line of the heading is cut through at the view's top.
                for (const auto* line : heading->parentWidget()->findChildren<QLabel*>()) {
                    const QRect lineShown = shown(*line);
                    const int step = line->fontMetrics().lineSpacing();
                    EXPECT_TRUE(lineShown.top() >= 0 || lineShown.bottom() < 0 || -lineShown.top() % step == 0)
                        << line->text().toStdString() << " is cut at " << -lineShown.top();
                }
            }
            if (qEnvironmentVariableIsSet("QV_TEST_PICTURES"))
                window.grab().save(QStringLiteral("/tmp/failure-%1x%2-%3.png")
                                       .arg(size.width())
                                       .arg(size.height())
                                       .arg(QString::fromLatin1(failure.name).replace(' ', '-')));
        }
    }
}

// The last screens are taller than a short window's sheet: their buttons
// come into view with them, and again once a save adds the second.
TEST_F(TransferSheetTest, TheLastScreensButtonsAreInViewInAShortWindow) {
    TransferJob job;
    job.id = "job-1";
    job.status = "ready";
    job.size = 52'400'000;
    job.result = TransferResult{};
    job.result->cars = std::vector<TransferResultCar>{};
    for (const char* vin : {"5YJ3E7EB2NF000001", "5YJ3E7EB2NF000002", "5YJ3E7EB2NF000003"}) {
        TransferResultCar car;
        car.vin = vin;
        car.drives = 120;
        car.charges = 40;
        car.readings = 9000;
        car.events = 12;
        car.distance_mi = 4000;
        car.kwh = 1800;
        job.result->cars->push_back(car);
    }
    const auto file = home_.root() / "quorvel-export.zip";
    struct Case {
        QSize window;
        Kind kind;
        Step step;
        bool saved;
        const char* button;
    };
    const Case cases[] = {
        {{1234, 777}, Kind::exportData, Step::exported, false, "Save\u2026"},
        {{800, 600}, Kind::exportData, Step::exported, false, "Save\u2026"},
        {{800, 600}, Kind::exportData, Step::exported, true, "Show in folder"},
        {{800, 600}, Kind::importData, Step::imported, false, "Done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()) + " " + c.button);
        auto flow = standing(
            c.kind,
            {.step = c.step, .job = job, .exportFile = file, .savedTo = c.saved ? std::optional(file) : std::nullopt});
        QWidget window;
        window.resize(c.window);
        window.show();
        auto* sheet = new TransferSheet(*flow, nullptr, {});
        design::presentSheet(&window, sheet);
        ASSERT_NE(buttonTitled(sheet->screen(), c.button), nullptr);
        EXPECT_TRUE(qv::test::waitUntil([&] { return wholeInView(*sheet, c.button); }, 5000));
    }
}

TEST_F(TransferSheetTest, ChoosingAnotherFileClosesTheSheetBeforeThePickerOpens) {
    auto flow = standing(Kind::importData, {.step = Step::failed, .failureCode = "bad_export"});
    std::vector<std::string> order;
    TransferSheet sheet(*flow, nullptr, [&] { order.push_back("picker"); });
    QObject::connect(&sheet, &TransferSheet::finished, [&] { order.push_back("closed"); });
    auto* choose = buttonTitled(sheet.screen(), "Choose another file");
    ASSERT_NE(choose, nullptr);
    choose->press();
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "picker"}));
}

TEST_F(TransferSheetTest, APeriodThatEndsBeforeItStartsCannotBeExported) {
    xfer::storeExportPeriod(xfer::ExportPeriod::custom);
    xfer::storeExportFrom(QDate(2025, 6, 1));
    xfer::storeExportTo(QDate(2025, 3, 1));
    auto flow = standing(Kind::exportData, {.step = Step::choosing});
    TransferSheet sheet(*flow, nullptr, {});
    EXPECT_TRUE(showsText(sheet.screen(), "The period ends before it starts."));
    auto* start = buttonTitled(sheet.screen(), "Export this period");
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
    start->press();
    EXPECT_EQ(flow->step(), Step::choosing);  // nothing started
    // The last day can't pass today; the first day has no limit.
    auto* toField = sheet.screen()->findChild<design::DateField*>("export-to");
    auto* fromField = sheet.screen()->findChild<design::DateField*>("export-from");
    ASSERT_TRUE(toField && fromField);
    EXPECT_EQ(toField->bounds().latest.date(), QDate::currentDate());
    EXPECT_FALSE(fromField->bounds().latest.isValid());
    EXPECT_EQ(fromField->value().date(), QDate(2025, 6, 1));

    // Back in order: the summary and the button return.
    xfer::storeExportTo(QDate(2025, 9, 1));
    emit flow->changed();
    settle(sheet);
    EXPECT_FALSE(showsText(sheet.screen(), "The period ends before it starts."));
    start = buttonTitled(sheet.screen(), "Export this period");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isEnabled());

    // The whole history again.
    xfer::storeExportPeriod(xfer::ExportPeriod::all);
    emit flow->changed();
    settle(sheet);
    EXPECT_NE(buttonTitled(sheet.screen(), "Export all history"), nullptr);
    EXPECT_TRUE(showsText(sheet.screen(), "All history \u2014 everything Quorvel keeps"));
}

// "Try as …" against the local server: the same private copy goes up again as the other kind.
class TransferSheetServerTest : public test::ModelFixture {};

TEST_F(TransferSheetServerTest, TryAsTheOtherKindUploadsTheSameFileAgain) {
    signIn();
    const auto archive = home_.root() / "picked.zip";
    server_.writeSampleArchive(archive, 50'000);
    server_.transferSwitches(Json{{"polls", 1}, {"fail", Json::array({"analyze"})}, {"error", "wrong_source"}});
    TransferFlow flow(Kind::importData, Step::uploading);
    flow.setPollInterval(std::chrono::milliseconds(5));
    TransferSheet sheet(flow, model_.get(), {});
    flow.startImport(archive, ImportSource::tessie);
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow.step() == Step::failed; }, 8000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return buttonTitled(sheet.screen(), "Try as Quorvel export") != nullptr; }));

    server_.transferSwitches(Json{{"fail", Json::array()}});
    buttonTitled(sheet.screen(), "Try as Quorvel export")->press();
    EXPECT_EQ(flow.source(), ImportSource::quorvel);
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow.step() == Step::review; }, 8000));
    const Json uploads = server_.requestsTo("/api/app/import");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[1]["query"], "source=quorvel&name=picked.zip");
    sheet.close();
}

// A passing refusal to start writing: the same reviewed file is written again,
// and another file can still be chosen instead.
TEST_F(TransferSheetServerTest, ARefusedWriteIsTriedAgainWithTheSameFile) {
    signIn();
    const auto archive = home_.root() / "picked.zip";
    server_.writeSampleArchive(archive, 50'000);
    server_.transferSwitches(Json{{"polls", 1}, {"fail", Json::array({"commit"})}});
    TransferFlow flow(Kind::importData, Step::uploading);
    flow.setPollInterval(std::chrono::milliseconds(5));
    TransferSheet sheet(flow, model_.get(), {});
    flow.startImport(archive, ImportSource::autoDetect);
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow.step() == Step::review; }, 8000));
    flow.commit();
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow.step() == Step::failed; }, 8000));
    EXPECT_EQ(flow.failure(), "The server could not start writing the import right now.");
    ASSERT_TRUE(qv::test::waitUntil([&] { return buttonTitled(sheet.screen(), "Try again") != nullptr; }));
    EXPECT_EQ(buttonTitles(sheet.screen()), (QStringList{"Try again", "Choose another file"}));

    server_.transferSwitches(Json{{"fail", Json::array()}});
    buttonTitled(sheet.screen(), "Try again")->press();
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow.step() == Step::imported; }, 8000));
    int commits = 0;
    for (const auto& entry : server_.requests()) commits += entry["path"].get<std::string>().ends_with("/commit");
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(server_.requestsTo("/api/app/import").size(), 1u) << "the file went up once";
    sheet.close();
}

TEST_F(TransferSheetServerTest, TheSaveButtonWaitsForTheCopyAndAFailedSaveShows) {
    signIn();
    server_.transferSwitches(Json{{"polls", 1}});
    TransferFlow flow(Kind::exportData, Step::choosing);
    flow.setPollInterval(std::chrono::milliseconds(5));
    TransferSheet sheet(flow, model_.get(), {});
    flow.startExport({});
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow.step() == Step::exported; }, 8000));
    settle(sheet);
    ASSERT_NE(buttonTitled(sheet.screen(), "Save\u2026"), nullptr);

    std::vector<QString> proposed;
    sheet.askSavePath = [&](const QString& name) {
        proposed.push_back(name);
        return QString::fromStdString((home_.root() / "no-such-folder" / "export.zip").string());
    };
    buttonTitled(sheet.screen(), "Save\u2026")->press();
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_TRUE(proposed[0].endsWith(".zip"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return !flow.saving() && flow.failure(); }, 8000));
    settle(sheet);
    auto* failure = sheet.screen()->findChild<QLabel*>("save-failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->text().startsWith("Could not save: "));
    EXPECT_EQ(flow.savedTo(), std::nullopt);

    sheet.askSavePath = [&](const QString&) { return QString::fromStdString((home_.root() / "export.zip").string()); };
    buttonTitled(sheet.screen(), "Save\u2026")->press();
    ASSERT_TRUE(qv::test::waitUntil([&] { return flow.savedTo().has_value(); }, 8000));
    settle(sheet);
    EXPECT_EQ(buttonTitles(sheet.screen()), (QStringList{"Save again\u2026", "Show in folder"}));
    EXPECT_EQ(sheet.screen()->findChild<QLabel*>("save-failure"), nullptr);
    // The next dialog that opens a file (an import's) starts where it was saved.
    EXPECT_EQ(design::lastFolder(), QString::fromStdString(home_.root().string()));
    sheet.close();
}

}  // namespace transfer_sheet_test
}  // namespace qv::app::pages::transfer
