#pragma once
// Number and date formatters kept per thread. ICU sets a formatter up from
// its locale's data and its options: a few tens of thousands of
// instructions, done again for a formatter made for one call. Kept under a
// key that names everything it was made with, it is set up once.

#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv::icutext {

const icu::number::LocalizedNumberFormatter& keptFormatter(
    const std::string& key, const std::function<icu::number::LocalizedNumberFormatter()>& make);

// The locale's own pattern for the fields an ICU date skeleton names, in the
// context's locale and time zone; with `exactHourDigits` a skeleton's "jj"
// keeps its two hour digits ("09:41 PM"), where ICU would otherwise take the
// locale's usual width. Null when the locale's data cannot be read.
const icu::SimpleDateFormat* keptDateFormat(std::string_view skeleton, const FormatContext& context,
                                            bool exactHourDigits = false);

}  // namespace qv::icutext
