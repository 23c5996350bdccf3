#include "app/design/assistant/AssistantType.h"

#include <algorithm>

namespace qv::design::assistant {
namespace {
constexpr qreal kSpaceTracking = 0.025;  // of the size
constexpr qreal kArtTracking = 0.07;     // of the size

constexpr qreal kAskNameSize = 13.5;
constexpr qreal kAskGlyphSize = 16;
constexpr qreal kAnalyzeSize = 12;
constexpr qreal kAnalyzeCompactSize = 11.5;
constexpr qreal kAnalyzeGlyphSize = 13;
constexpr qreal kHeaderNameSize = 13;
constexpr qreal kHeaderGlyphSize = 15;
constexpr qreal kHeaderChipSize = 11;
constexpr qreal kChoiceSize = 12.5;
constexpr qreal kSourceChipSize = 11.5;

constexpr qreal kBodySize = 13.5;
constexpr qreal kBodyLineGap = 2.5;
constexpr qreal kContextSize = 12;
constexpr qreal kQuotaSize = 11;

constexpr qreal kBadgeSize = 9;
constexpr qreal kBadgeTracking = 0.7;
constexpr qreal kCardCarSize = 11.5;
constexpr qreal kCardTitleSize = 12.5;
constexpr qreal kStatValueSize = 13;
constexpr qreal kStatLabelSize = 9;
constexpr qreal kStatLabelTracking = 0.6;

constexpr qreal kCarChoiceSize = 13;
constexpr qreal kCarDetailSize = 11;
constexpr qreal kConfirmTitleSize = 13;
constexpr qreal kConfirmBodySize = 12.5;

QFont body(qreal size, QFont::Weight weight) {
    return themedFont(currentAppearance(), FontDesign::Default, size, weight);
}

// Monospaced in "art", as the assistant's small capital labels are there.
QFont artMono(qreal size, QFont::Weight weight) {
    const Appearance appearance = currentAppearance();
    return themedFont(appearance, appearance == Appearance::Art ? FontDesign::Monospaced : FontDesign::Default, size,
                      weight);
}
}  // namespace

TextStyle chromeText(Appearance appearance, qreal size, QFont::Weight weight) {
    const QFont font = chromeFont(appearance, size, weight, QFont::Bold);
    if (appearance == Appearance::Art) return {font, kArtTracking * size, true};
    if (appearance == Appearance::Space) return {font, std::max<qreal>(0, kSpaceTracking * size), false};
    return {font, 0, false};
}

TextStyle askButtonName() { return chromeText(currentAppearance(), kAskNameSize, QFont::DemiBold); }
TextStyle analyzeLabel(bool compact) {
    return chromeText(currentAppearance(), compact ? kAnalyzeCompactSize : kAnalyzeSize, QFont::DemiBold);
}
TextStyle headerName() { return chromeText(currentAppearance(), kHeaderNameSize, QFont::Bold); }
TextStyle headerChip() { return chromeText(currentAppearance(), kHeaderChipSize, QFont::DemiBold); }
TextStyle choiceLabel() { return chromeText(currentAppearance(), kChoiceSize, QFont::DemiBold); }
TextStyle sendLabel() { return chromeText(currentAppearance(), kChoiceSize, QFont::DemiBold); }

TextStyle sourceChip() {
    const Appearance appearance = currentAppearance();
    return {chromeFont(appearance, kSourceChipSize, QFont::Normal, QFont::DemiBold), 0, false};
}

QFont glyphFont(qreal size) { return body(size, QFont::DemiBold); }
qreal askGlyphSize() { return kAskGlyphSize; }
qreal headerGlyphSize() { return kHeaderGlyphSize; }
qreal analyzeGlyphSize(bool compact) { return compact ? kAnalyzeCompactSize : kAnalyzeGlyphSize; }

QFont bodyFont() { return body(kBodySize, QFont::Normal); }
qreal bodyLineGap() { return kBodyLineGap; }
QFont contextLine() { return body(kContextSize, QFont::Medium); }
QFont fieldFont() { return body(kBodySize, QFont::Normal); }
QFont quotaFont() { return artMono(kQuotaSize, QFont::Normal); }

TextStyle cardBadge() { return {body(kBadgeSize, QFont::Bold), kBadgeTracking, true}; }
QFont cardCar() { return body(kCardCarSize, QFont::DemiBold); }
QFont cardStart() { return body(kCardCarSize, QFont::Normal); }
QFont cardTitle() { return body(kCardTitleSize, QFont::Medium); }
QFont statValue() { return body(kStatValueSize, QFont::DemiBold); }
TextStyle statLabel() { return {artMono(kStatLabelSize, QFont::DemiBold), kStatLabelTracking, true}; }

QFont carChoiceLabel() { return body(kCarChoiceSize, QFont::DemiBold); }
QFont carChoiceDetail() { return body(kCarDetailSize, QFont::Medium); }
QFont confirmTitle() { return body(kConfirmTitleSize, QFont::DemiBold); }
QFont confirmBody() { return body(kConfirmBodySize, QFont::Normal); }

}  // namespace qv::design::assistant
