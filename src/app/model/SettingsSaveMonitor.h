#pragma once
// Tells the window when the member's settings could not be saved (a full
// disk, a read-only folder) and when they are saved again. The store keeps
// the values in memory and retries on its own; the window only shows a note.

#include <QObject>
#include <QString>

#include "core/store/WriteResult.h"

namespace qv::app {

class SettingsSaveMonitor : public QObject {
    Q_OBJECT
public:
    // The one instance; made on the main thread, it listens to the store.
    static SettingsSaveMonitor& instance();
    ~SettingsSaveMonitor() override;

    // "Couldn't save your settings: the disk is full".
    static QString noteFor(const WriteResult& result);
    bool failing() const { return failing_; }

signals:
    void saveFailed(const QString& note);  // once per run of failures
    void saveRecovered();

private:
    SettingsSaveMonitor();
    void take(const WriteResult& result);

    bool failing_ = false;
};

}  // namespace qv::app
