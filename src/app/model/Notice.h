#pragma once
// A short message from the model to whoever shows the window: something went
// wrong out of sight (a save that failed, a command that was refused, a
// session the server ended). The shell shows each one as a toast.

#include <QMetaType>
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

    bool operator==(const Notice&) const = default;
};

}  // namespace qv::app

Q_DECLARE_METATYPE(qv::app::Notice)
