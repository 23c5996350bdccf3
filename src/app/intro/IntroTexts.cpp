#include "app/intro/IntroTexts.h"

#include <array>

#include "app/intro/IntroPaging.h"

namespace qv::app::pages {

namespace {
constexpr std::array<const char*, kIntroPageCount> kTitles{
    "Every Tesla you own, live.",      "Make it yours.",
    "Every drive and charge, kept.",   "Battery health you can measure.",
    "Alerts that explain themselves.", "Your comfort. Your pace.",
    "You\u2019re in control.",         "Ready when you are.",
};
}  // namespace

QString introPageTitle(int page) { return QString::fromUtf8(kTitles[std::size_t(clampIntroPage(page))]); }

QString introPageBody(int page, bool authed) {
    switch (page) {
        case 0:
            return QStringLiteral(
                "A little closer to your car. Every charge, every journey, all in one beautiful place. Click the "
                "headlights to say hello.");
        case 2:
            return QStringLiteral(
                "The places you go. The energy you use. Your driving and charging story, ready whenever you are.");
        case 3:
            return QStringLiteral(
                "Get to know your battery over time, with clear trends and the details behind every number.");
        case 4:
            return QStringLiteral(
                "Know when your car needs you. Choose the alerts that matter, and leave the rest quiet.");
        default:
            return authed
                       ? QStringLiteral("All set. Your choices are saved, and your cars are right where you left them.")
                       : QStringLiteral(
                             "Sign in or create your account next. You can also explore the live demo before "
                             "connecting a Tesla.");
    }
}

QString introEyebrow(int page) {
    if (page == 0) return QStringLiteral("MEET YOUR NEXT DAILY DRIVE");
    return QStringLiteral("QUORVEL \u00b7 %1").arg(page + 1, 2, 10, QLatin1Char('0'));
}

QString introContinueLabel(int index, bool authed) {
    if (index < kIntroLastPage) return QStringLiteral("Continue");
    return authed ? QStringLiteral("Back to Quorvel") : QString::fromUtf8("Let\u2019s get started");
}

QString introDotsLabel(int index) { return QStringLiteral("Page %1 of %2").arg(index + 1).arg(kIntroPageCount); }

bool introOffersDemo(int index, bool authed) { return index == kIntroLastPage && !authed; }

}  // namespace qv::app::pages
