// A member whose desktop speaks German: the process runs in de_DE (numbers
// written "4,5"), signs in to the local server and sees both cars with their
// readings in German forms. The JSON reader once refused every answer here.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

#include "app/model/ModelFixture.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/TopBar.h"
#include "app/support/EventLoop.h"
#include "core/text/FormatContext.h"
#include "support/DecimalCommaLocale.h"

namespace qv::app::shell {
namespace {

class GermanMemberTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        if (!comma_.active()) GTEST_SKIP() << "no decimal-comma locale is installed";
        setDefaultFormatContextForTesting({"de_DE", "Europe/Berlin", std::nullopt});
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ModelFixture::SetUp();
        Store::shared().set("hasSeenIntro", true);
    }
    void TearDown() override {
        root_.reset();
        if (comma_.active()) ModelFixture::TearDown();
        QLocale::setDefault(QLocale::c());
        setDefaultFormatContextForTesting({});
    }

    // Every text the window shows in a label, joined by new lines.
    QString shownTexts() const {
        QStringList texts;
        for (const QLabel* label : root_->findChildren<QLabel*>())
            if (label->isVisibleTo(root_.get()) && !label->text().isEmpty()) texts << label->text();
        return texts.join(QLatin1Char('\n'));
    }

    qv::test::DecimalCommaLocale comma_;
    Router router_;
    std::unique_ptr<RootView> root_;
};

TEST_F(GermanMemberTest, SignsInAndSeesBothCarsWithGermanReadings) {
    signIn();
    refreshAndWait();
    ASSERT_EQ(model_->vehicles().size(), 2u) << "the car list was read";
    root_ = std::make_unique<RootView>(*model_, router_);
    root_->resize(1000, 700);
    root_->show();
    ASSERT_TRUE(root_->mainWindow());
    auto* bar = qobject_cast<TopBar*>(root_->mainWindow()->topBar());
    ASSERT_TRUE(bar);
    ASSERT_TRUE(qv::test::waitUntil([&] { return bar->chips().size() == 2; }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return shownTexts().contains(QStringLiteral("km")); }, 5000));
    const QString texts = shownTexts();
    EXPECT_FALSE(texts.contains(QStringLiteral("couldn't be read"))) << texts.toStdString();
    // A decimal comma beside a unit, and no decimal point in one (tyre
    // pressures in bar keep their point in every locale, by design).
    EXPECT_TRUE(texts.contains(QRegularExpression(QStringLiteral("\\d,\\d+\\s?(km|kWh|kW|°C|%|V)"))))
        << texts.toStdString();
    EXPECT_FALSE(texts.contains(QRegularExpression(QStringLiteral("\\d\\.\\d+\\s?(km|kWh|kW|°C|%|V)\\b"))))
        << texts.toStdString();
}

}  // namespace
}  // namespace qv::app::shell
