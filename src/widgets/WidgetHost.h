#pragma once
// The widget program's one owner: the placed widgets' windows, their
// timelines (loaded on the task utility, each entry shown at its time and the
// timeline built again at its reload time), the commands their tiles send,
// and what makes them reload: the application's "Reload" signal on the
// session bus, or, without a bus, a change of what the widgets show in the
// store. A second start hands its request to the running one.

#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "app/model/Tasks.h"
#include "app/services/widgets/WidgetPlacements.h"

class WidgetWindow;

class WidgetHost : public QObject {
    Q_OBJECT
public:
    // `probe`: no window; prints "reloaded <how>" at the first reload and ends.
    explicit WidgetHost(bool probe = false);
    ~WidgetHost() override;

    // Another instance is running: hands it `message` and returns true.
    static bool handToRunning(const QString& message);
    bool listen();

    void showAll();
    void add(qv::app::widgets::WidgetKind kind, bool medium);
    // How a reload was asked for: "bus" or "store".
    bool busConnected() const { return busConnected_; }

public slots:
    void reloadAll();

private:
    struct Shown {
        WidgetWindow* window = nullptr;
        std::unique_ptr<qv::app::TaskRunner> load;
        std::unique_ptr<QTimer> next;
    };
    void syncWindows();
    void reload(const std::string& id);
    void save();
    void storeChanged();
    void runCommand(const QString& vin, const std::string& command, const std::optional<std::string>& argument,
                    bool warn, const std::string& link);
    void reloaded(const char* how);

    bool probe_;
    std::vector<qv::app::widgets::PlacedWidget> placements_;
    std::map<std::string, Shown> shown_;
    qv::app::TaskGroup commands_{this};
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QLocalServer server_;
    std::string signature_;
    bool busConnected_ = false;
};
