#include "core/text/KeptFormatters.h"

#include <map>

namespace qv::icutext {

const icu::number::LocalizedNumberFormatter& keptFormatter(
    const std::string& key, const std::function<icu::number::LocalizedNumberFormatter()>& make) {
    // A formatter is not shared across threads; the keys are few (locales
    // times options), so the map never needs trimming.
    thread_local std::map<std::string, icu::number::LocalizedNumberFormatter, std::less<>> kept;
    auto found = kept.find(key);
    if (found == kept.end()) found = kept.emplace(key, make()).first;
    return found->second;
}

}  // namespace qv::icutext
