#include "app/model/PreferenceEvents.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <stdexcept>

#include "app/handback/WindowThread.h"

namespace qv::app {

PreferenceEvents& PreferenceEvents::instance() {
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        throw std::logic_error("preference events are made on the main thread of a running application");
    // Lives as long as the application object, so a queued call never outlives it.
    static QPointer<PreferenceEvents> made;
    if (!made) {
        made = new PreferenceEvents;
        made->setParent(app);
    }
    return *made;
}

PreferenceEvents::PreferenceEvents() {
    subscription_ = prefs::observe([self = QPointer(this)](prefs::Suite suite, const std::vector<std::string>& keys) {
        QStringList names;
        names.reserve(static_cast<qsizetype>(keys.size()));
        for (const auto& key : keys) names << QString::fromStdString(key);
        handback::onWindowThread([self, suite, names] {
            if (self) emit self->changed(suite, names);
        });
    });
}

QMetaObject::Connection PreferenceEvents::watchName(prefs::Suite suite, std::string name, QObject* context,
                                                    std::function<void()> changed) {
    const QString key = QString::fromStdString(name);
    return connect(&instance(), &PreferenceEvents::changed, context,
                   [suite, key, changed = std::move(changed)](prefs::Suite which, const QStringList& keys) {
                       if (which == suite && keys.contains(key)) changed();
                   });
}

}  // namespace qv::app
