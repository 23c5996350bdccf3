#pragma once
// What became of a write to the disk: nothing to report, or the error that
// stopped it, with a reason a member can read.

#include <string>

namespace qv {

struct WriteResult {
    int error = 0;  // the errno that stopped the write; 0 when the disk holds it

    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }
    bool operator==(const WriteResult&) const = default;

    // "the disk is full", "the settings folder is read-only", … — for
    // "Couldn't save your settings: <reason>".
    std::string reason() const;
};

}  // namespace qv
