#include "app/dashboard/HeroModel.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "app/kit/WidthReporting.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Blanks and tabs at both ends; line breaks stay.
std::string trimmedBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool heroIsWide(double pageWidth) { return pageWidth >= kHeroWideFrom; }

double heroRowSpacing(double pageWidth) { return pageWidth >= 900 ? 30 : 22; }

double heroRingSize(double pageWidth) { return heroIsWide(pageWidth) ? 128 : 118; }

double heroMinHeight(double pageWidth) {
    const double x = pageWidth + 294;
    double e = 0;
    if (x > 0) {
        const double f = x <= 940 ? 36 : x < 1200 ? 32 : x < 1600 ? 52 : 62;
        const double photo = design::heroCarPhotoWidth(false, pageWidth);
        e = std::max(photo * 9 / 16 - f, 0.0);
    }
    return std::max(e, heroRingSize(pageWidth));
}

std::string heroTitle(const Vehicle* car) {
    if (!car) return std::string(kMissing);
    return car->name.wrappedValue && !car->name.wrappedValue->empty() ? *car->name.wrappedValue : car->vin;
}

std::optional<std::string> heroModelName(const Latest* latest) {
    if (!latest) return std::nullopt;
    const auto type = latest->string("CarType");
    if (!type) return std::nullopt;
    const std::string code = lowered(*type);
    if (code.find("models") != std::string::npos || code == "lychee") return "Model S";
    if (code.find("model3") != std::string::npos) return "Model 3";
    if (code.find("modelx") != std::string::npos || code == "tamarind") return "Model X";
    if (code.find("modely") != std::string::npos) return "Model Y";
    if (code.find("cybertruck") != std::string::npos) return "Cybertruck";
    return std::nullopt;
}

SpecsLine specsLine(const Vehicle* car, const Latest* latest, UnitChoice units) {
    SpecsLine line;
    if (car) line.vin = car->vin;
    if (auto model = heroModelName(latest)) {
        if (const auto trim = latest->string("Trim")) *model += " " + *trim;
        line.rest.push_back(*model);
    }
    if (latest) {
        if (const auto version = latest->string("Version"))
            line.rest.push_back("v" + version->substr(0, version->find(' ')));
        if (const auto odometer = latest->number("Odometer")) line.rest.push_back(distanceText(*odometer, units));
    }
    return line;
}

std::optional<double> newestStamp(const Latest* latest) {
    if (!latest || !latest->data) return std::nullopt;
    std::optional<double> newest;
    for (const auto& [name, entry] : *latest->data)
        if (entry.ts && (!newest || *entry.ts > *newest)) newest = entry.ts;
    return newest;
}

std::string updatedText(const Latest* latest, double nowMs) {
    FormatContext context;
    context.nowMs = nowMs;
    return "Updated " + formatAgo(newestStamp(latest), context);
}

ShareButton shareButton(const Vehicle* car) {
    const std::int64_t users = car ? car->shared_users.value_or(0) : 0;
    const std::int64_t links = car ? car->shared_links.value_or(0) : 0;
    // Counts come from the server: their sum is taken where it cannot overflow.
    const long double sum = static_cast<long double>(users) + static_cast<long double>(links);
    if (!car || sum < 1) return {"Share", false, "Not shared yet"};
    const std::int64_t total = sum >= 9.2e18L ? INT64_MAX : users + links;
    return {"Shared · " + std::to_string(total), true,
            "Shared — " + std::to_string(users) + " account(s), " + std::to_string(links) + " link(s)"};
}

std::vector<StatusBadge> statusBadges(const Vehicle* car, const BatteryHealth* battery, const Latest* latest,
                                      double nowSeconds, bool serverUnreachable) {
    using design::QVTone;
    std::vector<StatusBadge> badges;
    const std::string state = car && car->state ? *car->state : std::string(kMissing);
    if (serverUnreachable)
        badges.push_back({StatusBadge::Kind::state, "last known: " + state, QVTone::Neutral, false, {}});
    else
        badges.push_back({StatusBadge::Kind::state,
                          state,
                          state == "online"    ? QVTone::Good
                          : state == "offline" ? QVTone::Critical
                                               : QVTone::Neutral,
                          true,
                          {}});
    if (car && car->antimold) {
        if (const auto minutes = car->antimold->minutesLeft(nowSeconds))
            badges.push_back({StatusBadge::Kind::antimold, "Anti Mold · " + std::to_string(*minutes) + " min",
                              QVTone::Antimold, false,
                              "Anti Mold is running the cabin fan to dry the air conditioner's evaporator. Your "
                              "climate settings come back when it finishes."});
    }
    if (battery && battery->percent && battery->confidence.value_or("") != "unreliable") {
        const double percent = *battery->percent;
        badges.push_back({StatusBadge::Kind::health,
                          "Health " + formatNumber(percent, 1) + "%",
                          percent >= 90   ? QVTone::Good
                          : percent >= 80 ? QVTone::Neutral
                                          : QVTone::Warning,
                          false,
                          {}});
    }
    if (latest) {
        if (const auto update = latest->string("SoftwareUpdateVersion"); update && !trimmedBlanks(*update).empty())
            badges.push_back({StatusBadge::Kind::update, "Update " + *update, QVTone::Info, false, {}});
    }
    if (car && car->key_paired == false)
        badges.push_back({StatusBadge::Kind::pairing, "⚠ Add virtual key", QVTone::Warning, false,
                          "Open this link in the Tesla app, standing near the car — commands and live telemetry "
                          "stay blocked until the key is added."});
    return badges;
}

std::optional<ConnectionBanner> connectionBanner(bool isAdmin, const Summary* summary, std::optional<bool> apiOK) {
    if (!isAdmin) return std::nullopt;
    if (!summary || !summary->tesla || !summary->tesla->connected.value_or(false))
        return ConnectionBanner{"Tesla not connected",
                                "No Tesla account is linked yet — connect one in Settings before the cars can report "
                                "anything.",
                                design::QVTone::Warning};
    if (apiOK == false)
        return ConnectionBanner{"Tesla API unreachable",
                                "The server's last calls to Tesla failed. Readings and commands stay stalled until it "
                                "answers again — nothing is wrong with this app or the car.",
                                design::QVTone::Critical};
    return std::nullopt;
}

bool showsKeyBar(const Vehicle* car) { return car && car->key_paired == false; }

std::string keyBarCarName(const Vehicle& car) { return heroTitle(&car); }

}  // namespace qv::app::pages
