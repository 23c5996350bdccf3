#include <gtest/gtest.h>

#include <QAbstractButton>

#include "app/services/notify/Notifier.h"
#include "app/settings/DeliveryFooter.h"
#include "app/settings/PushDeviceRow.h"
#include "app/settings/SeverityHighlight.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::pages::settings {
namespace {

TEST(DeliveryFooterView, WarnsOnlyWhileTheNotificationServiceDoesNotAnswer) {
    qv::test::TestHome home;
    DeliveryFooter footer([] { return std::string("me@x.test"); });
    EXPECT_FALSE(footer.warningShown());
    EXPECT_TRUE(footer.lineText(0).endsWith(QStringLiteral("Email goes to me@x.test.")));
    EXPECT_EQ(footer.lineText(2), QStringLiteral("The five-minute check has not run yet."));
    // No service on the bus counts as switched off, as a refusal does.
    for (const auto permission : {NotificationPermission::notDetermined, NotificationPermission::denied}) {
        footer.takePermission(permission);
        EXPECT_TRUE(footer.warningShown());
    }
    footer.takePermission(NotificationPermission::granted);
    EXPECT_FALSE(footer.warningShown());
}

TEST(DeliveryFooterView, ReadsWhatThisDeviceRecorded) {
    qv::test::TestHome home;
    prefs::set(prefs::lastShareAt, 1.0);  // long ago
    prefs::set(prefs::lastShareVia, std::string("link"));
    DeliveryFooter footer([] { return std::string("your account address"); });
    EXPECT_TRUE(footer.lineText(3).startsWith(QStringLiteral("Send to car last used ")))
        << footer.lineText(3).toStdString();
    EXPECT_TRUE(footer.lineText(3).endsWith(QStringLiteral(" via link.")));
}

TEST(PushDeviceRowView, FailingDetailAndForget) {
    PushDevice device;
    device.kind = "apple";
    device.id = "tok";
    device.name = "Alex's iPhone";
    device.last_error = "BadDeviceToken";
    PushDeviceRow row(device, false);
    EXPECT_EQ(row.title(), QStringLiteral("Alex's iPhone"));
    EXPECT_EQ(row.detail(), QStringLiteral("last push failed \u00b7 the device's push address is not valid"));
    EXPECT_TRUE(row.detailFailing());
    std::vector<std::string> asked;
    QObject::connect(&row, &PushDeviceRow::forgetRequested,
                     [&](const PushDevice& which) { asked.push_back(which.id); });
    row.forgetButton()->click();
    EXPECT_EQ(asked, std::vector<std::string>{"tok"});
}

TEST(SeverityHighlightView, FlashShowsTheBorder) {
    QWidget card;
    auto* row = new QWidget(&card);
    row->setGeometry(10, 20, 200, 30);
    SeverityHighlight highlight(row, &card);
    // Around the row, 4 pt beyond it on every side.
    EXPECT_EQ(highlight.geometry(), QRect(6, 16, 208, 38));
    EXPECT_FALSE(highlight.flashing());
    highlight.flash();
    EXPECT_TRUE(highlight.flashing());
}

}  // namespace
}  // namespace qv::app::pages::settings
