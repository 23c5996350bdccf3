#include "app/transfer/TransferMotion.h"

#include <algorithm>
#include <cmath>

namespace qv::app::pages::transfer::motion {

double easeInOut(double t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

double easeOut(double t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return 1 - std::pow(1 - t, 3);
}

double orbitAngle(double seconds) {
    if (!(seconds > 0)) return 0;
    return std::fmod(seconds / kOrbitTurnSeconds, 1.0) * 360;
}

double progressAt(double from, double to, double seconds) {
    return from + (to - from) * easeInOut(seconds / kProgressSeconds);
}

BurstFrame burstFrame(double seconds) {
    if (seconds < 0) return {1, 0.8};
    const double eased = easeOut(seconds / kBurstSeconds);
    return {1 + 0.35 * eased, 0.8 * (1 - eased)};
}

double bounceScale(double seconds) {
    constexpr double kBounce = 0.45;
    if (!(seconds > 0) || seconds >= kBounce) return 1;
    return 1 + 0.18 * std::sin(M_PI * seconds / kBounce);
}

MarkerFrame markerFrame(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    // Up over one pulse, down over the next: 0 … 1 … 0.
    const double phase = std::fmod(seconds / kPulseSeconds, 2.0);
    const double level = easeInOut(phase <= 1 ? phase : 2 - phase);
    return {0.55 + 0.45 * level, 0.55 + 0.45 * level, 1 + 0.45 * level, 0.8 * (1 - level)};
}

MarkerFrame restingMarker() { return {1, 1, 1.45, 0}; }

double doneMarkerScale(double seconds) { return easeInOut(seconds / kStateSeconds); }

EntranceFrame entranceFrame(double seconds, double distance) {
    const double eased = easeOut(seconds / kEntranceSeconds);
    return {distance * (1 - eased), eased};
}

ReplaceFrame replaceFrame(double seconds) {
    const double half = kReplaceSeconds / 2;
    const double out = easeInOut(seconds / half);
    const double in = easeOut((seconds - half) / half);
    return {1 - 0.5 * out, 1 - out, 0.5 + 0.5 * in, in};
}

EntranceFrame captionFrame(double seconds, double distance) {
    const double eased = easeOut(seconds / kCaptionSeconds);
    return {-distance * (1 - eased), eased};
}

long long countedNumber(long long from, long long to, double seconds) {
    if (seconds >= kCaptionSeconds || from == to) return to;
    const double eased = easeOut(seconds / kCaptionSeconds);
    return from + static_cast<long long>(std::floor(static_cast<double>(to - from) * eased));
}

std::optional<long long> firstNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && !text[i].isDigit()) ++i;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(',') && i + 1 < text.size() && text[i + 1].isDigit()) continue;
        // A decimal is left to change at once: counting its whole part would show wrong figures.
        if (text[i] == QLatin1Char('.') && i + 1 < text.size() && text[i + 1].isDigit()) return std::nullopt;
        if (!text[i].isDigit()) break;
        if (value > 99'999'999'999'999LL) return std::nullopt;  // too long to count along
        value = value * 10 + text[i].digitValue();
    }
    return value;
}

QString withNumber(const QString& text, long long number) {
    qsizetype start = 0;
    while (start < text.size() && !text[start].isDigit()) ++start;
    if (start == text.size()) return text;
    qsizetype end = start;
    bool grouped = false;
    while (end < text.size()) {
        if (text[end].isDigit()) {
            ++end;
        } else if (text[end] == QLatin1Char(',') && end + 1 < text.size() && text[end + 1].isDigit()) {
            grouped = true;
            ++end;
        } else {
            break;
        }
    }
    QString digits = QString::number(number);
    if (grouped)
        for (qsizetype at = digits.size() - 3; at > (digits.startsWith('-') ? 1 : 0); at -= 3)
            digits.insert(at, QLatin1Char(','));
    return text.left(start) + digits + text.mid(end);
}

double cardHeightAt(double from, double to, double seconds) {
    return from + (to - from) * easeInOut(seconds / kCardSeconds);
}

EntranceFrame daysFrame(double seconds, double distance) {
    const double eased = easeInOut(seconds / kCardSeconds);
    return {-distance * (1 - eased), eased};
}

double sealBounce(double seconds) {
    if (!(seconds > 0) || seconds >= kSealBounceSeconds) return 1;
    return 1 + 0.2 * std::sin(M_PI * seconds / kSealBounceSeconds);
}

double fitScale(double natural, double available, double minimum) {
    if (!(natural > available) || !(natural > 0)) return 1;
    return std::max(minimum, available / natural);
}

}  // namespace qv::app::pages::transfer::motion
