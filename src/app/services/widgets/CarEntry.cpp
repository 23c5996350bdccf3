#include "app/services/widgets/CarEntry.h"

namespace qv::app::widgets {

std::optional<std::string> CarEntry::widgetURL(const std::optional<std::string>& page) const {
    if (!snap || !isCarId(snap->vin)) return std::nullopt;
    std::string url = "quorvel://car/" + snap->vin;
    if (page) url += "?page=" + *page;
    return url;
}

}  // namespace qv::app::widgets
