// Samples of the window chrome: the top bar in its states, the demo and
// impersonation banners, toasts, the standard buttons, the page foot and the
// car picker.
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/model/AppModel.h"
#include "app/shell/CarPicker.h"
#include "app/shell/DemoBanner.h"
#include "app/shell/ImpersonationBanner.h"
#include "app/shell/PageChromeButton.h"
#include "app/shell/PageChromeFoot.h"
#include "app/shell/Router.h"
#include "app/shell/Toast.h"
#include "app/shell/TopBar.h"
#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace {
using namespace qv;
using namespace qv::app;
using namespace qv::app::shell;

constexpr const char* kTwoCars = R"({
  "tesla": {"connected": true},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep"}
  ]})";
constexpr const char* kOneCar = R"({
  "tesla": {"connected": true},
  "vehicles": [{"vin": "5YJSA1E26MF000003", "name": "Aurora", "state": "online"}]})";
constexpr const char* kThreeCarsUnconnected = R"({
  "tesla": {"connected": false},
  "vehicles": [
    {"vin": "LRW3E7FS0PC000004", "name": "", "state": "offline"},
    {"vin": "5YJYGDEE1MF000005", "name": "Family hauler", "state": "asleep"},
    {"vin": "7G2CEHED5RA000006", "name": "Work", "state": "online"}
  ]})";
constexpr const char* kWaiting =
    R"({"tesla": {"connected": true}, "tesla_setup": {"state": "key", "can_connect": true, "connected_accounts": 1, "cars": []}, "vehicles": []})";

AppModel* modelWith(QObject* owner, const char* summary) {
    auto* model = new AppModel(owner);
    if (summary) model->setSummary(decode<Summary>(summary));
    return model;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(design::themedFont(design::FontDesign::Monospaced, 10, QFont::Normal));
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, design::mutedInk().resolved());
    label->setPalette(colors);
    return label;
}

QWidget* topBars() {
    // The two-car sample shows its second car selected; the others fall
    // back to their first car.
    prefs::set(prefs::selectedVIN, "7SAYGDEE9PF000002");
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* router = new shell::Router(box);
    const auto add = [&](const QString& title, const char* summary) {
        column->addWidget(caption(title, box));
        auto* bar = new TopBar(*modelWith(box, summary), *router, box);
        column->addWidget(bar);
        return bar;
    };
    add("no summary", nullptr);
    add("a Tesla account, no cars yet", kWaiting);
    add("one car", kOneCar);
    add("two cars, the second selected", kTwoCars);
    add("three cars, no Tesla connection", kThreeCarsUnconnected);
    auto* running = add("wake & read running (reduce transparency: hairline)", kOneCar);
    running->wakeButton()->setBusy(true);
    running->wakeButton()->setActionEnabled(false);
    running->refreshButton()->setActionEnabled(false);
    running->setReduceTransparency(true);
    return box;
}

QWidget* banners() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new DemoBanner(
        *modelWith(box, R"({"settings": {"user": {"email": "demo@quorvel.test", "demo": true}}})"), box));
    auto* viewing = modelWith(box, R"({"impersonated_by": "admin@quorvel.test"})");
    viewing->setUser(decode<User>(R"({"email": "someone@example.com"})"));
    column->addWidget(new ImpersonationBanner(*viewing, box));
    column->addWidget(new ImpersonationBanner(*modelWith(box, R"({"impersonated_by": ""})"), box));
    return box;
}

QWidget* narrowDemo() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new DemoBanner(*modelWith(box, R"({"settings": {"user": {"demo": true}}})"), box));
    return box;
}

QWidget* toastHost(std::optional<ToastItem> item, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setFixedHeight(96);
    auto* overlay = new ToastOverlay(host);
    overlay->setToast(std::move(item));
    return host;
}

QWidget* toasts() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toastHost(ToastItem{.text = "Settings saved"}, box));
    column->addWidget(toastHost(
        ToastItem{.text = "Couldn't reach the car", .isError = true, .actionTitle = QString("Retry"), .action = [] {}},
        box));
    column->addWidget(
        toastHost(ToastItem{.text = "Climate is on", .actionTitle = QString("Undo"), .action = [] {}}, box));
    column->addWidget(toastHost(
        ToastItem{
            .text =
                "The charge limit was saved, but the car was asleep: it takes the new limit when it next wakes up."},
        box));
    return box;
}

QWidget* buttons() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const std::pair<QVBtnKind, const char*> kinds[] = {
        {QVBtnKind::plain, "Plain"}, {QVBtnKind::primary, "Primary"}, {QVBtnKind::ghost, "Ghost"}};
    const char* states[] = {"live", "resting", "busy", "small", "small h=28 hit=44"};
    for (int c = 0; c < 5; ++c) grid->addWidget(caption(states[c], box), 0, c + 1);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(caption(kinds[r].second, box), r + 1, 0);
        for (int c = 0; c < 5; ++c) {
            auto* button = new QVBtn(QString::fromLatin1(kinds[r].second), kinds[r].first, {}, box);
            if (c == 1) button->setActionEnabled(false);
            if (c == 2) {
                button->setBusy(true);
                button->setActionEnabled(false);
            }
            if (c >= 3) button->setSmall(true);
            if (c == 4) {
                button->setVisualHeight(28);
                button->setMinHitHeight(44);
            }
            grid->addWidget(button, r + 1, c + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    grid->addWidget(new QVBtn("A long title stays on one line", QVBtnKind::primary, {}, box), 4, 1, 1, 3,
                    Qt::AlignLeft);
    return box;
}

QWidget* pageFoot() {
    auto* page = new QWidget;
    setPageTitle(page, "Dashboard");
    auto* column = new QVBoxLayout(page);
    column->addWidget(caption("page \"" + pageTitle(page) + "\": backdrop in space only", page));
    column->addStretch();
    PageFoot::apply(page);
    return page;
}

QWidget* carPicker() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* model = modelWith(box, kTwoCars);
    for (bool shows : {true, false}) {
        auto* region = new QWidget(box);
        design::setChromeShowsCars(region, shows);
        auto* row = new QHBoxLayout(region);
        row->setContentsMargins(0, 0, 0, 0);
        auto* picker = new CarPicker(*model, region);
        row->addWidget(
            caption(shows ? "chrome shows cars: picker hidden = " + QString(picker->isHidden() ? "yes" : "no")
                          : "no car chrome: an empty item, hidden = " + QString(picker->isHidden() ? "yes" : "no"),
                    region));
        row->addWidget(picker);
        row->addStretch();
        column->addWidget(region);
    }
    return box;
}

}  // namespace

GALLERY_PAGE("shell-chrome-topbar", topBars, QSize(680, 0));
GALLERY_PAGE("shell-chrome-banners", banners, QSize(680, 0));
GALLERY_PAGE("shell-chrome-demo-narrow", narrowDemo, QSize(300, 0));
GALLERY_PAGE("shell-chrome-toasts", toasts, QSize(520, 0));
GALLERY_PAGE("shell-chrome-buttons", buttons);
GALLERY_PAGE("shell-chrome-page-foot", pageFoot, QSize(360, 140));
GALLERY_PAGE("shell-chrome-car-picker", carPicker, QSize(420, 0));
