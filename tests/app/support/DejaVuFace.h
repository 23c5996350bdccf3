#pragma once
// A FreeType face of DejaVu Sans, on a library of its own, for the tests of
// what the program keeps of FreeType's work.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace qv::test {

class DejaVuFace {
public:
    DejaVuFace() {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face_);
    }
    ~DejaVuFace() {
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    DejaVuFace(const DejaVuFace&) = delete;
    DejaVuFace& operator=(const DejaVuFace&) = delete;

    bool loaded() const { return face_ != nullptr; }
    FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace qv::test
