#pragma once
// "Tesla accounts": the car accounts page, pushed over the settings. Opened
// with the request `kAccountsOwnerRequest` (argument: a member's id) it is
// that member's page, as the people card opens it for an administrator.

#include "app/page/Page.h"

namespace qv::app {
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class TeslaAccountsView;

class TeslaAccountsPage : public Page {
    Q_OBJECT
public:
    TeslaAccountsPage(PageContext& context, QWidget* parent = nullptr);

    void accept(const PageRequest& request) override;
    TeslaAccountsView* view() const { return view_; }

private:
    PageContext& context_;
    TeslaAccountsView* view_;
};

void registerAccountsPages(PageRegistry& registry);

}  // namespace qv::app::pages
