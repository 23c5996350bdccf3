#include "app/shell/PageStack.h"

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/SpaceBackdrop.h"
#include "app/shell/RootParts.h"
#include "app/shell/Router.h"

#include <QStackedLayout>

namespace qv::app::shell {

PageStack::PageStack(AppModel& model, Router& router, std::set<Dest>& visited, QWidget* parent)
    : QWidget(parent), model_(model), router_(router), visited_(visited) {
    setObjectName(QStringLiteral("qv.pageStack"));
    universe_ = new design::QVSpaceUniverse(this);
    host_ = new QWidget(this);
    layout_ = new QStackedLayout(host_);
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(&router, &Router::destChanged, this, [this] { follow(); });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { followAppearance(); });
    followAppearance();
    follow();
}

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

void PageStack::resizeEvent(QResizeEvent* event) {
    universe_->setGeometry(rect());
    host_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void PageStack::follow() {
    const Dest current = router_.dest();
    visited_.insert(current);
    for (Dest dest : kAllDests) {
        if (!visited_.count(dest) || pages_.count(dest)) continue;
        QWidget* page = makePage(dest, model_, router_, host_);
        design::setPageActive(page, false);
        pages_[dest] = page;
        layout_->addWidget(page);
    }
    // Hide the old page before the new one is active, so that nothing reads
    // two active pages in between.
    for (auto& [dest, page] : pages_)
        if (dest != current) design::setPageActive(page, false);
    layout_->setCurrentWidget(pages_.at(current));
    design::setPageActive(pages_.at(current), true);
}

void PageStack::followAppearance() {
    universe_->setVisible(design::currentAppearance() == design::Appearance::Space);
    universe_->lower();
}

}  // namespace qv::app::shell
