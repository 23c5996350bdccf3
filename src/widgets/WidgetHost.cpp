#include "WidgetHost.h"

#include <QDBusConnection>
#include <QMessageBox>
#include <cstdio>

#include "WidgetPicker.h"
#include "WidgetWindow.h"
#include "app/design/Appearance.h"
#include "app/design/SystemPrefs.h"
#include "app/handback/WindowThread.h"
#include "app/services/commands/CarCommand.h"
#include "app/services/commands/CommandRunner.h"
#include "app/services/notify/AppLaunch.h"
#include "app/services/notify/WidgetReload.h"
#include "app/services/widgets/WidgetPhoto.h"
#include "app/services/widgets/WidgetProvider.h"
#include "core/net/API.h"
#include "core/net/CarCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

using namespace qv::app::widgets;

namespace {

constexpr int kSettleMs = 700;
constexpr const char* kCannotOpenApp = "Couldn't open Quorvel";

QDBusConnection reloadBus() {
    // Tests stay off the member's session bus.
    if (qEnvironmentVariableIsSet("QUORVEL_TEST")) return QDBusConnection(QString());
    return QDBusConnection::sessionBus();
}

qv::design::Scheme schemeOf(bool dark) { return dark ? qv::design::Scheme::Dark : qv::design::Scheme::Light; }

int msUntil(double at) {
    const double ms = (at - qv::nowSince1970()) * 1000;
    // Held inside what a timer takes; a past time fires at once. Rounded up:
    // a wake a millisecond early finds the entry due not yet in force.
    return static_cast<int>(std::ceil(std::clamp(ms, 0.0, 24.0 * 3600 * 1000)));
}

}  // namespace

WidgetHost::WidgetHost(WidgetHostOptions options)
    : probe_(options.probe),
      openInApp_(options.openInApp ? std::move(options.openInApp) : qv::app::notify::openInApplication),
      desktop_(options.desktop ? options.desktop : &qv::design::SystemPrefs::instance()) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &WidgetHost::storeChanged);
    QDBusConnection bus = options.bus ? *options.bus : reloadBus();
    busConnected_ =
        bus.isConnected() && bus.connect(QString(), QString::fromLatin1(qv::app::notify::kWidgetsPath),
                                         QString::fromLatin1(qv::app::notify::kWidgetsInterface),
                                         QString::fromLatin1(qv::app::notify::kWidgetsReload), this, SLOT(reloadAll()));
    // The automatic skin is the desktop's light or dark, live.
    connect(desktop_, &qv::design::SystemPrefs::darkSchemeChanged, this, &WidgetHost::followScheme);
    // Without a bus (or besides it), a change in the store that the widgets
    // show reloads them; their own snapshots do not count.
    if (const auto folder = options.watchStore ? watchedStoreFolder() : std::filesystem::path(); !folder.empty())
        watcher_.addPath(QString::fromStdString(folder.string()));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    signature_ = qv::store::widgetSignature();
    placements_ = loadPlacements();
}

WidgetHost::~WidgetHost() {
    for (auto& [id, shown] : shown_) {
        shown.load.reset();
        delete shown.window;
    }
}

void WidgetHost::showAll() {
    placements_ = readPlacements();
    syncWindows();
    if (placements_.empty()) offerPicker();
}

void WidgetHost::sync() {
    placements_ = readPlacements();
    syncWindows();
    if (placements_.empty() && !picker_) emit nothingToShow();
}

WidgetPicker* WidgetHost::picker() const { return picker_.data(); }

void WidgetHost::offerPicker() {
    if (probe_) return;
    if (picker_) return picker_->raise();
    picker_ = new WidgetPicker;
    picker_->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker_, &WidgetPicker::chosen, this, [this](WidgetKind kind, bool medium) {
        tell(add(kind, medium));
        syncWindows();
    });
    connect(picker_, &QDialog::finished, this, [this] {
        if (placements_.empty()) emit nothingToShow();
    });
    picker_->show();
}

WidgetWindow* WidgetHost::window(const std::string& id) const {
    const auto found = shown_.find(id);
    return found == shown_.end() ? nullptr : found->second.window;
}

void WidgetHost::followScheme(bool dark) {
    for (auto& [id, shown] : shown_) shown.window->view()->setSystemScheme(schemeOf(dark));
}

qv::WriteResult WidgetHost::add(WidgetKind kind, bool medium) {
    return change([widget = newWidget(kind, medium)](std::vector<PlacedWidget>& placed) { placed.push_back(widget); });
}

qv::WriteResult WidgetHost::change(std::function<void(std::vector<PlacedWidget>&)> change) {
    auto stored = changePlacements(std::move(change));
    placements_ = std::move(stored.placements);
    return stored.written;
}

QString WidgetHost::notSavedNote(const qv::WriteResult& result) {
    return QStringLiteral("Couldn\u2019t save the widgets: ") + QString::fromStdString(result.reason()) +
           QStringLiteral(".");
}

void WidgetHost::tell(const qv::WriteResult& written) {
    if (written) return;
    const QString note = notSavedNote(written);
    emit notSaved(note);
    if (probe_) return;
    // Not modal: the widgets go on showing and reloading meanwhile.
    auto* message = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quorvel Widgets"), note, QMessageBox::Ok);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->show();
}

void WidgetHost::windowChanged(const PlacedWidget& changed) {
    const auto known = std::find_if(placements_.begin(), placements_.end(),
                                    [&](const PlacedWidget& widget) { return widget.id == changed.id; });
    // Only what this window changed: the settings may have edited the rest meanwhile.
    const PlacedWidget base = known != placements_.end() ? *known : changed;
    // Refused: the window shows the stored widget again (its size, its car).
    tell(change([base, changed](std::vector<PlacedWidget>& placed) {
        for (PlacedWidget& stored : placed)
            if (stored.id == changed.id) stored = mergePlacement(base, changed, stored);
    }));
    syncWindows();
    reload(changed.id);
}

void WidgetHost::syncWindows() {
    // Windows of widgets no longer placed go; new ones come.
    for (auto it = shown_.begin(); it != shown_.end();) {
        const bool kept = std::any_of(placements_.begin(), placements_.end(),
                                      [&](const PlacedWidget& widget) { return widget.id == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        it->second.load.reset();
        it->second.window->deleteLater();
        it = shown_.erase(it);
    }
    for (const PlacedWidget& widget : placements_) {
        auto& shown = shown_[widget.id];
        if (!shown.window) {
            shown.window = new WidgetWindow(widget);
            shown.load = std::make_unique<qv::app::TaskRunner>(shown.window);
            shown.photo = std::make_unique<qv::app::TaskRunner>(shown.window);
            shown.next = std::make_unique<QTimer>();
            shown.next->setSingleShot(true);
            // A coarse timer may wake a twentieth of its interval early, before
            // the entry it wakes for is in force.
            shown.next->setTimerType(Qt::PreciseTimer);
            const std::string id = widget.id;
            connect(shown.next.get(), &QTimer::timeout, this, [this, id] {
                // What the clock alone made true (a drive out of contact)
                // shows at once; the reload then asks what is true now, which
                // takes as long as the server does.
                showEntryInForce(id);
                reload(id);
            });
            connect(shown.window, &WidgetWindow::changed, this, &WidgetHost::windowChanged);
            connect(shown.window, &WidgetWindow::addRequested, this, [this](WidgetKind kind, bool medium) {
                tell(add(kind, medium));
                syncWindows();
            });
            connect(shown.window, &WidgetWindow::removeRequested, this, [this](const QString& removed) {
                // Refused, the widget stays on the desktop with the reason,
                // and the program with it: it would come back at the next start.
                tell(change([removed = removed.toStdString()](std::vector<PlacedWidget>& placed) {
                    std::erase_if(placed, [&](const PlacedWidget& one) { return one.id == removed; });
                }));
                syncWindows();
                if (placements_.empty()) emit nothingToShow();
            });
            // The window's signals, not its card's: the battery widget's size
            // switch puts a new card in.
            connect(shown.window, &WidgetWindow::tileActivated, this,
                    [this](const QString& vin, const ControlTile& tile) {
                        runCommand(vin, tile.command, tile.argument, tile.warn,
                                   tileLink(vin.toStdString(), tile).value_or(""));
                    });
            connect(shown.window, &WidgetWindow::cardActivated, this, [this, id] {
                const auto found = shown_.find(id);
                if (found == shown_.end()) return;
                const auto& entry = found->second.window->view()->entry();
                const bool battery = found->second.window->widget().kind == WidgetKind::battery;
                if (const auto link = entry.widgetURL(battery ? std::optional<std::string>("now") : std::nullopt))
                    openInApp_(QString::fromStdString(*link));
            });
            showQuickEntry(widget);
            if (!probe_) shown.window->show();
        } else if (shown.window->widget() != widget) {
            shown.window->setWidget(widget);
        } else {
            continue;
        }
        reload(widget.id);
    }
    if (!placements_.empty() && picker_) picker_->close();
}

void WidgetHost::showQuickEntry(const PlacedWidget& widget) {
    Shown& shown = shown_[widget.id];
    qv::app::CarWidgetView* view = shown.window->view();
    view->setSystemScheme(schemeOf(desktop_->darkScheme()));
    view->setQuickTiles(qv::prefs::get(qv::prefs::quickTileOrder));
    // What the cache holds, before the network answers; no picture is
    // decoded here, on the window's thread.
    view->setEntry(makeSnapshotEntry(widget.config, false, WidgetSources::live(), {}));
    const auto vin = view->entry().snap ? view->entry().snap->vin : std::string();
    if (vin.empty()) return;
    const std::string id = widget.id;
    shown.photo->start([vin] { return cachedCarPhoto(vin); },
                       [this, id, vin](QImage photo) {
                           const auto found = shown_.find(id);
                           if (found == shown_.end() || photo.isNull()) return;
                           qv::app::CarWidgetView* shownView = found->second.window->view();
                           auto entry = shownView->entry();
                           // A timeline that came first brought its own picture.
                           if (!entry.snap || entry.snap->vin != vin || !entry.carShot.isNull()) return;
                           entry.carShot = std::move(photo);
                           shownView->setEntry(std::move(entry));
                       });
}

void WidgetHost::reloadAll() {
    if (probe_) return reloaded("bus");
    qv::design::AppearancePreference::instance().reload();
    signature_ = qv::store::widgetSignature();
    for (const PlacedWidget& widget : placements_) reload(widget.id);
}

void WidgetHost::storeChanged() {
    const std::string now = qv::store::widgetSignature();
    if (now == signature_) return;
    signature_ = now;
    if (probe_) return reloaded("store");
    for (const PlacedWidget& widget : placements_) reload(widget.id);
}

void WidgetHost::reloaded(const char* how) {
    std::printf("reloaded %s\n", how);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void WidgetHost::reload(const std::string& id) {
    const auto found = shown_.find(id);
    const auto placed = std::find_if(placements_.begin(), placements_.end(),
                                     [&](const PlacedWidget& widget) { return widget.id == id; });
    if (found == shown_.end() || placed == placements_.end()) return;
    Shown& shown = found->second;
    const CarConfig config = placed->config;
    shown.window->view()->setQuickTiles(qv::prefs::get(qv::prefs::quickTileOrder));
    shown.load->start([config] { return timelineFor(config, WidgetSources::live(), timelineCarPhoto); },
                      [this, id](Timeline timeline) {
                          const auto again = shown_.find(id);
                          if (again == shown_.end() || timeline.entries.empty()) return;
                          Shown& target = again->second;
                          // The entry in force now; the next one (or the reload) at its time.
                          const double now = qv::nowSince1970();
                          std::size_t current = 0;
                          for (std::size_t i = 0; i < timeline.entries.size(); ++i)
                              if (timeline.entries[i].date <= now) current = i;
                          target.window->view()->setEntry(timeline.entries[current]);
                          double wake = timeline.reloadAt;
                          if (current + 1 < timeline.entries.size())
                              wake = std::min(wake, timeline.entries[current + 1].date);
                          target.next->start(msUntil(wake));
                          target.entries = std::move(timeline.entries);
                      });
}

void WidgetHost::showEntryInForce(const std::string& id) {
    const auto found = shown_.find(id);
    if (found == shown_.end() || found->second.entries.size() < 2) return;
    Shown& shown = found->second;
    const double now = qv::nowSince1970();
    std::size_t current = 0;
    for (std::size_t i = 0; i < shown.entries.size(); ++i)
        if (shown.entries[i].date <= now) current = i;
    if (current == 0) return;
    shown.window->view()->setEntry(shown.entries[current]);
    shown.entries.erase(shown.entries.begin(), shown.entries.begin() + std::ptrdiff_t(current));
}

void WidgetHost::runCommand(const QString& vin, const std::string& command, const std::optional<std::string>& argument,
                            bool warn, const std::string& link) {
    const std::string car = vin.toStdString();
    if (warn) {
        // Opening, unlocking, starting or sounding the car is confirmed in the
        // application, on its controls page; nothing leaves from here. Where
        // the application cannot be opened, the tile says so.
        if (!link.empty() && openInApp_(QString::fromStdString(link))) return;
        ControlFeedback failed;
        failed.vin = car;
        failed.command = command;
        failed.argument = argument;
        failed.message = kCannotOpenApp;
        failed.at = qv::nowSince1970() - qv::store::kSecondsFrom1970To2001;
        storeFeedback(failed);
        reloadAll();
        return;
    }
    QPointer<WidgetHost> self(this);
    const auto reloadSoon = [self] {
        qv::handback::onWindowThread([self] {
            if (self) self->reloadAll();
        });
    };
    commands_.start(
        [car, command, argument, reloadSoon] {
            CommandRun run{
                .signedIn = [] { return qv::Store::isSignedIn(); },
                .send =
                    [](const std::string& target, const std::string& name,
                       const std::map<std::string, qv::JSONValue>& body) {
                        qv::app::commands::CommandRunner::sendBlocking(
                            qv::app::commands::carCommand(target, name, body));
                    },
                .afterSuccess =
                    [](const std::string& target) {
                        const qv::Latest latest = qv::fetchLatest(qv::API::quick(), target);
                        qv::store::saveWidgetReading(latest, target, qv::nowSince1970());
                    },
                .reload = [] {},
                .now = [] { return qv::nowSince1970(); },
                .sending = reloadSoon,
            };
            performCarCommand(car, command, argument, run);
        },
        [this] { reloadAll(); });
}
