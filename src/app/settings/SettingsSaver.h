#pragma once
// The one way a settings card saves and tells the member how it went: the
// change guard (nothing is sent before the page's first filling), a patch
// saved at once, a patch gathered over a short pause, and the page's toast.

#include <QObject>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/model/Tasks.h"
#include "core/model/Lenient.h"

namespace qv::app {
class DelayClock;
}

namespace qv::app::pages::settings {

class SettingsState;

class SettingsSaver : public QObject {
    Q_OBJECT
public:
    using Patch = std::map<std::string, JSONValue>;

    static constexpr double kToastSeconds = 3.5;
    static constexpr double kSavedSeconds = 2.5;
    static constexpr double kGatherSeconds = 0.3;

    // The words of a save's outcome.
    struct Words {
        QString success = QStringLiteral("Saved");  // none when empty
        double successSeconds = kSavedSeconds;
        QString failurePrefix = QStringLiteral("Could not save: ");
    };

    SettingsSaver(SettingsState& state, DelayClock& clock, QObject* parent = nullptr);

    // The change guard: before the first filling a change is not sent, and
    // the member reads why.
    bool mayChange();

    // Saves at once. A refused answer (also one that says "ok": false) is a
    // failure. `done` and `failed` run while the page lives, and `settled`
    // after either, or alone when a session change dropped the answer.
    void savePatch(Patch patch, QString successText = QStringLiteral("Saved"), std::function<void()> done = {},
                   std::function<void(QString error)> failed = {}, TaskSettled settled = {});
    void savePatch(Patch patch, Words words, std::function<void()> done = {},
                   std::function<void(QString error)> failed = {}, TaskSettled settled = {});

    // Saves after a pause of 0.3 s in which no other change came: every key
    // waiting then goes out in one patch. A failed key waits again for the
    // next save, unless a newer value of it is waiting already.
    void saveSoon(std::string key, JSONValue value, QString successText = QStringLiteral("Saved"));
    void saveSoon(std::string key, JSONValue value, Words words, std::function<void()> done = {});
    // Keys waiting for the pause to end.
    const Patch& waiting() const { return waiting_; }

    // The page's toast; a newer one replaces it and is never cut short by
    // the older one's timer.
    void toast(const QString& text, bool isError, double seconds = kToastSeconds);
    void toastError(const QString& prefix, std::exception_ptr error);

private:
    void sendWaiting();

    SettingsState& state_;
    DelayClock& clock_;
    Patch waiting_;
    Words waitingWords_;
    std::function<void()> waitingDone_;
    std::optional<std::uint64_t> pause_;
};

}  // namespace qv::app::pages::settings
