#pragma once
// The drive sound, made sample by sample: five pairs of detuned saws through
// two low-passes, a sub-octave sine, an endless glissando of six partials that
// climbs while the car draws power and falls while it regenerates, wind noise
// that rises with speed, and a short tick for each brake flash. Pure code: no
// audio backend, no allocation and no lock in `render`, so it runs on an
// audio thread and renders offline in tests and benchmarks alike.

#include <array>
#include <cstdint>

namespace qv::app::sound {

// What the sound heads for; the synthesiser glides to it.
struct SynthTargets {
    double f0 = 62;       // base pitch, Hz
    double bend = 0;      // semitones, negative while regenerating
    double load = 0;      // -1…1: drawing power above 0, regenerating below
    double cutoff = 400;  // voice filter cutoff, Hz
    double gate = 0;      // 1 while the power gate is open
    double level = 0.25;  // 0.25…1
    double air = 0;       // speed share of the wind noise, 0…1
    bool operator==(const SynthTargets&) const = default;
};

// The targets for a speed (mph), a power (kW, negative while regenerating)
// and the power bars' full scale (kW). `gateOpen` is the gate's memory: it
// opens at a tenth of the scale (6 kW at least) and closes below 85 % of that.
SynthTargets synthTargets(double speedMph, double powerKw, double scaleKw, bool& gateOpen);

class DriveSynth {
public:
    // Loudest sample the output limiter lets through.
    static constexpr double kPeak = 0.2;

    explicit DriveSynth(double sampleRate = 48000);

    double sampleRate() const { return sampleRate_; }
    // Writes `frames` samples to `left` and, when given, `right`; with no
    // right channel `left` gets the mean of both. A pending `click` starts
    // the tick at the first sample.
    void render(float* left, float* right, int frames, const SynthTargets& targets, bool click);

    // The smoothed state, for tests.
    const SynthTargets& smoothed() const { return now_; }

private:
    struct Filter {
        double ic1 = 0;
        double ic2 = 0;
    };
    struct FilterOut {
        double low;
        double band;
    };
    static FilterOut step(Filter& filter, double input, double g, double k);
    static double nextNoise(std::uint32_t& state);
    void sample(double& left, double& right, const SynthTargets& targets);

    double sampleRate_;
    SynthTargets now_;
    std::array<double, 5> sawA_{0.0, 0.62, 0.24, 0.86, 0.48};
    std::array<double, 5> sawB_{0.31, 0.93, 0.55, 0.17, 0.79};
    double pSub_ = 0;
    double pClick_ = 0;
    std::array<double, 6> warp_{};
    double warpPos_ = 0;
    double lfoA_ = 0;
    double lfoB_ = 0;
    Filter lp1L_, lp1R_, lp2L_, lp2R_, airL_, airR_;
    std::uint32_t noiseL_ = 0x9E3779B9u;
    std::uint32_t noiseR_ = 0x7F4A7C15u;
    double clickEnv_ = 0;
    double clickRise_ = 0;

    // Per buffer: the smoothing coefficients and the filter ceiling.
    struct Coefficients {
        double pitch, cutoff, gate, level, click, clickRise, ceiling;
    } k_{};
};

}  // namespace qv::app::sound
