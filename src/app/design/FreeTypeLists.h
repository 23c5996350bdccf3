#pragma once
// What the kept lists of FreeType's work (glyph loads, glyph pictures) share:
// a start reads the list the last start kept, gives from it on the window's
// thread until the first frame, and then keeps the list again if it did any
// of the work afresh. A list is taken only by the FreeType that did it.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QThread>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/design/AfterFirstFrame.h"
#include "app/design/KeptPictures.h"
#include "core/store/CacheFiles.h"
#include "core/store/Paths.h"

namespace qv::design {

inline std::array<int, 3> freetypeVersion(FT_Library library) {
    FT_Int major = 0, minor = 0, patch = 0;
    FT_Library_Version(library, &major, &minor, &patch);
    return {major, minor, patch};
}

// The part of a list's start every list has; a list's own start adds what
// it read (`kept`) and what this start did.
struct FreeTypeListStart {
    bool active = false;
    QThread* thread = nullptr;
    std::array<int, 3> freetype{};  // the FreeType the list read was made by
    bool versionChecked = false;
    paths::MappedFile file;  // the list read, mapped
    int given = 0;           // from the lists, over every start
};

// What the list read holds is dropped, once a start, if the FreeType
// running is not the one that did it.
template <typename Start>
void checkVersion(Start& s, FT_Library library) {
    if (s.versionChecked) return;
    s.versionChecked = true;
    const std::array<int, 3> running = freetypeVersion(library);
    if (running != s.freetype) s.kept.clear();
    s.freetype = running;
}

// Begins `s` on this thread, once: `read` takes the list kept under `key`
// (mapped in `s.file`) for the program file `fingerprint`. At the first
// frame `keep` gives the list to keep for the next start, or nothing to
// leave the kept one as it is, and `s` ends.
template <typename Start>
void beginFreeTypeList(Start& s, const std::string& key,
                       const std::function<void(Start&, const std::string& fingerprint)>& read,
                       std::function<std::optional<std::string>(Start&, const std::string& fingerprint)> keep) {
    if (s.active) return;
    s = Start{};
    s.active = true;
    s.thread = QThread::currentThread();
    const std::string fingerprint = keptpictures::programFingerprint().toStdString();
    if (auto mapped = cachefiles::map(key)) {
        s.file = std::move(*mapped);
        read(s, fingerprint);
    }
    afterFirstFrame([&s, key, fingerprint, keep = std::move(keep)] {
        if (!fingerprint.empty())
            if (auto bytes = keep(s, fingerprint)) cachefiles::write(key, *bytes);
        const int given = s.given;
        s = Start{};
        s.given = given;
    });
}

}  // namespace qv::design
