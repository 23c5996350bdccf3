#include "app/services/drivesound/DriveSynth.h"

#include <algorithm>
#include <cmath>

namespace qv::app::sound {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kMphAt130Kmh = 80.78;
constexpr double kSilent = 0.0003;
constexpr double kLimitKnee = 0.12;
constexpr double kLimitSpan = 0.08;

constexpr std::array<double, 5> kRatio{1.0, 1.5, 2.0, 2.25, 3.0};
constexpr std::array<double, 5> kCents{5, 7, 4, 6, 8};

double weight(int voice, double u) {
    switch (voice) {
        case 0:
            return 0.5;
        case 1:
            return 0.36;
        case 2:
            return 0.26 + 0.1 * u;
        case 3:
            return 0.2 * u;
        default:
            return 0.16 * u * std::sqrt(u);
    }
}

double smoothing(double tau, double rate) { return std::exp(-1 / (tau * rate)); }

void advance(double& phase, double step) {
    phase += step;
    if (phase >= kTwoPi) phase -= kTwoPi;
}

// A saw with its step smoothed by a polynomial, so it does not alias.
double polyBlepSaw(double& phase, double increment) {
    const double p = phase;
    double value = 2 * p - 1;
    if (p < increment) {
        const double t = p / increment;
        value -= 2 * t - t * t - 1;
    } else if (p > 1 - increment) {
        const double t = (p - 1) / increment;
        value -= t * t + 2 * t + 1;
    }
    phase += increment;
    if (phase >= 1) phase -= 1;
    return value;
}

double limit(double x) {
    const double magnitude = std::fabs(x);
    if (magnitude <= kLimitKnee) return x;
    return std::copysign(kLimitKnee + kLimitSpan * std::tanh((magnitude - kLimitKnee) / kLimitSpan), x);
}

}  // namespace

SynthTargets synthTargets(double speedMph, double powerKw, double scaleKw, bool& gateOpen) {
    if (!std::isfinite(powerKw)) powerKw = 0;
    if (!std::isfinite(scaleKw) || scaleKw < 20) scaleKw = 20;
    const double threshold = std::max(0.1 * scaleKw, 6.0);
    const double magnitude = std::fabs(powerKw);
    if (magnitude >= threshold)
        gateOpen = true;
    else if (magnitude < 0.85 * threshold)
        gateOpen = false;
    double load = 0;
    if (gateOpen) {
        double x = magnitude - threshold;
        if (scaleKw - threshold >= 1) x /= scaleKw - threshold;
        if (!std::isfinite(x)) x = 0;
        load = std::pow(std::clamp(x, 0.0, 1.0), 0.7);
    }
    double share = std::isfinite(speedMph) ? std::max(speedMph, 0.0) / kMphAt130Kmh : 0;
    share = std::min(share, 1.5);

    SynthTargets targets;
    targets.f0 = 62 * std::pow(2.0, 1.8 * std::pow(share, 0.75));
    targets.load = powerKw < 0 ? -load : load;
    targets.bend = 2.5 * targets.load;
    targets.cutoff = 2 * targets.f0 + 200 + 1400 * load;
    targets.gate = gateOpen ? 1 : 0;
    targets.level = 0.25 + 0.75 * load;
    targets.air = std::min(share, 1.0);
    return targets;
}

DriveSynth::DriveSynth(double sampleRate)
    : sampleRate_(std::isfinite(sampleRate) && sampleRate > 0 ? sampleRate : 48000) {}

DriveSynth::FilterOut DriveSynth::step(Filter& filter, double input, double g, double k) {
    const double a1 = 1 / (1 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double e = input - filter.ic2;
    const double band = a1 * filter.ic1 + a2 * e;
    const double low = filter.ic2 + a2 * filter.ic1 + a3 * e;
    filter.ic1 = 2 * band - filter.ic1;
    filter.ic2 = 2 * low - filter.ic2;
    return {low, band};
}

double DriveSynth::nextNoise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / 16777216.0;
}

void DriveSynth::render(float* left, float* right, int frames, const SynthTargets& targets, bool click) {
    if (click) {
        clickEnv_ = 1;
        clickRise_ = 0;
    }
    if (!left || frames <= 0) return;
    const double sr = sampleRate_;
    k_ = {smoothing(0.35, sr),  smoothing(0.25, sr),   smoothing(0.09, sr),         smoothing(0.3, sr),
          smoothing(0.022, sr), smoothing(0.0005, sr), std::min(0.45 * sr, 18000.0)};
    for (int i = 0; i < frames; ++i) {
        double l = 0;
        double r = 0;
        sample(l, r, targets);
        if (right) {
            left[i] = float(limit(l));
            right[i] = float(limit(r));
        } else {
            left[i] = float(limit((l + r) / 2));
        }
    }
}

void DriveSynth::sample(double& left, double& right, const SynthTargets& t) {
    const double sr = sampleRate_;
    auto glide = [](double& value, double target, double c) { value += (target - value) * (1 - c); };
    glide(now_.f0, t.f0, k_.pitch);
    glide(now_.bend, t.bend, k_.pitch);
    glide(now_.load, t.load, k_.level);
    glide(now_.cutoff, t.cutoff, k_.cutoff);
    glide(now_.gate, t.gate, k_.gate);
    glide(now_.level, t.level, k_.level);
    glide(now_.air, t.air, k_.level);

    advance(lfoA_, kTwoPi * 0.09 / sr);
    advance(lfoB_, kTwoPi * 0.061 / sr);

    const double amp = now_.gate * now_.level;
    if (amp > kSilent) {
        const double pitch = now_.f0 * std::pow(2.0, now_.bend / 12);
        const double u = std::fabs(now_.load);
        double sumL = 0;
        double sumR = 0;
        for (int j = 0; j < 5; ++j) {
            const double f = pitch * kRatio[j];
            const double lfo = j % 2 == 0 ? lfoA_ : lfoB_;
            const double detune = std::pow(2.0, (kCents[j] + 2 * std::sin(lfo)) / 1200);
            const double a = polyBlepSaw(sawA_[j], std::min(f * detune / sr, 0.5));
            const double b = polyBlepSaw(sawB_[j], std::min(f / detune / sr, 0.5));
            const double w = weight(j, u);
            sumL += w * (0.7 * a + 0.3 * b);
            sumR += w * (0.3 * a + 0.7 * b);
        }
        const double g = std::tan(kPi * std::clamp(now_.cutoff, 30.0, k_.ceiling) / sr);
        const double toneL = step(lp2L_, step(lp1L_, std::tanh(1.2 * sumL), g, 1.3).low, g, 0.9).low;
        const double toneR = step(lp2R_, step(lp1R_, std::tanh(1.2 * sumR), g, 1.3).low, g, 0.9).low;

        advance(pSub_, kTwoPi * (pitch / 2) / sr);
        const double sub = 0.3 * std::sin(pSub_);

        warpPos_ += 0.4 * now_.load / sr;
        if (warpPos_ >= 6) warpPos_ -= 6;
        if (warpPos_ < 0) warpPos_ += 6;
        double warpL = 0;
        double warpR = 0;
        const double warpAmp = 0.4 * std::pow(u, 0.8);
        if (warpAmp > kSilent) {
            for (int k = 0; k < 6; ++k) {
                double x = k + warpPos_;
                if (x >= 6) x -= 6;
                advance(warp_[k], kTwoPi * 95 * std::pow(2.0, x) / sr);
                const double c = (0.5 - 0.5 * std::cos(kTwoPi * x / 6)) * std::sin(warp_[k]) / 3 * warpAmp;
                warpL += (k % 2 == 0 ? 0.7 : 0.3) * c;
                warpR += (k % 2 == 0 ? 0.3 : 0.7) * c;
            }
        }

        const double nL = nextNoise(noiseL_) - 0.5;
        const double nR = nextNoise(noiseR_) - 0.5;
        const double ga = std::tan(kPi * std::min(350 + 300 * u + 900 * now_.air, k_.ceiling) / sr);
        const double gain = 0.35 * (0.65 * u + 0.35 * now_.air);
        const double aL = step(airL_, nL, ga, 1.4).band * gain;
        const double aR = step(airR_, nR, ga, 1.4).band * gain;

        left = 0.16 * amp * (toneL + sub + warpL + 0.7 * aL + 0.3 * aR);
        right = 0.16 * amp * (toneR + sub + warpR + 0.3 * aL + 0.7 * aR);
    }

    if (clickEnv_ > 0.0005) {
        advance(pClick_, kTwoPi * 1350 / sr);
        const double noise = nextNoise(noiseL_);
        clickRise_ += (1 - clickRise_) * (1 - k_.clickRise);
        const double tick = (0.5 * std::sin(pClick_) + 0.7 * (noise - 0.5)) * clickEnv_ * clickRise_ * 0.12;
        left += tick;
        right += tick;
        clickEnv_ *= k_.click;
    }
}

}  // namespace qv::app::sound
