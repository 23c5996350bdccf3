// The sign-in page, wide and narrow, signing in and creating an account, at
// the default window size, and asking for the server's address.

#include <QLineEdit>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/SystemPrefs.h"
#include "app/model/AppModel.h"
#include "app/signin/LoginView.h"
#include "app/signin/ServerSetting.h"

namespace {

using qv::app::AppModel;
using qv::app::pages::LoginView;
using qv::app::pages::Mode;

// The page with a model of its own; the model outlives the page.
QWidget* loginPage(const std::function<void(LoginView&)>& arrange = {}, bool givenServer = true) {
    // A refused loopback address: the page has a server, and the sign-in
    // check fails at once, which leaves account creation offered.
    qv::app::pages::setServerOverride(givenServer ? std::optional<std::string>("http://127.0.0.1:9") : std::nullopt);
    // The car in place and the fields open, as the picture is taken before
    // their motion ends.
    qv::design::SystemPrefs::instance().setReduceMotionForTesting(true);
    auto* box = new QWidget;
    auto* model = new AppModel;
    auto* view = new LoginView(*model, box);
    model->setParent(box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    if (arrange) arrange(*view);
    qv::design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    return box;
}

void type(LoginView& view, const char* field, const QString& text) {
    if (auto* edit = view.findChild<QLineEdit*>(QString("login-") + field)) edit->setText(text);
}

GALLERY_PAGE(
    "signin-wide", [] { return loginPage(); }, QSize(1000, 720));

// The default window, less its menu bar: the whole form without scrolling.
GALLERY_PAGE(
    "signin-default-window", [] { return loginPage(); }, QSize(1000, 676));

// A run given no server: the page asks for its address, and says what is
// wrong with one that is none.
GALLERY_PAGE(
    "signin-server",
    [] {
        return loginPage(
            [](LoginView& view) {
                type(view, "server", "quorvel.example.org");
                type(view, "email", "driver@quorvel.test");
                type(view, "password", "quorvel-demo");
                view.submit();
            },
            false);
    },
    QSize(1000, 900));

GALLERY_PAGE(
    "signin-narrow",
    [] {
        return loginPage([](LoginView& view) {
            type(view, "email", "driver@quorvel.test");
            type(view, "password", "quorvel-demo");
        });
    },
    QSize(420, 900));

GALLERY_PAGE(
    "signin-create-account",
    [] {
        return loginPage([](LoginView& view) {
            view.setMode(Mode::Signup);
            type(view, "name", "Ada");
            type(view, "email", "ada@quorvel.test");
            type(view, "password", "short");
            type(view, "password2", "shorter");
            view.toggleReveal();
            view.submit();  // the two passwords differ: a banner, nothing sent
        });
    },
    QSize(480, 1120));

}  // namespace
