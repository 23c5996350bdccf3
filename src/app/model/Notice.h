#pragma once
// A short message from the model to whoever shows the window: something went
// wrong out of sight (a save that failed, a command that was refused, a
// session the server ended). The shell shows each one as a toast.

#include <QMetaType>
#include <functional>
#include <optional>
#include <string>

namespace qv::app {

struct Notice {
    enum class Kind { info, failure };

    Kind kind = Kind::failure;
    std::string text;    // one sentence for people: "Couldn't save your settings."
    std::string detail;  // the reason, quieter, may be empty: "The disk is full."
    // Stays until the member dismisses it or the window moves on (another
    // page gate), instead of leaving by itself.
    bool lasting = false;
    // One action the toast offers ("Undo"); shown only with both. The toast
    // leaves once the action ran.
    std::string actionTitle = {};
    std::function<void()> action = {};
    // How long the toast stays, in seconds; absent: as long as its kind does.
    std::optional<double> seconds = std::nullopt;

    // Actions compare by presence: two notices offering "Undo" read the same.
    bool operator==(const Notice& other) const {
        return kind == other.kind && text == other.text && detail == other.detail && lasting == other.lasting &&
               actionTitle == other.actionTitle && bool(action) == bool(other.action) && seconds == other.seconds;
    }
};

}  // namespace qv::app

Q_DECLARE_METATYPE(qv::app::Notice)
