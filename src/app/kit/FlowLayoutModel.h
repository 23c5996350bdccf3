#pragma once
// Word-wrap arrangement of pieces in lines, apart from any widget: the flow
// layout measures with it and then places with it.
//
//   ┌────┐ spacing ┌──────┐ ┌──┐      one line: pieces left to right until
//   └────┘         └──────┘ └──┘      the next would overrun the limit
//      lineSpacing
//   ┌───────────┐ ┌──┐                the first piece of a line never wraps

#include <limits>
#include <optional>
#include <vector>

namespace qv::design {

struct PieceSize {
    double width = 0;
    double height = 0;
    bool operator==(const PieceSize&) const = default;
};

struct PieceFrame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const PieceFrame&) const = default;
};

// How pieces of different heights sit within their line.
enum class FlowAlignment { Top, Center, Bottom };

struct FlowSpec {
    double spacing = 0;      // between neighbours on a line
    double lineSpacing = 0;  // between lines
    FlowAlignment alignment = FlowAlignment::Center;
};

struct FlowArrangement {
    std::vector<PieceFrame> frames;  // one per piece, in order, from (0, 0)
    double widestLineEnd = 0;
    double height = 0;
};

inline constexpr double kUnlimited = std::numeric_limits<double>::infinity();

FlowArrangement arrangeFlow(const std::vector<PieceSize>& pieces, double limit, const FlowSpec& spec);

// The size the flow asks for under a proposed width (none: one line).
PieceSize measureFlow(const std::vector<PieceSize>& pieces, std::optional<double> proposedWidth, const FlowSpec& spec);

// Frames within bounds of the given width. Placing allows 1 pt more than
// measuring, so a line that measured a hair too long is not broken after all.
std::vector<PieceFrame> placeFlow(const std::vector<PieceSize>& pieces, double boundsWidth, const FlowSpec& spec);

}  // namespace qv::design
