#include "app/dashboard/cards/UsageCardModel.h"

#include "app/dashboard/DashFormat.h"
#include "core/text/CountText.h"
#include "core/text/Format.h"

namespace qv::app::pages {

UsageCardView usageCardView(const TeslaState::Calls& calls, std::size_t carCount, std::optional<double> pollMinutes) {
    UsageCardView view;
    view.stats = {{formatGroupedInteger(calls.today.value_or(0)), "calls today"},
                  {formatGroupedInteger(calls.month.value_or(0)), "this month"},
                  {formatGroupedInteger(calls.total.value_or(0)), "total"}};
    // A value past the 64-bit range is no polling interval: the default stands in.
    const std::int64_t minutes =
        pollMinutes ? wholeNumber(*pollMinutes).value_or(kDefaultPollMinutes) : kDefaultPollMinutes;
    view.note = "Tesla bills per request. Polling every " + std::to_string(minutes) + " min across " +
                formatCount(double(carCount), "car", "cars") + ".";
    return view;
}

}  // namespace qv::app::pages
