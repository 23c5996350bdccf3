#include "app/drives/DrivesStatus.h"

namespace qv::app::pages {
namespace {

constexpr const char* kHint = "Drives are detected as the car shifts out of Park, so they build up as you drive.";

struct EmptyOffer {
    const char* preset;
    const char* title;
    const char* button;
    const char* target;
};
constexpr EmptyOffer kEmptyOffers[] = {
    {"1d", "No drives yet today.", "Show last 7 days", "7d"},
    {"7d", "No drives in the last 7 days.", "Show last 30 days", "30d"},
    {"30d", "No drives in the last 30 days.", "Show all", "All"},
    {"1y", "No drives in the last year.", "Show all", "All"},
};

const EmptyOffer* emptyOfferFor(const QString& preset) {
    for (const auto& offer : kEmptyOffers)
        if (preset == QLatin1String(offer.preset)) return &offer;
    return nullptr;
}

}  // namespace

DrivesStatus drivesStatus(const DrivesStatusInputs& inputs) {
    DrivesStatus status;
    if (inputs.waiting) return status;
    if (inputs.failed) {
        status.text = QStringLiteral("Could not load drive history.");
        status.retry = true;
        return status;
    }
    if (!inputs.empty) return status;
    const EmptyOffer* offer = inputs.searching ? nullptr : emptyOfferFor(inputs.preset);
    if (!offer) {
        status.text = QStringLiteral("No drives recorded in this range. ") + QLatin1String(kHint);
        return status;
    }
    status.text = QLatin1String(offer->title) + QLatin1Char(' ') + QLatin1String(kHint);
    status.offerButton = QLatin1String(offer->button);
    status.offerPreset = QLatin1String(offer->target);
    return status;
}

}  // namespace qv::app::pages
