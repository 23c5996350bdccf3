#include "app/shell/PageStack.h"

#include <QApplication>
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
#include "app/shell/SubPageFrame.h"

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
    connect(&router, &Router::pushedChanged, this, [this](Dest dest) {
        // Focus in the page that goes (the link or row just used) moves to
        // the page that shows, not on to whatever comes next in the window.
        QWidget* focused = QApplication::focusWidget();
        const bool focusInPages = focused && host_->isAncestorOf(focused);
        followPushed(dest);
        if (dest != router_.dest()) return;
        showCurrent();
        QWidget* shown = currentPage();
        focused = QApplication::focusWidget();
        if (focusInPages && shown && focused != shown && !shown->isAncestorOf(focused))
            shown->setFocus(Qt::OtherFocusReason);
    });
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
    return found == pages_.end() ? nullptr : found->second.front().widget;
}

QWidget* PageStack::shownPage(Dest dest) const {
    const auto found = pages_.find(dest);
    return found == pages_.end() ? nullptr : found->second.back().widget;
}

QWidget* PageStack::currentPage() const { return shownPage(router_.dest()); }

RefreshCommand* PageStack::currentRefresh() const {
    const auto found = pages_.find(router_.dest());
    return found == pages_.end() ? nullptr : found->second.back().refresh.get();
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
    visited_.insert(router_.dest());
    for (Dest dest : kAllDests) {
        if (visited_.count(dest) && !pages_.count(dest)) make(dest);
    }
    showCurrent();
}

void PageStack::showCurrent() {
    QWidget* current = currentPage();
    // Hide the old page before the new one is active, so that nothing reads
    // two active pages in between.
    for (auto& [dest, stack] : pages_) {
        for (Made& made : stack) {
            if (made.widget == current) continue;
            design::setPageActive(made.widget, false);
            if (made.refresh) made.refresh->setPageActive(false);
        }
    }
    if (const auto found = pages_.find(router_.dest()); found != pages_.end())
        layout_->setCurrentWidget(found->second.back().held);
    design::setPageActive(current, true);
    if (RefreshCommand* command = currentRefresh()) command->setPageActive(true);
    playSwitch();
    emit pageRefreshChanged();
}

void PageStack::playSwitch() {
    const auto vin = context_.model.selectedVIN();
    switch_->setPage(destId(router_.dest()), vin ? std::optional<QString>(QString::fromStdString(*vin)) : std::nullopt);
}

void PageStack::make(Dest dest) {
    pages_[dest].push_back(makeEntry(destId(dest)));
    followPushed(dest);
}

PageStack::Made PageStack::makeEntry(const QString& id, const QString& beneath) {
    const PageEntry* entry = registry_.find(id);
    Made made{id};
    // A page the registry does not know stays an empty surface rather than a hole.
    made.widget = entry && entry->make ? entry->make(context_, host_) : new QWidget(host_);
    design::setPageActive(made.widget, false);
    made.held = made.widget;
    if (!beneath.isEmpty()) {
        const PageEntry* under = registry_.find(beneath);
        made.held = new SubPageFrame(
            under ? under->title : QString(), made.widget, [this, id] { router_.back(id); }, host_);
    }
    layout_->addWidget(made.held);
    if (auto* takesRequests = qobject_cast<Page*>(made.widget); takesRequests && entry)
        context_.requests.attach(entry->id, takesRequests);
    if (entry && entry->refresh) {
        made.refresh =
            std::make_unique<RefreshCommand>([refresh = entry->refresh, page = made.widget](RefreshCommand::Done done) {
                refresh(page, std::move(done));
            });
        made.refresh->setOnChange([this] { emit pageRefreshChanged(); });
    }
    return made;
}

void PageStack::followPushed(Dest dest) {
    const auto found = pages_.find(dest);
    if (found == pages_.end()) return;  // made with its sub-pages when first shown
    std::vector<Made>& stack = found->second;
    const std::vector<QString>& wanted = router_.pushed(dest);
    // Keep the sub-pages that match the router's stack from the bottom; the rest go.
    std::size_t kept = 1;
    while (kept < stack.size() && kept - 1 < wanted.size() && stack[kept].id == wanted[kept - 1]) ++kept;
    while (stack.size() > kept) {
        // Later: the back link is still in its click.
        QWidget* gone = stack.back().held;
        layout_->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
        stack.pop_back();
    }
    for (std::size_t i = kept - 1; i < wanted.size(); ++i)
        stack.push_back(makeEntry(wanted[i], i == 0 ? destId(dest) : wanted[i - 1]));
}

void PageStack::followAppearance() {
    universe_->setVisible(design::currentAppearance() == design::Appearance::Space);
    universe_->lower();
}

}  // namespace qv::app::shell
