// The driving view's layout as the settings page edits it: every change is
// written at once through the normalisation, "Reset to default" is off while
// the layout is the default and writes the default text (not the empty text).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>

#include "app/design/ToggleStyle.h"
#include "app/kit/LayoutEditor.h"
#include "app/kit/PushButton.h"
#include "app/model/HudLayout.h"
#include "app/settings/DrivingLayoutPage.h"
#include "app/shared/HudLayoutEditor.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace driving_layout_page_test {

QAbstractButton* namedButton(QWidget& page, const QString& name) {
    for (auto* candidate : page.findChildren<QAbstractButton*>())
        if (candidate->accessibleName() == name || candidate->text() == name) return candidate;
    ADD_FAILURE() << "no button " << name.toStdString();
    return nullptr;
}

design::QuorvelToggle* toggleOf(QWidget& page, const QString& title) {
    for (auto* toggle : page.findChildren<design::QuorvelToggle*>())
        if (toggle->text() == title) return toggle;
    ADD_FAILURE() << "no switch " << title.toStdString();
    return nullptr;
}

TEST(DrivingLayoutPage, EachChangeIsWrittenAtOnceAndResetTurnsOffAtTheDefault) {
    qv::test::TestHome home;
    DrivingLayoutPage page;
    auto* reset = page.editor()->resetButton();
    EXPECT_FALSE(reset->actionEnabled()) << "the empty text is the default layout";

    toggleOf(page, QStringLiteral("Battery"))->click();
    QCoreApplication::processEvents();
    const auto stored = HudLayout::normalised(prefs::get(prefs::hudLayout));
    EXPECT_EQ(stored.entries().size(), 16u);
    EXPECT_EQ(stored.isOn("battery"), false);
    EXPECT_EQ(prefs::get(prefs::hudLayout), stored.raw()) << "the full array, as the normalisation writes it";
    EXPECT_TRUE(page.editor()->resetButton()->actionEnabled());

    namedButton(page, QStringLiteral("Move Battery up"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(HudLayout::normalised(prefs::get(prefs::hudLayout)).entries().front().id, "battery");

    page.editor()->resetButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(prefs::get(prefs::hudLayout), HudLayout::normalised("").raw());
    EXPECT_FALSE(page.editor()->resetButton()->actionEnabled());
}

TEST(DrivingLayoutPage, OpensOnTheStoredLayout) {
    qv::test::TestHome home;
    prefs::set(prefs::hudLayout, std::string(R"([{"id":"range","on":false},{"id":"battery","on":true}])"));
    DrivingLayoutPage page;
    EXPECT_FALSE(toggleOf(page, QStringLiteral("Range"))->isChecked());
    EXPECT_TRUE(page.editor()->resetButton()->actionEnabled());
    EXPECT_EQ(page.editor()->model().order().front(), "range");
}

}  // namespace driving_layout_page_test
}  // namespace qv::app::pages
