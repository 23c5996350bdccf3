#include "app/shell/App.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>

#include "app/design/OpenLink.h"
#include "app/kit/OutsideQuestions.h"
#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/ScenePhases.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/services/intents/IntentBus.h"
#include "app/services/notify/NotificationCenter.h"
#include "app/shell/LinkFailure.h"
#include "app/shell/RootContent.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/UrlHandler.h"
#include "app/shell/WindowActions.h"
#include "app/shell/WindowGeometry.h"
#include "app/startup/FirstFrame.h"

namespace qv::app::shell {

namespace {

// The application's colours come before its first widget. Set once the
// window was made, they reached it at the event loop's first turn, before
// the first paint, and it handed them down to each of its widgets.
std::unique_ptr<QMainWindow> makeWindow() {
    RootContent::applyAppearanceToApplication();
    return std::make_unique<QMainWindow>();
}

}  // namespace

// Reads the window's state on every change that may move the phase:
// background when hidden or minimised, active when the application is the
// active one, inactive otherwise.
class App::PhaseWatcher : public QObject {
public:
    PhaseWatcher(QWidget* window, ScenePhases* phases) : QObject(window), window_(window), phases_(phases) {
        window->installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { update(); });
    }

    ScenePhase current() const {
        if (!window_->isVisible() || window_->isMinimized()) return ScenePhase::background;
        if (QGuiApplication::applicationState() == Qt::ApplicationActive) return ScenePhase::active;
        return ScenePhase::inactive;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::WindowStateChange:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
                update();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void update() { phases_->setPhase(current()); }

    QWidget* window_;
    ScenePhases* phases_;
};

App::App()
    : model_(std::make_unique<AppModel>()),
      router_(std::make_unique<Router>()),
      phases_(std::make_unique<ScenePhases>(model_.get())),
      window_(makeWindow()) {
    window_->setObjectName(QStringLiteral("qv.window"));
    restoreWindowGeometry(*window_, kDefaultWindowSize);
    // The pages are made on the cached state: the dashboard makes its cards
    // once, with their values, and never its loading placeholder.
    model_->restoreFromCache();
    content_ = new RootContent(*model_, *router_, window_.get());
    window_->setCentralWidget(content_);

    urls_ = new UrlHandler(*model_, *router_, this);
    urls_->setOpenSendPanel([this](const SharedDestination& place) { content_->openSendPanel(place); });

    RootView* root = content_->rootView();
    actions_ = new WindowActions(window_.get(), *router_,
                                 {.refreshVisiblePage = [root] { return root->refreshVisiblePage(); },
                                  .windowRefresh = [this] { model_->refresh(0); },
                                  .toggleSidebar = [root] { root->toggleSidebar(); },
                                  .mainWindowShown = [root] { return root->gate() == RootView::Gate::main; }});
    actions_->fillMenuBar(window_->menuBar());
    const auto followGate = [this, root] { actions_->setPagesAvailable(root->gate() == RootView::Gate::main); };
    connect(root, &RootView::gateChanged, this, followGate);
    followGate();

    notifications_ = new notify::NotificationCenter(
        model_->account().snoozeHold(), [this] { router_->go(Dest::alerts); }, [this] { model_->clearSession(); },
        this);
    design::OutsideQuestions::of(window_.get())
        .setDesktop({.announce =
                         [this](const std::string& identifier, const QString& question, const QString& body,
                                std::function<void(bool)> onAction) {
                             notifications_->announceQuestion(identifier, question, body, std::move(onAction));
                         },
                     .end = [this](const std::string& identifier) { notifications_->endQuestion(identifier); },
                     .bringForward = [this] { bringForward(); }});
    intents_ = new intents::IntentBus(this);
    intents_->setAsker([this](const intents::Confirmation& confirmation, std::function<void(bool)> answer) {
        return askForIntent(confirmation, std::move(answer));
    });
    // Its name is taken once the window is up: each bus call made here holds
    // the window's thread for a round trip.
    startup::afterFirstFrame([bus = QPointer<intents::IntentBus>(intents_)] {
        if (bus) bus->registerOn(QDBusConnection::sessionBus());
    });
    ModelHooks hooks = notifications_->modelHooks();
    hooks.carsChanged = [this](const std::vector<Vehicle>& vehicles) { intents_->setCars(vehicles); };
    hooks.resetAssistant = [this] { AIAnalyst::of(*model_).reset(); };
    hooks.assistantSession = [this] { return AIAnalyst::of(*model_).boundSession(); };
    model_->setHooks(std::move(hooks));
    root->setMissedAlertCheck([this] { notifications_->runCheck(); });

    // A link that nothing opened is said in the window, not lost.
    design::setLinkFailureHandler(
        [model = model_.get()](const QUrl& url) { model->postNotice(linkFailureNotice(url)); });

    phases_->setActivationHooks(
        {.sendPanelOpen = [this] { return content_->sendPanelOpen(); },
         .openSendPanel = [this](const SharedDestination& place) { content_->openSendPanel(place); },
         .registerForPush = notifications_->modelHooks().registerForPush});
}

App::~App() {
    saveWindowGeometry(*window_);
    design::setLinkFailureHandler({});
    delete watcher_;
    watcher_ = nullptr;
    // The window's views and the driving probe go before the model they read.
    window_.reset();
}

void App::start(const QStringList& links) {
    window_->show();
    watcher_ = new PhaseWatcher(window_.get(), phases_.get());
    phases_->start(watcher_->current());
    // A window just shown is already in front; it asks for the keyboard once
    // its first frame is out. Asked before, the display's answers to the
    // raise and the focus (the window mapped, moved, its frame measured)
    // came ahead of the first paint, each a round trip waited for.
    startup::afterFirstFrame([this, window = QPointer<QMainWindow>(window_.get())] {
        if (window) bringForward();
    });
    for (const QString& link : links) urls_->handle(link);
}

std::function<void()> App::askForIntent(const intents::Confirmation& confirmation, std::function<void(bool)> answer) {
    const QString action = QString::fromStdString(confirmation.action);
    const QString question = QString::fromStdString(confirmation.question);
    // The bus keeps the deadline: it also tells the caller that nothing was sent.
    return design::OutsideQuestions::of(window_.get())
        .ask({.content = design::OutsideQuestions::wording(question, QStringLiteral("a program or shortcut"), action),
              .objectName = QStringLiteral("qv.intents.confirm"),
              .desktopBody = QStringLiteral("A program outside Quorvel asks. Answer it in the Quorvel window."),
              .expired = {},
              .shown = {}},
             std::move(answer));
}

void App::openLinks(const QStringList& links) {
    bringForward();
    for (const QString& link : links) urls_->handle(link);
}

void App::bringForward() {
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

}  // namespace qv::app::shell
