#include "app/accounts/TeslaAccountsPage.h"

#include <QVBoxLayout>

#include "app/accounts/TeslaAccountsView.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRefresh.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"

namespace qv::app::pages {

TeslaAccountsPage::TeslaAccountsPage(PageContext& context, QWidget* parent) : Page(parent), context_(context) {
    setObjectName(QStringLiteral("qv.page.teslaAccounts"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new TeslaAccountsView(context.model, std::nullopt, this);
    layout->addWidget(view_);
}

void TeslaAccountsPage::accept(const PageRequest& request) {
    if (request.kind != PageRequestKind::command || request.text != QLatin1String(kAccountsOwnerRequest)) return;
    bool number = false;
    const qlonglong id = request.argument.value_or(QString()).toLongLong(&number);
    view_->setOwner(number ? std::optional<std::int64_t>(id) : std::nullopt);
    // Taken: the own page, opened later, is the own page again.
    context_.requests.forget(QString::fromLatin1(pageid::teslaAccounts), PageRequestKind::command);
}

void registerAccountsPages(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QString::fromLatin1(pageid::teslaAccounts);
    entry.title = QStringLiteral("Tesla accounts");
    entry.symbol = QStringLiteral("car.2.fill");
    entry.section = PageSection::none;
    entry.parentPage = QString::fromLatin1(pageid::settings);
    entry.accepts = {PageRequestKind::command};
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* {
        auto* page = new TeslaAccountsPage(context, parent);
        page->view()->load();  // as it comes on screen
        return page;
    };
    entry.refresh = refreshOf<TeslaAccountsPage>(
        [](TeslaAccountsPage& page, RefreshCommand::Done done) { page.view()->load(std::move(done)); });
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
