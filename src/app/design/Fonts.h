#pragma once
// The brand typefaces and the font functions every page draws text with.
//
//   appearance   themedFont        chromeFont              displayFont
//   "space"      QVOxanium         QVOxanium               QVOrbit
//   "art"        system            system, condensed       system black, compressed
//   others       system            system                  system
//
// Sizes are design points: one point is one device-independent pixel.
// Weights are Qt's nine (Thin … Black); the platform's "heavy" is ExtraBold.

#include <QFont>
#include <QString>
#include <set>
#include <string_view>

#include "app/design/Appearance.h"

namespace qv::design {

enum class FontDesign { Default, Serif, Rounded, Monospaced };
enum class FontWidth { Standard, Condensed, Compressed };

// One brand face: the name pages know it by, the shipped file, and the
// family and weight it carries inside.
struct BrandFace {
    std::string_view name;    // "QVOxanium-Regular"
    std::string_view family;  // "Oxanium"
    QFont::Weight weight;
};
inline constexpr BrandFace kBrandFaces[] = {
    {"QVOxanium-Regular", "Oxanium", QFont::Normal},    {"QVOxanium-Medium", "Oxanium", QFont::Medium},
    {"QVOxanium-SemiBold", "Oxanium", QFont::DemiBold}, {"QVOxanium-Bold", "Oxanium", QFont::Bold},
    {"QVOrbit-SemiBold", "Orbitron", QFont::DemiBold},  {"QVOrbit-Bold", "Orbitron", QFont::Bold},
};
inline constexpr auto kBrandFontDirectory = ":/fonts";

using BrandFaceSet = std::set<std::string, std::less<>>;

// Registers "<face>.ttf" for each face from the directory and returns the
// faces that came back under their own family: a missing or broken file
// leaves its face out. Nothing is logged.
BrandFaceSet registerBrandFonts(const QString& directory);
// The shipped faces, registered once per process on first use.
const BrandFaceSet& registeredBrandFonts();
// Tests: pretend only these faces registered (absent: the real set).
void setRegisteredBrandFontsForTesting(const BrandFaceSet* faces);

// The face a brand request picks.
std::string_view brandFaceName(bool display, QFont::Weight weight);

// Design points to the point size Qt wants, so one point is one logical pixel.
qreal qtPointSize(qreal points);

QFont systemFont(qreal size, QFont::Weight weight, FontDesign design = FontDesign::Default,
                 FontWidth width = FontWidth::Standard);

// The brand face at a fixed size; the system font of the same size and
// weight when the face is not registered.
QFont brandFont(bool display, qreal size, QFont::Weight weight);

QFont themedFont(FontDesign design, qreal size, QFont::Weight weight);
QFont themedFont(Appearance appearance, FontDesign design, qreal size, QFont::Weight weight);
QFont chromeFont(qreal size, QFont::Weight weight, QFont::Weight artWeight);
QFont chromeFont(Appearance appearance, qreal size, QFont::Weight weight, QFont::Weight artWeight);
QFont displayFont(qreal size, QFont::Weight weight);
QFont displayFont(Appearance appearance, qreal size, QFont::Weight weight);

// Whether a font is the given brand face (tests, the gallery).
bool isBrandFace(const QFont& font, std::string_view face);

}  // namespace qv::design
