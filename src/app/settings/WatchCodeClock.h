#pragma once
// The watch pairing code as the page holds it, and what its countdown shows:
// the code split three and three, the time left as "m:ss", the bar's share
// and colour, and the spoken label. Times are seconds on one clock.

#include <QString>
#include <optional>

namespace qv::app::pages {

// A code lives this long when the server does not say.
inline constexpr double kWatchCodeDefaultLifetime = 300;
// Under this many seconds left the bar turns red.
inline constexpr double kWatchCodeUrgentSeconds = 30;

struct WatchCodeHeld {
    std::optional<QString> code;
    std::optional<double> expiresAt;
    std::optional<double> totalSeconds;

    // The answer taken in at `now`: the countdown starts at the full lifetime.
    static WatchCodeHeld received(const QString& code, std::optional<double> expiresIn, double now);

    double remaining(double now) const;  // 0 without a code or once expired
    bool hasLiveCode(double now) const;
    bool hasCountdown() const { return expiresAt && totalSeconds; }
    // The bar's filled share, 0 … 1 (1 when the lifetime gives no share).
    double fraction(double now) const;
    bool urgent(double now) const;  // under 30 s left: the bar is red
    // "Expires in 4:59", or "Expired — get a new one".
    QString countdownText(double now) const;
    // "Expires in 299 seconds" (truncated, while the text rounds), or "Expired".
    QString spokenText(double now) const;
};

// A code of six characters as "123 456"; any other length as it came.
// Characters are counted as the member sees them.
QString groupedCode(const QString& code);

// Whole seconds (halves away from zero) as minutes, a colon and two-digit
// seconds; minutes are not capped ("75:00").
QString formatCountdown(double seconds);

}  // namespace qv::app::pages
