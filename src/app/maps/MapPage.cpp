#include "app/maps/MapPage.h"

#include <QEvent>

#include "app/design/Environment.h"
#include "app/maps/DriveMapView.h"
#include "app/maps/FleetMapView.h"
#include "app/maps/Locator.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/DrivesService.h"

namespace qv::app::pages {

MapPage::MapPage(PageContext& context, std::unique_ptr<LocatorSource> source, QWidget* parent)
    : Page(parent), context_(context) {
    setObjectName(QStringLiteral("qv.page.map"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    if (!source) source = makePlatformLocatorSource(this);
    fleet_ = new FleetMapView(context.model, std::move(source), this);
    drive_ = new DriveMapView(
        context.model,
        [this] {
            showFleet();
            context_.openPage(pageid::drives);
        },
        [](std::int64_t id) { return DrivesService::detail(id); }, this);
    stack_->addWidget(fleet_);
    stack_->addWidget(drive_);
    connect(&design::Environment::instance(), &design::Environment::pageActiveChanged, this, [this](QWidget* page) {
        if (page == this) followActive();
    });
}

void MapPage::accept(const PageRequest& request) {
    if (request.kind != PageRequestKind::command || request.text != QLatin1String(kReplayDriveRequest)) return;
    bool ok = false;
    const qint64 id = request.argument.value_or(QString()).toLongLong(&ok);
    context_.requests.forget(pageid::map, PageRequestKind::command);
    if (!ok) return;
    fleet_->deactivate();
    stack_->setCurrentWidget(drive_);
    drive_->open(id);
}

bool MapPage::showsDrive() const { return stack_->currentWidget() == drive_; }

void MapPage::showFleet() {
    drive_->leave();
    stack_->setCurrentWidget(fleet_);
    if (active_) fleet_->activate();
}

bool MapPage::event(QEvent* event) {
    if (event->type() == QEvent::Hide) {
        drive_->leave();
        fleet_->deactivate();
    }
    return Page::event(event);
}

void MapPage::followActive() {
    const bool active = design::pageActive(this);
    if (active == active_) return;
    active_ = active;
    if (!active) {
        drive_->leave();
        fleet_->deactivate();
    } else if (stack_->currentWidget() == fleet_) {
        fleet_->activate();
    }
}

void registerMapPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::map;
    entry.title = QStringLiteral("Map");
    entry.symbol = QStringLiteral("map");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_2);
    entry.accepts = {PageRequestKind::command};
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* {
        return new MapPage(context, nullptr, parent);
    };
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
