#include "app/kit/FlowLayoutModel.h"

#include <algorithm>
#include <cmath>

namespace qv::design {

namespace {
// Extra width a placed line may take beyond its bounds before it wraps.
constexpr double kPlacementSlack = 1.0;
}  // namespace

FlowArrangement arrangeFlow(const std::vector<PieceSize>& pieces, double limit, const FlowSpec& spec) {
    FlowArrangement result;
    result.frames.reserve(pieces.size());
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    std::size_t lineStart = 0;

    auto finishLine = [&](std::size_t end) {
        if (spec.alignment == FlowAlignment::Top) return;
        for (std::size_t i = lineStart; i < end; ++i) {
            auto& frame = result.frames[i];
            double room = lineHeight - frame.height;
            frame.y += spec.alignment == FlowAlignment::Center ? room / 2 : room;
        }
    };

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i];
        if (x > 0 && x + piece.width > limit) {
            finishLine(i);
            y += lineHeight + spec.lineSpacing;
            lineHeight = 0;
            x = 0;
            lineStart = i;
        }
        result.frames.push_back({x, y, piece.width, piece.height});
        result.widestLineEnd = std::max(result.widestLineEnd, x + piece.width);
        x += piece.width + spec.spacing;
        lineHeight = std::max(lineHeight, piece.height);
    }
    finishLine(pieces.size());
    result.height = pieces.empty() ? 0 : y + lineHeight;
    return result;
}

PieceSize measureFlow(const std::vector<PieceSize>& pieces, std::optional<double> proposedWidth, const FlowSpec& spec) {
    bool finite = proposedWidth && std::isfinite(*proposedWidth);
    auto arrangement = arrangeFlow(pieces, finite ? *proposedWidth : kUnlimited, spec);
    double width = finite ? std::min(*proposedWidth, arrangement.widestLineEnd) : arrangement.widestLineEnd;
    return {width, arrangement.height};
}

std::vector<PieceFrame> placeFlow(const std::vector<PieceSize>& pieces, double boundsWidth, const FlowSpec& spec) {
    return arrangeFlow(pieces, boundsWidth + kPlacementSlack, spec).frames;
}

}  // namespace qv::design
