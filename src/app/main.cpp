// quorvel: one window, the app model behind it, the window's activation and
// minimising followed as scene phases.

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "app/AppInfo.h"
#include "app/model/AppModel.h"
#include "app/model/DrivingProbe.h"
#include "app/model/ScenePhases.h"
#include "core/store/Store.h"

namespace {

// Reads the window's state on every change that may move the phase.
class PhaseWatcher : public QObject {
public:
    PhaseWatcher(QWidget* window, qv::app::ScenePhases* phases) : QObject(window), window_(window), phases_(phases) {
        window->installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { update(); });
    }

    qv::app::ScenePhase current() const {
        if (!window_->isVisible() || window_->isMinimized()) return qv::app::ScenePhase::background;
        if (QGuiApplication::applicationState() == Qt::ApplicationActive) return qv::app::ScenePhase::active;
        return qv::app::ScenePhase::inactive;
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
    qv::app::ScenePhases* phases_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvel");
    QApplication::setDesktopFileName(qv::app::kApplicationId);

    QCommandLineParser options;
    options.addHelpOption();
    QCommandLineOption serverOption("server", "The Quorvel server's address.", "URL");
    options.addOption(serverOption);
    options.process(app);
    std::optional<std::string> server;
    if (options.isSet(serverOption))
        server = options.value(serverOption).toStdString();
    else if (const char* fromEnvironment = std::getenv("QUORVEL_SERVER_URL"); fromEnvironment && *fromEnvironment)
        server = fromEnvironment;
    if (server) qv::Store::setServerURL(server);

    QMainWindow window;
    window.resize(1000, 700);
    window.setWindowTitle("Quorvel");
    window.setCentralWidget(new QWidget);  // the pages arrive in later work

    // Declared after the window, so destroyed first: its tasks are cancelled
    // and their workers joined before anything they report to goes away.
    auto model = std::make_unique<qv::app::AppModel>();
    qv::app::ScenePhases phases(model.get());
    window.show();
    auto* watcher = new PhaseWatcher(&window, &phases);
    phases.start(watcher->current());
    const auto probe = model->runDrivingProbe(false);

    const int code = QApplication::exec();
    delete watcher;  // before the phases it reports to
    return code;
}
