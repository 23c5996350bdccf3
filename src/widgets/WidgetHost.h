#pragma once
// The widget program's one owner: the placed widgets' windows, their
// timelines (loaded on the task utility, each entry shown at its time and the
// timeline built again at its reload time), the commands their tiles send,
// and what makes them reload: the application's "Reload" signal on the
// session bus, or, without a bus, a change of what the widgets show in the
// store. A new window shows the quick entry from the cache at once; the
// cards follow the desktop's light or dark scheme. With nothing placed it
// shows the widget picker. Every change of the placements starts from what
// the store holds at that moment, so that one the settings or another start
// made meanwhile stays.

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/Tasks.h"
#include "app/services/widgets/CarEntry.h"
#include "app/services/widgets/WidgetPlacements.h"

class WidgetPicker;
class WidgetWindow;

namespace qv::design {
class SystemPrefs;
}

struct WidgetHostOptions {
    // No window; prints "reloaded <how>" at the first reload and ends.
    bool probe = false;
    // Where the "Reload" signal comes from; absent: the session bus (none
    // under test).
    std::optional<QDBusConnection> bus;
    // The desktop's scheme; null: the program's own reader of the portal.
    qv::design::SystemPrefs* desktop = nullptr;
    // Opens a link in the application; false when it could not. Absent: the
    // application's program.
    std::function<bool(const QString& link)> openInApp;
    // The cache folder's watcher, for a store write without the signal.
    bool watchStore = true;
};

class WidgetHost : public QObject {
    Q_OBJECT
public:
    explicit WidgetHost(WidgetHostOptions options = {});
    ~WidgetHost() override;

    // Shows the placed widgets as the disk holds them, or the picker when
    // there are none. Reads without the store's file lock: a writer that
    // holds it never keeps the windows waiting.
    void showAll();
    // Places a new widget; a refused write places nothing, and says why.
    qv::WriteResult add(qv::app::widgets::WidgetKind kind, bool medium);
    // How a reload was asked for: "bus" or "store".
    bool busConnected() const { return busConnected_; }
    // The window of a placed widget; null when it has none.
    WidgetWindow* window(const std::string& id) const;
    // The picker while it shows; null otherwise.
    WidgetPicker* picker() const;

public slots:
    void reloadAll();
    // Another program changed the placements: shows them as stored now.
    void sync();

    // "Couldn't save the widgets: <reason>.": what the member is told when
    // the disk refused a change made in a widget's menu or by a drag.
    static QString notSavedNote(const qv::WriteResult& result);

signals:
    // Nothing is placed and the picker was closed: nothing is left to show.
    void nothingToShow();
    // A change the disk refused; it was dropped and the widgets show what is
    // stored. The host shows the note in a message of its own too.
    void notSaved(const QString& note);

private:
    struct Shown {
        WidgetWindow* window = nullptr;
        std::unique_ptr<qv::app::TaskRunner> load;
        std::unique_ptr<qv::app::TaskRunner> photo;
        std::unique_ptr<QTimer> next;
        std::vector<qv::app::widgets::CarEntry> entries;  // the timeline shown, earliest first
    };
    void syncWindows();
    qv::WriteResult change(std::function<void(std::vector<qv::app::widgets::PlacedWidget>&)> change);
    // Tells the member of a refused change (none when it was saved).
    void tell(const qv::WriteResult& written);
    void windowChanged(const qv::app::widgets::PlacedWidget& changed);
    void offerPicker();
    void showQuickEntry(const qv::app::widgets::PlacedWidget& widget);
    void followScheme(bool dark);
    void reload(const std::string& id);
    // The shown timeline's entry in force now, when there is a newer one.
    void showEntryInForce(const std::string& id);
    void storeChanged();
    void runCommand(const QString& vin, const std::string& command, const std::optional<std::string>& argument,
                    bool warn, const std::string& link);
    void reloaded(const char* how);

    bool probe_;
    std::function<bool(const QString& link)> openInApp_;
    qv::design::SystemPrefs* desktop_;
    std::vector<qv::app::widgets::PlacedWidget> placements_;
    std::map<std::string, Shown> shown_;
    qv::app::TaskGroup commands_{this};
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QPointer<WidgetPicker> picker_;
    std::string signature_;
    bool busConnected_ = false;
};
