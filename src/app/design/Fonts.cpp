#include "app/design/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <mutex>

namespace qv::design {
namespace {
constexpr qreal kPointsPerInch = 72.0;
constexpr qreal kDefaultLogicalDpi = 96.0;

const BrandFaceSet* testFaces = nullptr;

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Outlines as designed, never snapped to the pixel grid: a face keeps its
// shapes and spacing at every size, and no glyph goes through FreeType's
// hinter before it is drawn (the most of a glyph's cost at these sizes).
QFont unhinted(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const BrandFace* faceNamed(std::string_view name) {
    for (const auto& face : kBrandFaces) {
        if (face.name == name) return &face;
    }
    return nullptr;
}
}  // namespace

BrandFaceSet registerBrandFonts(const QString& directory) {
    BrandFaceSet registered;
    const QDir dir(directory);
    for (const auto& face : kBrandFaces) {
        const QString path = dir.filePath(toQString(face.name) + QStringLiteral(".ttf"));
        if (!QFile::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) continue;
        if (!QFontDatabase::applicationFontFamilies(id).contains(toQString(face.family))) continue;
        registered.emplace(face.name);
    }
    return registered;
}

const BrandFaceSet& registeredBrandFonts() {
    if (testFaces) return *testFaces;
    static const BrandFaceSet faces = registerBrandFonts(QString::fromLatin1(kBrandFontDirectory));
    return faces;
}

void setRegisteredBrandFontsForTesting(const BrandFaceSet* faces) { testFaces = faces; }

std::string_view brandFaceName(bool display, QFont::Weight weight) {
    const bool bold = weight >= QFont::Bold;
    if (display) return bold ? "QVOrbit-Bold" : "QVOrbit-SemiBold";
    if (bold) return "QVOxanium-Bold";
    if (weight == QFont::DemiBold) return "QVOxanium-SemiBold";
    if (weight == QFont::Medium) return "QVOxanium-Medium";
    return "QVOxanium-Regular";
}

qreal qtPointSize(qreal points) {
    qreal dpi = kDefaultLogicalDpi;
    if (auto* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
    if (dpi <= 0) dpi = kDefaultLogicalDpi;
    return points * kPointsPerInch / dpi;
}

QFont systemFont(qreal size, QFont::Weight weight, FontDesign design, FontWidth width) {
    QFont font = design == FontDesign::Monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                                  : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (design == FontDesign::Serif) {
        font.setFamilies({QStringLiteral("serif")});
        font.setStyleHint(QFont::Serif);
    }
    font.setPointSizeF(qtPointSize(size));
    font.setWeight(weight);
    switch (width) {
        case FontWidth::Standard:
            break;
        case FontWidth::Condensed:
            font.setStretch(QFont::Condensed);
            break;
        case FontWidth::Compressed:
            font.setStretch(QFont::ExtraCondensed);
            break;
    }
    return unhinted(font);
}

QFont brandFont(bool display, qreal size, QFont::Weight weight) {
    const std::string_view name = brandFaceName(display, weight);
    const auto& faces = registeredBrandFonts();
    const BrandFace* face = faceNamed(name);
    if (!face || !faces.contains(name)) return systemFont(size, weight);
    QFont font(toQString(face->family));
    font.setPointSizeF(qtPointSize(size));
    font.setWeight(face->weight);
    return unhinted(font);
}

QFont themedFont(Appearance appearance, FontDesign design, qreal size, QFont::Weight weight) {
    if (appearance == Appearance::Space && design != FontDesign::Monospaced) return brandFont(false, size, weight);
    return systemFont(size, weight, design);
}

QFont themedFont(FontDesign design, qreal size, QFont::Weight weight) {
    return themedFont(currentAppearance(), design, size, weight);
}

QFont chromeFont(Appearance appearance, qreal size, QFont::Weight weight, QFont::Weight artWeight) {
    switch (appearance) {
        case Appearance::Space:
            return brandFont(false, size, weight);
        case Appearance::Art:
            return systemFont(size, artWeight, FontDesign::Default, FontWidth::Condensed);
        default:
            return systemFont(size, weight);
    }
}

QFont chromeFont(qreal size, QFont::Weight weight, QFont::Weight artWeight) {
    return chromeFont(currentAppearance(), size, weight, artWeight);
}

QFont displayFont(Appearance appearance, qreal size, QFont::Weight weight) {
    switch (appearance) {
        case Appearance::Space:
            return brandFont(true, size, weight);
        case Appearance::Art:
            return systemFont(size, QFont::Black, FontDesign::Default, FontWidth::Compressed);
        default:
            return systemFont(size, weight);
    }
}

QFont displayFont(qreal size, QFont::Weight weight) { return displayFont(currentAppearance(), size, weight); }

bool isBrandFace(const QFont& font, std::string_view faceName) {
    const BrandFace* face = faceNamed(faceName);
    if (!face) return false;
    return font.family() == toQString(face->family) && font.weight() == face->weight;
}

}  // namespace qv::design
