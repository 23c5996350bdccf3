#pragma once
// The application: the one model and router for the whole run, the window
// (1000 × 700) with its menus and shortcuts, the scene phases that start and
// stop the model's live work, the URL handler, and the single-instance
// socket through which a later launch hands over its links.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class QMainWindow;

namespace qv::app {
class AppModel;
class ScenePhases;
}  // namespace qv::app

namespace qv::app::intents {
class IntentBus;
struct Confirmation;
}  // namespace qv::app::intents

namespace qv::app::notify {
class NotificationCenter;
}

namespace qv::app::shell {

class RootContent;
class Router;
class UrlHandler;
class WindowActions;

class App : public QObject {
    Q_OBJECT
public:
    static constexpr QSize kDefaultWindowSize{1000, 700};

    App();
    ~App() override;

    // Shows the window, starts the model and opens the launch's links.
    void start(const QStringList& links = {});
    // Links handed over by a later launch: shown in front, then opened.
    void openLinks(const QStringList& links);

    AppModel& model() { return *model_; }
    Router& router() { return *router_; }
    QMainWindow& window() { return *window_; }
    RootContent& content() { return *content_; }
    UrlHandler& urls() { return *urls_; }
    ScenePhases& phases() { return *phases_; }
    WindowActions& actions() { return *actions_; }
    // An intent asked on the bus: the question in the window, as every
    // question from outside is asked; `answer` gets the member's choice.
    // Returns what takes the question down unanswered.
    std::function<void()> askForIntent(const intents::Confirmation& confirmation, std::function<void(bool)> answer);

private:
    // The window in front, restored if minimised, with the keyboard.
    void bringForward();

    class PhaseWatcher;

    std::unique_ptr<AppModel> model_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<ScenePhases> phases_;
    std::unique_ptr<QMainWindow> window_;
    RootContent* content_ = nullptr;
    UrlHandler* urls_ = nullptr;
    WindowActions* actions_ = nullptr;
    PhaseWatcher* watcher_ = nullptr;
    notify::NotificationCenter* notifications_ = nullptr;
    intents::IntentBus* intents_ = nullptr;
};

}  // namespace qv::app::shell
