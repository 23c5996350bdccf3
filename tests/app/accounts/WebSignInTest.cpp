// The web sign-in end to end against the local server, in a real web view:
// the session cookie reaches the first request, the server's sign-in page
// posts to its callback, and the redirect to "/?tesla=connected" closes the
// sheet without being loaded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QOpenGLContext>

#include "app/accounts/WebSignIn.h"
#include "app/accounts/WebSignInSheet.h"
#include "app/design/OpenLink.h"
#include "app/design/TextStyles.h"
#include "app/kit/FailureNote.h"
#include "app/model/ModelFixture.h"
#include "app/shared/CopyRow.h"
#include "app/support/EventLoop.h"

namespace qv::app::pages {
namespace web_sign_in_test {

class WebSignInTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        // The engine's sandbox refuses to run as root; only a test run says so, never the app.
        if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        ModelFixture::SetUp();
        signIn();
        window_.resize(800, 800);
        window_.show();
    }

    std::vector<Json> requestsTo(const std::string& path) const {
        std::vector<Json> out;
        for (const auto& entry : server_.requests())
            if (entry["path"] == path) out.push_back(entry);
        return out;
    }

    QWidget window_;
};

TEST_F(WebSignInTest, ConnectsEndToEndAndClosesOnTheServersRoot) {
    bool done = false;
    openWebSignIn(&window_, QStringLiteral("/auth/tesla/start?account=1"), [&](SignInEnd) { done = true; });
    auto* sheet = window_.findChild<WebSignInSheet*>();
    ASSERT_TRUE(sheet);
    // The engine draws through the process's shared context, made before it was opened.
    EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
    bool loaded = false;
    bool loadedOk = false;
    QObject::connect(sheet, &WebSignInSheet::pageLoaded, sheet, [&](bool ok) {
        loaded = true;
        loadedOk = ok;
    });
    if (!qv::test::waitUntil([&] { return loaded || !requestsTo("/auth/tesla/start").empty(); }, 30000))
        GTEST_SKIP() << "the web engine did not start here, so the sign-in cannot be shown";
    ASSERT_TRUE(qv::test::waitUntil([&] { return loaded; }, 30000));
    ASSERT_TRUE(loadedOk);

    // The first request already carried the session: the cookie was in the store before the load.
    const auto starts = requestsTo("/auth/tesla/start");
    ASSERT_EQ(starts.size(), 1u);
    const auto cookie = starts[0]["headers"].value("Cookie", std::string());
    EXPECT_NE(cookie.find("ts_session="), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("ts_back="), std::string::npos);

    sheet->runScript(QStringLiteral("document.getElementById('allow').click();"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 30000));
    EXPECT_EQ(requestsTo("/auth/tesla/callback").size(), 1u);
    // The server's root with "tesla=connected" is decided, never loaded.
    EXPECT_TRUE(requestsTo("/").empty());
    const auto setup = server_.tesla(Json::object());
    EXPECT_EQ(setup["state"], "key");
}

TEST_F(WebSignInTest, APathOffTheServerIsRefused) {
    bool done = false;
    openWebSignIn(&window_, QStringLiteral("//elsewhere.example/steal"), [&](SignInEnd) { done = true; });
    EXPECT_FALSE(window_.findChild<WebSignInSheet*>());
    qv::test::settle(50);
    EXPECT_FALSE(done);  // the alert says why; its closing ends the sign-in
}

// Run as root with the sandbox on, the engine would end the application: the
// sheet says so before making any of it, and offers the browser instead.
TEST(WebSignInAsRoot, TheSheetSaysItCannotOpenAndOffersTheBrowser) {
    if (geteuid() != 0) GTEST_SKIP() << "only root meets the engine's refusal; elsewhere it would start";
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool hadSandbox = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool hadFlags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    std::vector<QUrl> opened;
    bool browserStarts = true;
    design::openlink::testOpener() = [&](const QUrl& url) {
        opened.push_back(url);
        return browserStarts;
    };
    // Whether a browser started or not, the press says where the sign-in
    // went and shows its address to copy: a desktop may open nothing and say nothing.
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts ? "a browser started" : "no browser started");
        browserStarts = starts;
        opened.clear();
        const QUrl target(QStringLiteral("https://cars.example.com/auth/tesla/start?account=1"));
        WebSignInSheet sheet(target, std::string("https://cars.example.com"), std::nullopt);
        EXPECT_EQ(sheet.page(), nullptr);
        auto* note = sheet.findChild<design::FailureNote*>(QStringLiteral("qv.webSignIn.cannotStart"));
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->reason().contains(QStringLiteral("root"))) << note->reason().toStdString();
        auto* browser = sheet.findChild<QAbstractButton*>(QStringLiteral("qv.webSignIn.openInBrowser"));
        ASSERT_TRUE(browser);
        EXPECT_FALSE(sheet.findChild<CopyRow*>(QStringLiteral("qv.webSignIn.address")));
        bool handed = false;
        QObject::connect(&sheet, &WebSignInSheet::handedToBrowser, &sheet, [&] { handed = true; });
        browser->click();
        EXPECT_EQ(opened, std::vector<QUrl>{target});
        EXPECT_TRUE(handed);
        auto* address = sheet.findChild<CopyRow*>(QStringLiteral("qv.webSignIn.address"));
        ASSERT_TRUE(address);
        EXPECT_EQ(address->value(), target.toString());
        auto* said = sheet.findChild<design::StyledLabel*>(QStringLiteral("qv.webSignIn.browserNote"));
        ASSERT_TRUE(said);
        EXPECT_EQ(said->sourceText().startsWith(QStringLiteral("No browser started")), !starts);
    }
    design::openlink::testOpener() = {};
    if (hadSandbox) qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    if (hadFlags) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace web_sign_in_test
}  // namespace qv::app::pages
