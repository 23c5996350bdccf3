#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PopUpMenu.h"

namespace qv::design {
namespace {

// At its size hint the control shows its longest entry whole, in every
// appearance (their fonts differ), whichever entry is chosen.
TEST(PopUpButton, SizeHintShowsTheLongestEntryWhole) {
    const std::vector<std::vector<QString>> menus{
        {QStringLiteral("All categories"), QStringLiteral("Charging"), QStringLiteral("(no category)")},
        {QStringLiteral("Every minute"), QStringLiteral("Every 5 minutes"), QStringLiteral("Automatic")},
        {QStringLiteral("W")},
    };
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark, Appearance::Art, Appearance::Space}) {
        ScopedAppearance scoped(appearance);
        const QFontMetricsF metrics(themedFont(FontDesign::Default, type::kBody, QFont::Normal));
        for (const auto& texts : menus) {
            PopUpButton button;
            std::vector<PopUpItem> items{{QStringLiteral("Heading that is never shown in the control"), {}, true}};
            for (const auto& text : texts) items.push_back({text, text});
            button.setItems(items);
            button.resize(button.sizeHint());
            for (int i = 1; i < button.count(); ++i) {
                SCOPED_TRACE(button.itemText(i).toStdString());
                EXPECT_EQ(metrics.elidedText(button.itemText(i), Qt::ElideRight, button.textBox().width()),
                          button.itemText(i));
            }
            EXPECT_LT(button.sizeHint().width(), metrics.horizontalAdvance(items[0].text));
        }
    }
}

}  // namespace
}  // namespace qv::design
