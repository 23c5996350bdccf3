#include "app/model/SettingsSaveMonitor.h"

#include "app/handback/WindowThread.h"
#include "core/store/Preferences.h"

namespace qv::app {

SettingsSaveMonitor& SettingsSaveMonitor::instance() {
    static auto* monitor = new SettingsSaveMonitor();
    return *monitor;
}

SettingsSaveMonitor::SettingsSaveMonitor() {
    // Writes happen on any thread (the store's watcher retries on its own):
    // the news reaches the window on the main thread.
    // The instance lives as long as the process.
    prefs::setWriteReporter(
        [this](const WriteResult& result) { handback::onWindowThread([this, result] { take(result); }); });
}

SettingsSaveMonitor::~SettingsSaveMonitor() { prefs::setWriteReporter({}); }

QString SettingsSaveMonitor::noteFor(const WriteResult& result) {
    return QStringLiteral("Couldn't save your settings: %1").arg(QString::fromStdString(result.reason()));
}

void SettingsSaveMonitor::take(const WriteResult& result) {
    if (result.ok()) {
        if (!failing_) return;
        failing_ = false;
        emit saveRecovered();
        return;
    }
    if (failing_) return;  // one note for a run of failures, not one per key
    failing_ = true;
    emit saveFailed(noteFor(result));
}

}  // namespace qv::app
