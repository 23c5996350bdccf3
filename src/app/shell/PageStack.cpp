#include "app/shell/PageStack.h"

#include <QStackedLayout>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/MotionModifiers.h"
#include "app/design/SpaceBackdrop.h"
#include "app/model/AppModel.h"
#include "app/page/Page.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/page/RefreshCommand.h"
#include "app/shell/Router.h"

namespace qv::app::shell {

PageStack::PageStack(PageContext& context, Router& router, std::set<Dest>& visited, const PageRegistry& pages,
                     QWidget* parent)
    : QWidget(parent), context_(context), router_(router), registry_(pages), visited_(visited) {
    setObjectName(QStringLiteral("qv.pageStack"));
    universe_ = new design::QVSpaceUniverse(this);
    host_ = new QWidget(this);
    layout_ = new QStackedLayout(host_);
    layout_->setContentsMargins(0, 0, 0, 0);
    switch_ = new design::QVSwitchEffect(host_);
    connect(&router, &Router::destChanged, this, [this] { follow(); });
    connect(&context_.model, &AppModel::selectedCarChanged, this, [this] { playSwitch(); });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { followAppearance(); });
    followAppearance();
    follow();
}

PageStack::~PageStack() = default;

std::vector<Dest> PageStack::keptPages() const {
    std::vector<Dest> kept;
    for (Dest dest : kAllDests)
        if (pages_.count(dest)) kept.push_back(dest);
    return kept;
}

QWidget* PageStack::page(Dest dest) const {
    const auto found = pages_.find(dest);
    return found == pages_.end() ? nullptr : found->second;
}

QWidget* PageStack::currentPage() const { return page(router_.dest()); }

RefreshCommand* PageStack::currentRefresh() const {
    const auto found = refreshes_.find(router_.dest());
    return found == refreshes_.end() ? nullptr : found->second.get();
}

bool PageStack::refreshCurrent() {
    RefreshCommand* command = currentRefresh();
    if (!command) return false;
    command->trigger();
    return true;
}

void PageStack::resizeEvent(QResizeEvent* event) {
    universe_->setGeometry(rect());
    host_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void PageStack::follow() {
    const Dest current = router_.dest();
    visited_.insert(current);
    for (Dest dest : kAllDests) {
        if (visited_.count(dest) && !pages_.count(dest)) make(dest);
    }
    // Hide the old page before the new one is active, so that nothing reads
    // two active pages in between.
    for (auto& [dest, page] : pages_)
        if (dest != current) design::setPageActive(page, false);
    for (auto& [dest, command] : refreshes_)
        if (dest != current) command->setPageActive(false);
    layout_->setCurrentWidget(pages_.at(current));
    design::setPageActive(pages_.at(current), true);
    if (RefreshCommand* command = currentRefresh()) command->setPageActive(true);
    playSwitch();
    emit pageRefreshChanged();
}

void PageStack::playSwitch() {
    const auto vin = context_.model.selectedVIN();
    switch_->setPage(destId(router_.dest()), vin ? std::optional<QString>(QString::fromStdString(*vin)) : std::nullopt);
}

void PageStack::make(Dest dest) {
    const PageEntry* entry = registry_.find(destId(dest));
    // A page the registry does not know stays an empty surface rather than a hole.
    QWidget* page = entry && entry->make ? entry->make(context_, host_) : new QWidget(host_);
    design::setPageActive(page, false);
    pages_[dest] = page;
    layout_->addWidget(page);
    if (auto* takesRequests = qobject_cast<Page*>(page); takesRequests && entry)
        context_.requests.attach(entry->id, takesRequests);
    if (entry && entry->refresh) {
        auto command = std::make_unique<RefreshCommand>(
            [refresh = entry->refresh, page](RefreshCommand::Done done) { refresh(page, std::move(done)); });
        command->setOnChange([this] { emit pageRefreshChanged(); });
        refreshes_[dest] = std::move(command);
    }
}

void PageStack::followAppearance() {
    universe_->setVisible(design::currentAppearance() == design::Appearance::Space);
    universe_->lower();
}

}  // namespace qv::app::shell
