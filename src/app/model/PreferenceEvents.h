#pragma once
// Preference changes on the main thread: the store tells them on the thread
// that noticed them (a writer's, or the file watcher's when another process
// wrote); this hands them over to the window's thread as a signal, so that a
// view or a model may listen to a key like to any other state.

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>

#include "core/store/Preferences.h"

namespace qv::app {

class PreferenceEvents : public QObject {
    Q_OBJECT
public:
    // The one of the application, made on the main thread at the first call.
    static PreferenceEvents& instance();

    // Runs `changed` on the main thread after each change of `key`, as long
    // as `context` lives.
    template <class K>
    static QMetaObject::Connection watch(const K& key, QObject* context, std::function<void()> changed) {
        return watchName(key.suite, std::string(key.name), context, std::move(changed));
    }

signals:
    void changed(qv::prefs::Suite suite, const QStringList& keys);

private:
    PreferenceEvents();
    static QMetaObject::Connection watchName(prefs::Suite suite, std::string name, QObject* context,
                                             std::function<void()> changed);

    prefs::Subscription subscription_;
};

}  // namespace qv::app
