#pragma once
// ICU's side of the format context, for the formatters' own sources only:
// callers of the formatters never see ICU types.

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv::icutext {

icu::Locale localeOf(const FormatContext& context);
std::unique_ptr<icu::TimeZone> zoneOf(const FormatContext& context);

std::string utf8(const icu::UnicodeString& text);
icu::UnicodeString unicode(std::string_view text);

}  // namespace qv::icutext
