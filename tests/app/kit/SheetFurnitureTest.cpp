// The kit's sheet weighs a cancel (work on its way holds it, edits are asked
// about first) and the page frame's state slot shows one state at a time.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "app/design/PageFrame.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Sheet.h"

namespace qv::design {
namespace sheet_furniture_test {

AlertSheet* openAlert(QWidget& window) {
    for (auto* alert : window.findChildren<AlertSheet*>())
        if (alert->isOpen()) return alert;
    return nullptr;
}

// Cancel with the guard's answers; whether the sheet is still there after,
// and which alert was asked.
TEST(Sheet, CancelWeighsWorkAndEditsBeforeClosing) {
    struct Case {
        const char* what;
        bool edited;
        bool busy;
        int answer;  // the alert's button chosen, -1: no alert expected
        bool staysOpen;
    };
    const Case cases[] = {
        {"nothing to lose closes", false, false, -1, false},
        {"a save on its way holds the sheet", true, true, -1, true},
        {"edits asked about, kept", true, false, 0, true},
        {"edits asked about, discarded", true, false, 1, false},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(800, 600);
        QPointer<Sheet> sheet = new Sheet(QStringLiteral("Edit place"), QStringLiteral("Save"), QSize(400, 300));
        sheet->setCancelGuard([&c] { return c.edited; }, [&c] { return c.busy; });
        sheet->present(&window);
        sheet->cancel();
        AlertSheet* alert = openAlert(window);
        if (c.answer < 0) {
            EXPECT_EQ(alert, nullptr) << c.what;
        } else {
            ASSERT_NE(alert, nullptr) << c.what;
            EXPECT_EQ(alert->title(), QStringLiteral("Discard changes?")) << c.what;
            alert->choose(c.answer);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bool(sheet), c.staysOpen) << c.what;
    }
}

// Escape reaches the sheet's cancel as the button does.
TEST(Sheet, EscapeAsksAboutEdits) {
    QWidget window;
    window.resize(800, 600);
    auto* sheet = new Sheet(QStringLiteral("New automation"), QStringLiteral("Save"), QSize(400, 300));
    sheet->setCancelGuard([] { return true; });
    SheetLayer* layer = sheet->present(&window);
    emit layer->dismissRequested();
    ASSERT_NE(openAlert(window), nullptr);
}

TEST(PageStateSlot, ShowsOneStateWithRetryOrTheEmptyStatesOffer) {
    QWidget page;
    auto* content = new QLabel(QStringLiteral("rows"));
    auto* slot = new PageStateSlot(content, &page);
    page.show();
    EXPECT_EQ(slot->state(), PageStateSlot::State::content);
    EXPECT_TRUE(content->isVisible());

    slot->showLoading();
    EXPECT_EQ(slot->message(), QStringLiteral("Loading\u2026"));
    EXPECT_FALSE(content->isVisible());
    EXPECT_FALSE(slot->retryButton()->isVisible());

    int retried = 0;
    slot->showFailure(QStringLiteral("Couldn't load the drives"), QStringLiteral("No answer."), [&] { ++retried; });
    ASSERT_TRUE(slot->retryButton()->isVisible());
    slot->retryButton()->click();
    EXPECT_EQ(retried, 1);

    // An empty state after a failure offers no Retry, and runs the old one never.
    slot->showEmpty(QStringLiteral("No drives yet"), {});
    EXPECT_EQ(slot->title(), QStringLiteral("No drives yet"));
    EXPECT_FALSE(slot->retryButton()->isVisible());
    slot->retryButton()->click();
    EXPECT_EQ(retried, 1);

    // An empty state's offer takes the button with its own words; a failure
    // after it says "Retry" again, and loading offers nothing.
    int created = 0;
    slot->showEmpty(QStringLiteral("No automations yet"), {}, {QStringLiteral("Create one"), [&] { ++created; }});
    ASSERT_TRUE(slot->retryButton()->isVisible());
    EXPECT_EQ(slot->retryButton()->text(), QStringLiteral("Create one"));
    slot->retryButton()->click();
    EXPECT_EQ(created, 1);
    slot->showFailure(QStringLiteral("Couldn't load the automations"), {}, [&] { ++retried; });
    EXPECT_EQ(slot->retryButton()->text(), QStringLiteral("Retry"));
    slot->showLoading();
    EXPECT_FALSE(slot->retryButton()->isVisible());
    slot->retryButton()->click();
    EXPECT_EQ(created + retried, 2);

    // A note's lines stand whole, each as wide as its words or the note.
    slot->resize(480, 240);
    const QString title = QStringLiteral("Couldn\u2019t load the automations of this car");
    slot->showFailure(title, QStringLiteral("The server could not be reached."), [] {});
    QApplication::processEvents();
    for (const QString& text : {title, QStringLiteral("The server could not be reached.")}) {
        QLabel* label = nullptr;
        for (auto* candidate : slot->findChildren<QLabel*>())
            if (candidate->text() == text) label = candidate;
        ASSERT_TRUE(label) << text.toStdString();
        EXPECT_GE(label->width(), std::min(label->maximumWidth(), label->fontMetrics().horizontalAdvance(text)))
            << text.toStdString();
    }

    slot->showContent();
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(slot->title(), QString());
}

}  // namespace sheet_furniture_test
}  // namespace qv::design
