#include "app/shell/ShellNotices.h"

namespace qv::app::shell {

ShellNotices& ShellNotices::instance() {
    static ShellNotices* notices = new ShellNotices;  // lives as long as the process
    return *notices;
}

}  // namespace qv::app::shell
