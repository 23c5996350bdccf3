#pragma once
// Whether a person is in front of the application. The server is told when
// nobody is (background refreshes), so it can spare the car a wake-up.

#include <mutex>

namespace qv {

class AttendedFlag {
public:
    // One per process; unattended until the application says otherwise.
    static AttendedFlag& shared();

    void setAttended(bool value);
    bool isAttended() const;

private:
    AttendedFlag() = default;

    mutable std::mutex lock_;
    bool stored_ = false;
};

}  // namespace qv
