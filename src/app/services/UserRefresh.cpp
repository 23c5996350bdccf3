#include "app/services/UserRefresh.h"

namespace qv::app {

UserRefresh& UserRefresh::instance() {
    static UserRefresh* notice = new UserRefresh;  // lives as long as the process
    return *notice;
}

}  // namespace qv::app
