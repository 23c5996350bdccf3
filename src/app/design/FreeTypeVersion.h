#pragma once
// The version of the FreeType a library handle belongs to: a kept list of
// FreeType's work (glyph loads, glyph pictures) is taken only by the
// FreeType that did it.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>

namespace qv::design {

inline std::array<int, 3> freetypeVersion(FT_Library library) {
    FT_Int major = 0, minor = 0, patch = 0;
    FT_Library_Version(library, &major, &minor, &patch);
    return {major, minor, patch};
}

}  // namespace qv::design
