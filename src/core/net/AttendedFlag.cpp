#include "core/net/AttendedFlag.h"

namespace qv {

AttendedFlag& AttendedFlag::shared() {
    static AttendedFlag instance;
    return instance;
}

void AttendedFlag::setAttended(bool value) {
    std::lock_guard guard(lock_);
    stored_ = value;
}

bool AttendedFlag::isAttended() const {
    std::lock_guard guard(lock_);
    return stored_;
}

}  // namespace qv
