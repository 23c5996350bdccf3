#include "app/diagnosis/ServiceCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/kit/KitButtons.h"

namespace qv::app::pages {
namespace {

constexpr int kLinksTop = 2;
constexpr int kLinkSpacing = 4;

}  // namespace

ServiceCard::ServiceCard(std::function<void()> openAlerts, std::function<void()> openGraphs, QWidget* parent)
    : DiagRowsCard(parent) {
    auto* links = new QWidget(this);
    auto* row = new QHBoxLayout(links);
    row->setContentsMargins(0, kLinksTop, 0, 0);
    row->setSpacing(kLinkSpacing);
    auto* seeAlerts = new design::GhostButton(QStringLiteral("See alerts"), {}, std::nullopt, links);
    connect(seeAlerts, &QAbstractButton::clicked, this, std::move(openAlerts));
    auto* graphs = new design::GhostButton(QStringLiteral("Graph any signal"), {}, std::nullopt, links);
    connect(graphs, &QAbstractButton::clicked, this, std::move(openGraphs));
    row->addWidget(seeAlerts);
    row->addWidget(graphs);
    row->addStretch(1);
    column()->addWidget(links);
}

}  // namespace qv::app::pages
