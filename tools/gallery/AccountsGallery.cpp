// The car accounts: the page loaded (as an administrator, as a member, and
// another member's), empty and failing at three window sizes; an account's
// card with its form open; the set-up banner in each of its states; and the
// sheets — disconnect, the removal's result, the virtual key's link.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/accounts/TeslaAccountEditor.h"
#include "app/accounts/TeslaAccountsView.h"
#include "app/design/CardStyle.h"
#include "app/design/TextStyles.h"
#include "app/model/AppModel.h"
#include "app/shared/CarRemovalResultSheet.h"
#include "app/shell/TeslaSetupBanner.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

std::string accountsSample() {
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../tests/fixtures/server/tesla-accounts.json")));
    if (!file.open(QIODevice::ReadOnly)) return "{}";
    return file.readAll().toStdString();
}

qv::Summary summaryFor(bool admin, const char* setup = nullptr) {
    std::string text = std::string(R"({"settings": {"is_admin": )") + (admin ? "true" : "false") +
                       R"(, "user": {"id": 1, "email": "alex@example.com"}}, "vehicles": [])";
    if (setup) text += std::string(R"(, "tesla_setup": )") + setup;
    text += "}";
    return qv::decode<qv::Summary>(text);
}

enum class Show { loaded, empty, failing };

// A page body with the model it reads.
class AccountsSample : public QWidget {
public:
    AccountsSample(Show show, bool admin, std::optional<std::int64_t> owner) {
        model_.setSummary(summaryFor(admin));
        model_.setUser(qv::decode<qv::User>(R"({"id": 1, "email": "alex@example.com"})"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new pages::TeslaAccountsView(model_, owner, this);
        layout->addWidget(view);
        if (show == Show::loaded) {
            auto data = qv::decode<qv::TeslaAccountsFull>(accountsSample());
            if (!admin && data.accounts)
                std::erase_if(*data.accounts, [](const qv::TeslaAccountFull& a) { return !a.mine.value_or(false); });
            view->present(std::move(data));
        }
        if (show == Show::empty) {
            qv::TeslaAccountsFull empty;
            empty.accounts = std::vector<qv::TeslaAccountFull>{};
            empty.can_connect = false;
            view->present(std::move(empty));
        }
        if (show == Show::failing)
            view->loadFailed(QStringLiteral("The server could not be reached. Check the address and your connection."));
        // The folded groups open, so that their rows show.
        for (auto* group : findChildren<QAbstractButton*>(QStringLiteral("qv.accounts.fold"))) group->setChecked(true);
    }

private:
    AppModel model_;
};

const bool kPages = [] {
    const std::pair<Show, const char*> shows[] = {
        {Show::loaded, "loaded"}, {Show::empty, "empty"}, {Show::failing, "failing"}};
    const QSize sizes[] = {{800, 600}, {1000, 700}, {1600, 1000}};
    for (const auto& [show, word] : shows)
        for (const auto size : sizes)
            qv::gallery::pages().push_back({QStringLiteral("accounts-%1-%2").arg(QLatin1String(word)).arg(size.width()),
                                            [show] { return new AccountsSample(show, true, std::nullopt); }, size});
    qv::gallery::pages().push_back({QStringLiteral("accounts-member-1000"),
                                    [] { return new AccountsSample(Show::loaded, false, std::nullopt); },
                                    QSize(1000, 700)});
    qv::gallery::pages().push_back({QStringLiteral("accounts-owner-1000"),
                                    [] { return new AccountsSample(Show::loaded, true, 2); }, QSize(1000, 700)});
    return true;
}();

// The banner over a strip of page, in one state.
class BannerSample : public QWidget {
public:
    explicit BannerSample(const char* setup) {
        model_.setSummary(summaryFor(false, setup));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new shell::TeslaSetupBanner(model_, this));
        column->addStretch(1);
    }

private:
    AppModel model_;
};

const bool kBanners = [] {
    const std::pair<const char*, const char*> states[] = {
        {"connect", R"({"state": "connect", "can_connect": true, "connected_accounts": 0, "cars": []})"},
        {"connect-refused", R"({"state": "connect", "can_connect": false, "connected_accounts": 0, "cars": []})"},
        {"reconnect", R"({"state": "reconnect", "can_connect": true, "account_id": 1, "connected_accounts": 1,
                          "cars": []})"},
        {"discover", R"({"state": "discover", "can_connect": true, "account_id": 1, "connected_accounts": 1,
                         "cars": []})"},
        {"key", R"({"state": "key", "can_connect": true, "account_id": 1, "connected_accounts": 1,
                    "cars": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova", "key_paired": true},
                             {"vin": "7SAYGDEE9PF000002", "name": "Comet", "key_paired": false}],
                    "key_url": "https://tesla.com/_ak/cars.example.com"})"},
        {"key-nolink", R"({"state": "key", "can_connect": true, "account_id": 1, "connected_accounts": 1,
                           "cars": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova"}]})"},
    };
    for (const auto& [name, setup] : states)
        for (const int width : {800, 1200})
            qv::gallery::pages().push_back({QStringLiteral("setup-banner-%1-%2").arg(QLatin1String(name)).arg(width),
                                            [setup] { return new BannerSample(setup); }, QSize(width, 200)});
    return true;
}();

// A window with a card, so that the dimming under a sheet shows.
QWidget* windowBehind() {
    auto* window = new QWidget;
    auto* column = new QVBoxLayout(window);
    auto* card = new qv::design::Card;
    auto* inside = new QVBoxLayout(card);
    inside->addWidget(new qv::design::SectionLabel(QStringLiteral("Tesla accounts")));
    column->addWidget(card);
    column->addStretch(1);
    return window;
}

GALLERY_PAGE(
    "car-removal-result-revocation",
    [] {
        auto* window = windowBehind();
        showCarRemovalResult(window,
                             qv::decode<qv::CarRemovalResult>(
                                 R"({"ok": true, "removed": ["7SAYGDEE9PF000002"], "history_deleted": false,
                                     "revocation_required": true,
                                     "revocation_url": "https://auth.tesla.com/user/revoke/consent?revoke_client_id=c7a1f2e0",
                                     "warnings": ["Comet stays in the Tesla account family@example.com; only this server stops using it."]})"),
                             {});
        return window;
    },
    QSize(640, 560));

GALLERY_PAGE(
    "car-removal-result-plain",
    [] {
        auto* window = windowBehind();
        showCarRemovalResult(
            window, qv::decode<qv::CarRemovalResult>(R"({"ok": true, "removed": ["A", "B"], "history_deleted": true})"),
            {});
        return window;
    },
    QSize(640, 400));

// The page with its disconnect dialog open over it.
GALLERY_PAGE(
    "accounts-disconnect-dialog",
    [] {
        auto* sample = new AccountsSample(Show::loaded, true, std::nullopt);
        if (auto* view = sample->findChild<pages::TeslaAccountsView*>())
            view->confirmRemoval(view->shownAccounts().back());
        return sample;
    },
    QSize(1000, 700));

}  // namespace
