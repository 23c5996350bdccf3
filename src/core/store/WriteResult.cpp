#include "core/store/WriteResult.h"

#include <cerrno>

namespace qv {

std::string WriteResult::reason() const {
    switch (error) {
        case 0:
            return "nothing went wrong";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
            return "the settings folder is read-only";
        case EACCES:
        case EPERM:
            return "the settings folder can't be written to";
        case EFBIG:
            return "the file grew too large";
        case EISDIR:
        case ENOTDIR:
            return "something else is in the settings file's place";
        case EWOULDBLOCK:
        case ENOLCK:
            return "another program holds the settings";
        case EMFILE:
        case ENFILE:
            return "too many files are open";
        default:
            return "the disk refused the write";
    }
}

}  // namespace qv
