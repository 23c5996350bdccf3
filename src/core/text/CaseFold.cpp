#include "core/text/CaseFold.h"

#include <unicode/unistr.h>

namespace qv {

std::string foldCase(std::string_view text) {
    icu::UnicodeString folded =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    folded.foldCase();
    std::string out;
    folded.toUTF8String(out);
    return out;
}

}  // namespace qv
