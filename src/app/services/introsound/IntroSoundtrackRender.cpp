#include "app/services/introsound/IntroSoundtrackRender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace qv::app::sound {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRate = kSoundtrackRate;
constexpr int kFrames = kSoundtrackFrames;
constexpr double kSeconds = 48;

constexpr double kChordHalfSpan = 12;
constexpr double kChordLevel = 0.065;
constexpr std::array<std::array<double, 4>, 4> kChords{{
    {110.0, 164.8138, 246.9417, 261.6256},
    {87.3071, 130.8128, 164.8138, 219.9999},
    {130.8128, 195.9977, 246.9417, 293.6648},
    {110.0, 164.8138, 219.9999, 329.6276},
}};

struct Pluck {
    double start;
    double frequency;
};
constexpr std::array<Pluck, 12> kPlucks{{{2, 440.0},
                                         {5, 523.2511},
                                         {8, 659.2551},
                                         {14, 659.2551},
                                         {17, 523.2511},
                                         {20, 440.0},
                                         {26, 391.9954},
                                         {29, 587.3295},
                                         {32, 493.8833},
                                         {38, 523.2511},
                                         {41, 329.6276},
                                         {43, 440.0}}};
constexpr double kPluckPan = 0.18;
constexpr double kEchoGap = 0.47;
constexpr int kPluckMostFrames = 143325;  // 6.5 s
constexpr double kPluckTail = 6.5;
constexpr double kPluckLevel = 0.085;
constexpr double kEchoFall = 0.24;

void addChords(std::vector<double>& left, std::vector<double>& right) {
    for (std::size_t i = 0; i < kChords.size(); ++i) {
        const double centre = 6 + 12.0 * double(i);
        const int from = std::max(0, int((centre - kChordHalfSpan) * kRate));
        const int to = std::min(kFrames, int((centre + kChordHalfSpan) * kRate));
        for (int j = from; j < to; ++j) {
            const double t = j / kRate;
            const double window = (0.5 * std::cos((t - centre) * kPi / 12) + 0.5) * kChordLevel;
            for (std::size_t k = 0; k < 4; ++k) {
                const double a = (0.9 + 0.1 * std::sin(double(k) + 0.31 * t)) * window;
                const double theta = 2 * kPi * kChords[i][k] * t;
                const double s = std::sin(theta) + 0.13 * std::sin(2 * theta) + 0.04 * std::sin(3 * theta);
                const double g = 0.12 * std::sin(1.001 * theta + 0.4);
                left[std::size_t(j)] += a * (s + g);
                right[std::size_t(j)] += a * (s - g);
            }
        }
    }
}

void addPlucks(std::vector<double>& left, std::vector<double>& right) {
    for (std::size_t n = 0; n < kPlucks.size(); ++n) {
        const double pan = n % 2 == 0 ? kPluckPan : -kPluckPan;
        for (int r = 0; r < 3; ++r) {
            const int s0 = int((kPlucks[n].start + kEchoGap * r) * kRate);
            const int length = std::min(kPluckMostFrames, kFrames - s0);
            if (length <= 0) continue;
            const double amp = kPluckLevel * std::pow(kEchoFall, r);
            const double side = r == 1 ? -pan : pan;
            for (int m = 0; m < length; ++m) {
                const double tau = m / kRate;
                const double theta = 2 * kPi * kPlucks[n].frequency * tau;
                const double body = std::sin(theta) * std::exp(-tau / 2.2) +
                                    0.28 * std::sin(2.001 * theta) * std::exp(-tau / 1.4) +
                                    0.08 * std::sin(3.004 * theta) * std::exp(-tau / 0.8);
                const double v = body * std::min(1.0, (kPluckTail - tau) / 0.8) * (1 - std::exp(-tau / 0.035)) * amp;
                left[std::size_t(s0 + m)] += (1 - side) * v;
                right[std::size_t(s0 + m)] += (1 + side) * v;
            }
        }
    }
}

void appendLE(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
}

std::int16_t quantise(double value, double gain) {
    const double y = std::clamp(value * gain, -1.0, 1.0) * kSoundtrackPeak;
    return std::int16_t(std::trunc(y));
}

}  // namespace

QByteArray renderIntroSoundtrack() {
    std::vector<double> left(kFrames, 0.0);
    std::vector<double> right(kFrames, 0.0);
    addChords(left, right);
    addPlucks(left, right);

    const std::uint32_t dataBytes = std::uint32_t(kFrames) * 4;
    QByteArray out;
    out.reserve(int(kSoundtrackHeaderBytes + dataBytes));
    out.append("RIFF", 4);
    appendLE(out, dataBytes + 36, 4);
    out.append("WAVEfmt ", 8);
    appendLE(out, 16, 4);
    appendLE(out, 1, 2);
    appendLE(out, 2, 2);
    appendLE(out, kSoundtrackRate, 4);
    appendLE(out, kSoundtrackRate * 4, 4);
    appendLE(out, 4, 2);
    appendLE(out, 16, 2);
    out.append("data", 4);
    appendLE(out, dataBytes, 4);

    for (int j = 0; j < kFrames; ++j) {
        const double t = j / kRate;
        const double x = std::min({(kSeconds - t) / 5, t / 3, 1.0});
        const double s = std::sin(x * kPi / 2);
        const double gain = s * s;
        appendLE(out, std::uint16_t(quantise(left[std::size_t(j)], gain)), 2);
        appendLE(out, std::uint16_t(quantise(right[std::size_t(j)], gain)), 2);
    }
    return out;
}

}  // namespace qv::app::sound
