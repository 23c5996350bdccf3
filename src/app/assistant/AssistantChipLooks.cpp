#include "app/assistant/AssistantChipLooks.h"

#include "app/assistant/AssistantMotion.h"
#include "app/assistant/AssistantShapes.h"
#include "app/design/Palette.h"
#include "app/design/assistant/AssistantType.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kChipEdgeOpacity = 0.4;
constexpr qreal kCarChoiceMinimumWidth = 112;
constexpr qreal kHeaderChipRadius = 8;
constexpr qreal kHeaderChipFill = 0.12;
constexpr qreal kHeaderChipMinimumWidth = 30;
constexpr qreal kHeaderChipHeight = 26;
constexpr qreal kFieldPad = 9;
constexpr qreal kSendDisabledOpacity = 0.38;

design::Color chipEdge() { return design::accent(kChipEdgeOpacity); }

design::Color faded(const design::Color& color, qreal opacity) {
    QColor light = color.light();
    QColor dark = color.dark();
    light.setAlphaF(light.alphaF() * opacity);
    dark.setAlphaF(dark.alphaF() * opacity);
    return {light, dark};
}
}  // namespace

QString sourceChipText(int index, const QString& text) { return QStringLiteral("[%1] %2").arg(index).arg(text); }

AssistantChip::Look sourceChipLook() {
    AssistantChip::Look look;
    look.style = [] { return design::assistant::sourceChip(); };
    look.ink = [] { return design::accent(); };
    look.fill = [] { return design::accentTile(); };
    look.padding = {8, 3, 8, 3};
    return look;
}

AssistantChip::Look choiceLook(bool car, const QString& detail) {
    AssistantChip::Look look;
    look.fill = [] { return design::accentTile(); };
    look.edge = chipEdge;
    if (car) {
        look.style = [] { return design::TextStyle{design::assistant::carChoiceLabel(), 0, false}; };
        look.ink = [] { return design::titleInk(); };
        look.detail = detail;
        look.detailFont = [] { return design::assistant::carChoiceDetail(); };
        look.detailInk = [] { return design::idleGrey(); };
        look.padding = {13, 7, 13, 7};
        look.radius = [](qreal) { return assistantCornerRadius(); };
        look.minimumWidth = kCarChoiceMinimumWidth;
        look.leading = true;
    } else {
        look.style = [] { return design::assistant::choiceLabel(); };
        look.ink = [] { return design::accent(); };
        look.padding = {12, 7, 12, 7};
    }
    return look;
}

AssistantChip::Look confirmLook(bool danger) {
    AssistantChip::Look look;
    look.style = [] { return design::assistant::choiceLabel(); };
    look.ink = [danger] {
        if (danger || design::currentAppearance() != design::Appearance::Space)
            return design::Color(design::pureWhite());
        return design::pageSurface();
    };
    look.fill = [danger] { return danger ? design::paletteRed() : design::accent(); };
    look.padding = {14, 7, 14, 7};
    return look;
}

AssistantChip::Look cancelLook() {
    AssistantChip::Look look;
    look.style = [] { return design::assistant::choiceLabel(); };
    look.ink = [] { return design::subtitleInk(); };
    look.edge = [] { return design::hairline(); };
    look.padding = {13, 7, 13, 7};
    return look;
}

AssistantChip::Look headerChipLook() {
    AssistantChip::Look look;
    look.style = [] { return design::assistant::headerChip(); };
    look.ink = [] { return design::pageSurface(); };
    look.fill = [] { return faded(design::pageSurface(), kHeaderChipFill); };
    look.padding = {8, 0, 8, 0};
    look.minimumWidth = kHeaderChipMinimumWidth;
    look.minimumHeight = kHeaderChipHeight;
    look.radius = [](qreal) { return kHeaderChipRadius; };
    return look;
}

AssistantChip::Look sendLook() {
    AssistantChip::Look look = confirmLook(false);
    look.style = [] { return design::assistant::sendLabel(); };
    look.padding = {14, kFieldPad, 14, kFieldPad};
    look.disabledOpacity = kSendDisabledOpacity;
    look.enableSeconds = kFocusSeconds;  // the same 0.15 s ease as the field's border
    return look;
}

}  // namespace qv::app::pages::assistant
