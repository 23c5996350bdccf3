#include "app/settings/WatchCodeClock.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::app::pages {

namespace {

// Beyond this a lifetime is not counted in whole seconds any more: a code
// that lives for ages reads as the longest countdown there is.
constexpr double kLongestCountdown = 1e15;

double clampedSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    return std::clamp(seconds, 0.0, kLongestCountdown);
}

std::vector<int> graphemeStarts(const QString& text) {
    std::vector<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.position(); at >= 0 && at < text.size(); at = finder.toNextBoundary())
        starts.push_back(static_cast<int>(at));
    return starts;
}

}  // namespace

WatchCodeHeld WatchCodeHeld::received(const QString& code, std::optional<double> expiresIn, double now) {
    const double lifetime = expiresIn.value_or(kWatchCodeDefaultLifetime);
    return {code, now + lifetime, lifetime};
}

double WatchCodeHeld::remaining(double now) const {
    if (!expiresAt) return 0;
    return std::max(0.0, *expiresAt - now);
}

bool WatchCodeHeld::hasLiveCode(double now) const { return code && expiresAt && remaining(now) > 0; }

double WatchCodeHeld::fraction(double now) const {
    if (!totalSeconds) return 1;
    const double share = remaining(now) / *totalSeconds;
    if (std::isnan(share)) return 1;
    return std::clamp(share, 0.0, 1.0);
}

bool WatchCodeHeld::urgent(double now) const { return expiresAt && *expiresAt - now < kWatchCodeUrgentSeconds; }

QString WatchCodeHeld::countdownText(double now) const {
    if (expiresAt && *expiresAt - now > 0) return QStringLiteral("Expires in ") + formatCountdown(remaining(now));
    return QStringLiteral("Expired \u2014 get a new one");
}

QString WatchCodeHeld::spokenText(double now) const {
    if (!expiresAt || *expiresAt - now <= 0) return QStringLiteral("Expired");
    const auto whole = static_cast<long long>(std::trunc(clampedSeconds(remaining(now))));
    return QStringLiteral("Expires in %1 seconds").arg(whole);
}

QString groupedCode(const QString& code) {
    const auto starts = graphemeStarts(code);
    if (starts.size() != 6) return code;
    return code.left(starts[3]) + QLatin1Char(' ') + code.mid(starts[3]);
}

QString formatCountdown(double seconds) {
    const auto whole = static_cast<long long>(std::llround(clampedSeconds(seconds)));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace qv::app::pages
