#include "core/text/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "core/text/IcuText.h"

namespace qv {
namespace {

// The UTF-16 offset after the first `limit` characters, or the length when
// the text has no more; `count` receives the characters passed.
int32_t boundaryAfter(const icu::UnicodeString& text, std::size_t limit, std::size_t& count) {
    count = 0;
    UErrorCode status = U_ZERO_ERROR;
    thread_local std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (!characters) {
        // No break data: whole code points, so that no surrogate pair is split.
        int32_t end = 0;
        while (end < text.length() && count < limit) {
            end = text.moveIndex32(end, 1);
            ++count;
        }
        return end;
    }
    characters->setText(text);
    int32_t end = 0;
    while (count < limit) {
        const int32_t next = characters->next();
        if (next == icu::BreakIterator::DONE) break;
        end = next;
        ++count;
    }
    return end;
}

}  // namespace

std::size_t graphemeCount(std::string_view text) {
    std::size_t count = 0;
    boundaryAfter(icutext::unicode(text), std::string_view::npos, count);
    return count;
}

std::string firstGraphemes(std::string_view text, std::size_t limit) {
    const icu::UnicodeString unicode = icutext::unicode(text);
    std::size_t count = 0;
    const int32_t end = boundaryAfter(unicode, limit, count);
    if (end >= unicode.length()) return std::string(text);
    return icutext::utf8(unicode.tempSubString(0, end));
}

std::string cutWithEllipsis(std::string_view text, std::size_t limit) {
    std::string head = firstGraphemes(text, limit);
    return head.size() == text.size() ? head : head + "\u2026";
}

}  // namespace qv
