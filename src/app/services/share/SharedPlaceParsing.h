#pragma once
// What a place handed over by another program becomes: the texts and links
// that `SharedDestination::initFromShared` folds into the one text sent to a
// car. A contact card gives its name, addresses, web links and coordinate; a
// geo: link its label, its address query and its coordinate. The input is
// foreign, so every reader bounds what it takes and a part that does not fit
// adds nothing; nothing here fails.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::app::share {

inline constexpr std::size_t kSharedTextMaxBytes = 8000;
inline constexpr std::size_t kSharedCardMaxBytes = 32000;

// Fields of a vCard value cut at `separator`; a backslash keeps the character
// after it (and itself) in the field. Always at least one field.
std::vector<std::string> splitVCardValue(std::string_view text, char separator);
// "\n" and "\N" become a space, "\," and "\;" the character, "\\" one
// backslash, in that order; then spaces and tabs trimmed at both ends.
std::string unescapeVCardText(std::string_view text);
// The card's name, then its addresses, its http(s) links and its coordinate.
std::vector<std::string> destinationFromVCard(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// A plain text block: itself when at most 8 000 bytes of valid UTF-8.
std::optional<std::string> plainTextItem(std::string_view bytes);
// A contact card block: its texts when at most 32 000 bytes of valid UTF-8.
std::vector<std::string> vCardItem(std::string_view bytes);

// The text as the car's navigation may show it: each line break (CR, LF, a
// CR LF pair, VT, FF, NEL, U+2028, U+2029) and each tab becomes one space,
// every other C0 and C1 control character and DEL is dropped. Other bytes,
// valid UTF-8 or not, are kept.
std::string withoutControlCharacters(std::string_view text);

// A geo: link (RFC 5870, with the common "?q=" query): its label or address
// query, then its coordinate as "%.6f,%.6f" unless it is 0,0 or out of range.
// Empty for anything that is not a geo: link.
std::vector<std::string> geoLinkTexts(std::string_view link);

// A map site's link (OpenStreetMap, Apple, Google or Bing maps, or a maps:
// link): its label, then its coordinate as geoLinkTexts writes it. The point
// is read from "mlat=…&mlon=…", "ll=lat,lon", "q=lat,lon", "query=lat,lon",
// "cp=lat~lon", "#map=zoom/lat/lon" or a path's "/@lat,lon,…", in that
// order; the label from "q=" or "query=" when it is no coordinate. Empty for
// any other link and for a map link that names no place.
std::vector<std::string> mapLinkTexts(std::string_view link);

}  // namespace qv::app::share
