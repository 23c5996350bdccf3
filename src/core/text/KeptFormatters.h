#pragma once
// Number formatters kept per thread. ICU sets a formatter up from its
// locale's data and its options: a few tens of thousands of instructions,
// done again for a formatter made for one call. Kept under a key that
// names everything it was made with, it is set up once.

#include <unicode/numberformatter.h>

#include <functional>
#include <string>

namespace qv::icutext {

const icu::number::LocalizedNumberFormatter& keptFormatter(
    const std::string& key, const std::function<icu::number::LocalizedNumberFormatter()>& make);

}  // namespace qv::icutext
