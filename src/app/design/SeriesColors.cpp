#include "app/design/SeriesColors.h"

namespace qv::design {

const std::array<Color, kSeriesColorCount>& seriesPalette() {
    static const std::array<Color, kSeriesColorCount> palette = {
        hexColor("#2a78d6"), hexColor("#0ca30c"), hexColor("#e8641f"), hexColor("#8b5cf6"),
        hexColor("#d03b3b"), hexColor("#0891b2"), hexColor("#ca8a04"), hexColor("#db2777"),
        hexColor("#059669"), hexColor("#6366f1"), hexColor("#b45309"), hexColor("#0d9488")};
    return palette;
}

}  // namespace qv::design
