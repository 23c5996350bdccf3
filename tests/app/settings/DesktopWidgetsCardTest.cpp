// The settings' desktop widgets: adding, configuring and removing a widget
// stores it where the widget program reads it and wakes the program; a
// program that cannot start is said out loud.

#include <gtest/gtest.h>

#include "app/design/TextStyles.h"
#include "app/kit/PushButton.h"
#include "app/settings/DesktopWidgetsCard.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/shared/widgets/WidgetConfigSheet.h"
#include "app/support/EventLoop.h"
#include "app/support/PageFixture.h"
#include "core/store/Store.h"
#include "support/FaultyFiles.h"
#include "support/SteppedClock.h"

namespace qv::app::test {
namespace {

using pages::DesktopWidgetsCard;
using pages::settings::SettingsCardContext;
using widgets::WidgetKind;
using widgets::WidgetSize;

class DesktopWidgetsCardTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        host_ = std::make_unique<QWidget>();
        host_->resize(800, 600);
        state_ = std::make_unique<pages::settings::SettingsState>(*model_);
        saver_ = std::make_unique<pages::settings::SettingsSaver>(*state_, clock_);
        cardContext_ = std::make_unique<SettingsCardContext>(SettingsCardContext{*context_, *state_, *saver_});
        card_ = new DesktopWidgetsCard(*cardContext_, host_.get());
        card_->syncWidgets = [this] {
            ++wakes_;
            return programStarts_;
        };
        host_->show();
    }
    void TearDown() override {
        host_.reset();
        cardContext_.reset();
        saver_.reset();
        state_.reset();
        PageFixture::TearDown();
    }
    design::QVBtn* button(const QString& title) const {
        for (auto* candidate : card_->findChildren<design::QVBtn*>())
            if (candidate->text() == title && candidate->isVisible()) return candidate;
        return nullptr;
    }
    QString note() const {
        for (auto* label : card_->findChildren<design::StyledLabel*>())
            if (label->isVisible() && label->sourceText().startsWith(QStringLiteral("Saved.")))
                return label->sourceText();
        return {};
    }

    qv::test::SteppedClock clock_;
    std::unique_ptr<QWidget> host_;
    std::unique_ptr<pages::settings::SettingsState> state_;
    std::unique_ptr<pages::settings::SettingsSaver> saver_;
    std::unique_ptr<SettingsCardContext> cardContext_;
    DesktopWidgetsCard* card_ = nullptr;
    int wakes_ = 0;
    bool programStarts_ = true;
};

TEST_F(DesktopWidgetsCardTest, AddConfigureAndRemoveWithoutAShell) {
    EXPECT_TRUE(card_->shownIds().empty());
    ASSERT_TRUE(button(QStringLiteral("Add Car")));
    button(QStringLiteral("Add Car"))->click();
    button(QStringLiteral("Add Car & Controls"))->click();
    auto placed = widgets::loadPlacements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].kind, WidgetKind::battery);
    EXPECT_EQ(placed[0].size, WidgetSize::small);
    EXPECT_EQ(placed[1].kind, WidgetKind::controls);
    EXPECT_EQ(card_->shownIds(), (std::vector<std::string>{placed[0].id, placed[1].id}));
    EXPECT_EQ(wakes_, 2);
    EXPECT_EQ(DesktopWidgetsCard::widgetTitle(placed[1]), QStringLiteral("Car & Controls"));

    // "Edit…" opens the widget's sheet; its confirmation stores the choice.
    card_->edit(placed[1].id);
    WidgetConfigSheet* sheet = nullptr;
    ASSERT_TRUE(qv::test::waitUntil([&] { return (sheet = host_->findChild<WidgetConfigSheet*>()) != nullptr; }));
    const widgets::CarConfig chosen = sheet->config();
    emit sheet->confirmRequested();
    EXPECT_EQ(wakes_, 3);
    EXPECT_EQ(widgets::loadPlacements()[1].config, chosen);

    // "Remove" takes its row away after its own click.
    programStarts_ = false;
    ASSERT_TRUE(qv::test::waitUntil([&] { return button(QStringLiteral("Remove")) != nullptr; }));
    button(QStringLiteral("Remove"))->click();
    ASSERT_TRUE(qv::test::waitUntil([&] { return widgets::loadPlacements().size() == 1; }));
    EXPECT_EQ(widgets::loadPlacements()[0].id, placed[1].id);
    EXPECT_EQ(card_->shownIds(), std::vector<std::string>{placed[1].id});
    EXPECT_TRUE(note().contains(QStringLiteral("could not be started")));
}

// A widget the disk refuses is not "Saved": the card says why, and the
// widget program is left alone, since it would read the widgets it has.
TEST_F(DesktopWidgetsCardTest, AWidgetTheDiskRefusesIsNotReportedAsSaved) {
    programStarts_ = false;
    {
        qv::test::FaultyFiles disk;
        disk.fail(qv::test::FaultyFiles::Call::write, ENOSPC);
        button(QStringLiteral("Add Car"))->click();
    }
    EXPECT_EQ(wakes_, 0);
    EXPECT_TRUE(note().isEmpty());
    QStringList shown;
    for (auto* label : card_->findChildren<design::StyledLabel*>())
        if (label->isVisible() && label->sourceText().startsWith(QStringLiteral("Couldn")))
            shown << label->sourceText();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Couldn\u2019t save the widgets: the disk is full.")});
    // Reported as not saved, it is not placed: neither listed nor written
    // later by the store's retry once the disk takes writes again.
    EXPECT_TRUE(card_->shownIds().empty());
    Store::shared().catchUp();
    EXPECT_TRUE(widgets::loadPlacements().empty());
    // The next change is saved and wakes the program again.
    button(QStringLiteral("Add Car"))->click();
    EXPECT_EQ(wakes_, 1);
    EXPECT_EQ(widgets::loadPlacements().size(), 1u);
    EXPECT_FALSE(note().isEmpty());
}

}  // namespace
}  // namespace qv::app::test
