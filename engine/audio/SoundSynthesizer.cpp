/*
 * Turns a sound recipe into interleaved float samples. RenderSamples starts from a silent buffer,
 * and RenderNote adds each note or part into it: oscillator, low-pass, high-pass, envelope, then
 * gain and pan. Effects next lose their net offset, and both kinds finish in Level, which sets the
 * loudness and holds the peak ceiling, so that step has to come last. Oscillator, noise, filter
 * and envelope state lives inside one RenderNote call, so notes meet only where they are summed.
 * Render does the work at once, while RenderLater packs it into a closure that tries the content
 * cache first.
 */
#include "engine/audio/SoundSynthesizer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"
#include "engine/core/LoadError.h"
#include "engine/platform/ContentCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace Engine::Audio {

namespace {

using Recipe = SoundRecipe;

// Small, fast and the same everywhere (the standard distributions are not).
class NoiseSource {
public:
    // A zero state would stay zero through the shifts and xors, so seed 0 is swapped for a fixed
    // nonzero value.
    explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    // Dividing the 32-bit state by 2^31 gives 0 to 2, and subtracting 1 centres it on -1 to 1.
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// PolyBLEP: the two-sample correction that turns a naive step (square, saw)
// into a band-limited one, so high notes do not alias.
double PolyBlep(double t, double dt)
{
    // `t` is the phase in 0..1 and `dt` the phase step per sample. The result suits a step up from
    // -1 to 1 at phase 0: with dt 0.1 it is 0.25 at phase 0.95 and -0.25 at 0.05, and zero further
    // than one sample from the step. Callers subtract it for a step down.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// PolyBLAMP: the same for a corner (a step in slope), the triangle's case.
double PolyBlamp(double t, double dt)
{
    // Positive on both sides of the corner: 1/3 right at it, falling to 0 one sample away. The
    // caller scales it by the slope and `dt`.
    if (t < dt) {
        t = t / dt - 1.0;
        return -t * t * t / 3.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt + 1.0;
        return t * t * t / 3.0;
    }
    return 0.0;
}

// ln 1000: an exponential stage ends 60 dB below where it began, then the
// small remainder is taken off so it lands exactly on its target.
constexpr double STAGE_CURVE = 6.907755278982137;
// This equals exp(-STAGE_CURVE), so subtracting it and dividing by what is left maps the curve's
// 1..0.001 onto exactly 1..0.
constexpr double STAGE_FLOOR = 0.001;

// 1 at u = 0 falling to 0 at u = 1.
double Fall(double u, bool linear)
{
    // Halfway through, the straight fall is at 0.5, while the exponential one is already down to
    // about 0.03.
    if (linear) {
        return 1.0 - u;
    }
    return (std::exp(-STAGE_CURVE * u) - STAGE_FLOOR) / (1.0 - STAGE_FLOOR);
}

// The level at `t` as if the note were held for ever. A gate that closes during the attack
// therefore releases from the level reached: attack 0.01 s and gate 0.005 s give 0.5. Stages of
// zero length fail their `<` test, so nothing is divided by zero.
double EnvelopeBeforeRelease(const Recipe::Envelope& e, double t)
{
    if (t < e.attack) {
        return t / e.attack;
    }
    t -= e.attack;
    if (t < e.decay) {
        return e.sustain + (1.0 - e.sustain) * Fall(t / e.decay, e.linear);
    }
    return e.sustain;
}

// Walks one note's envelope sample by sample. An exponential stage is worked
// out exactly where it starts and then stepped by a constant factor, which
// spares an exp() per sample.
class EnvelopeRun {
public:
    // The envelope is kept by reference and must outlive the run. Each step factor is the decay
    // over one sample; a stage of zero length gets 0 instead of a division by zero.
    EnvelopeRun(const Recipe::Envelope& e, double gate, int sampleRate)
        : e(e), gate(gate), decayStep(e.decay > 0.0 ? std::exp(-STAGE_CURVE / (e.decay * sampleRate)) : 0.0),
          releaseStep(e.release > 0.0 ? std::exp(-STAGE_CURVE / (e.release * sampleRate)) : 0.0)
    {}

    // Call this once per sample with `t` rising by one sample each time. The exponential stages
    // advance by a fixed factor per call, so skipped or repeated calls would put the curve out of
    // step with `t`.
    double At(double t)
    {
        if (t < gate) {
            if (t < e.attack) {
                return t / e.attack;
            }
            const double d = t - e.attack;
            if (d >= e.decay) {
                return e.sustain;
            }
            if (e.linear) {
                return e.sustain + (1.0 - e.sustain) * (1.0 - d / e.decay);
            }
            // The first decay sample rarely falls exactly on the end of the attack, so its true
            // position is worked out with exp() before stepping begins.
            curve = inDecay ? curve * decayStep : std::exp(-STAGE_CURVE * d / e.decay);
            inDecay = true;
            return e.sustain + (1.0 - e.sustain) * Shape(curve);
        }
        const double r = t - gate;
        if (e.release <= 0.0 || r >= e.release) {
            return 0.0;
        }
        if (!inRelease) {
            // The gate can close between two samples, so the level is computed for the gate time
            // itself and not taken from the last sample. `curve` is then restarted, as the decay
            // may have used it.
            held = EnvelopeBeforeRelease(e, gate);
            curve = std::exp(-STAGE_CURVE * r / e.release);
            inRelease = true;
        } else {
            curve *= releaseStep;
        }
        // Repeated multiplication can drift just under the floor near the end; the max keeps that
        // from turning the gain negative.
        return e.linear ? held * (1.0 - r / e.release) : held * std::max(0.0, Shape(curve));
    }

private:
    static double Shape(double c) { return (c - STAGE_FLOOR) / (1.0 - STAGE_FLOOR); }

    const Recipe::Envelope& e;
    double gate;
    double decayStep;
    double releaseStep;
    double curve = 1.0;
    double held = 0.0;
    bool inDecay = false;
    bool inRelease = false;
};

// Two-pole state-variable filter, trapezoidal (stable up to Nyquist and while
// its cutoff moves). Q 0.707 is flat; higher rings at the cutoff.
class StateVariable {
public:
    // Changes only the coefficients, not the filter's memory in `ic1` and `ic2`, so it may be
    // called in the middle of a note. The tangent grows without bound towards half the sample
    // rate, hence the cap: 21609 Hz at 44100. `q` must not be zero.
    void Tune(double cutoff, double q, int sampleRate)
    {
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.49 * sampleRate) / sampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Low and High each advance the filter by one sample, so an instance must serve one of them,
    // once per input.
    double Low(double x)
    {
        Step(x);
        return low;
    }
    double High(double x)
    {
        Step(x);
        return x - k * band - low;
    }

private:
    void Step(double x)
    {
        const double v3 = x - ic2;
        band = a1 * ic1 + a2 * v3;
        low = ic2 + a2 * ic1 + a3 * v3;
        // The outputs are midpoints between the old and new integrator states, so the new state is
        // twice the output less the old one. Both outputs must be computed before either state
        // changes.
        ic1 = 2.0 * band - ic1;
        ic2 = 2.0 * low - ic2;
    }
    double k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0, band = 0.0, low = 0.0;
};

// 12 dB per octave is one stage; 24 a Butterworth pair whose second stage
// carries the resonance.
class Filter {
public:
    Filter(bool high, double q, int slope, int sampleRate)
        : high(high), q(q), stages(slope == 24 ? 2 : 1), sampleRate(sampleRate)
    {}
    void Tune(double cutoff)
    {
        if (stages == 2) {
            // With the flat resonance of 0.7071 the second stage gets Q 1.3066, which together
            // with 0.5412 makes the Butterworth pair. A higher resonance sharpens the second stage
            // only.
            first.Tune(cutoff, 0.5412, sampleRate);
            second.Tune(cutoff, q * 1.8478, sampleRate);
        } else {
            first.Tune(cutoff, q, sampleRate);
        }
    }
    double Run(double x)
    {
        x = high ? first.High(x) : first.Low(x);
        if (stages == 2) {
            x = high ? second.High(x) : second.Low(x);
        }
        return x;
    }

private:
    bool high;
    double q;
    int stages;
    int sampleRate;
    StateVariable first, second;
};

// Where a note sits and how its pitch moves; music notes and effect parts are both brought to this
// form. The gate is the held time, and the release comes after it.
struct NoteEvent {
    double startSeconds = 0.0;
    double gateSeconds = 0.0;
    double frequency = 0.0;
    std::optional<double> sweepTo;
    Recipe::SweepCurve sweepCurve = Recipe::SweepCurve::Exponential;
};

// Adds one voice's note into `out`. With `wrap`, samples past the end land at
// the start (music loops); otherwise they are cut off.
void RenderNote(const Recipe::Voice& voice, const NoteEvent& note, std::uint32_t seed, int sampleRate, int channels,
                bool wrap, std::vector<float>& out)
{
    const auto frames = static_cast<std::int64_t>(out.size() / static_cast<std::size_t>(channels));
    // Also keeps the wrapping modulo below from dividing by zero.
    if (frames == 0) {
        return;
    }
    const double total = note.gateSeconds + voice.envelope.release;
    const auto first = static_cast<std::int64_t>(std::llround(note.startSeconds * sampleRate));
    const auto count = static_cast<std::int64_t>(std::ceil(total * sampleRate));

    double gainLeft = voice.gain;
    double gainRight = voice.gain;
    if (channels == 2) {
        // Equal-power panning: the centre gives both sides about 0.707, and -1 gives left 1 and
        // right 0, so the summed power stays the same. Mono output skips this and uses the plain
        // gain.
        const double angle = (voice.pan + 1.0) * std::numbers::pi / 4.0;
        gainLeft *= std::cos(angle);
        gainRight *= std::sin(angle);
    }

    // The generator starts afresh from the seed for each note, so a note's noise does not depend
    // on what was rendered before it.
    NoiseSource noise(seed);
    float held = noise.Next();
    Filter lowPass(false, voice.resonance, voice.slope, sampleRate);
    Filter highPass(true, voice.resonance, voice.slope, sampleRate);
    if (voice.lowPass > 0.0) {
        lowPass.Tune(voice.lowPass);
    }
    if (voice.highPass > 0.0) {
        highPass.Tune(voice.highPass);
    }
    double phase = 0.0;
    const double f1 = note.sweepTo.value_or(note.frequency);
    // For duty 0.25 the mean is -0.5, so the pulse runs between 1.5 and -0.5 and averages zero
    // over a cycle.
    const double pulseMean = 2.0 * voice.duty - 1.0;
    EnvelopeRun envelope(voice.envelope, note.gateSeconds, sampleRate);

    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t frame = first + i;
        if (frame >= frames) {
            if (!wrap) {
                break;
            }
            // The modulo also covers a note that runs past the end more than once.
            frame %= frames;
        }
        const double t = static_cast<double>(i) / sampleRate;
        // Progress through the held time. It stays at 1 during the release, so sweeps rest on
        // their target; a zero gate counts as finished.
        const double u = note.gateSeconds > 0.0 ? std::min(t / note.gateSeconds, 1.0) : 1.0;
        double f = note.frequency;
        if (note.sweepTo) {
            // From 200 to 800 Hz the linear sweep passes 500 at the halfway point and the
            // exponential one 400, which is equal musical intervals in equal times. The
            // exponential form needs a nonzero start frequency.
            f = note.sweepCurve == Recipe::SweepCurve::Linear ? note.frequency + (f1 - note.frequency) * u
                                                              : note.frequency * std::pow(f1 / note.frequency, u);
        }
        const double dt = f / sampleRate;

        double x = 0.0;
        switch (voice.wave) {
        case Recipe::Waveform::Sine:
            x = std::sin(2.0 * std::numbers::pi * phase);
            break;
        case Recipe::Waveform::Square: {
            // The pulse less its mean, so a narrow duty carries no DC.
            x = (phase < voice.duty ? 1.0 : -1.0) - pulseMean;
            x += PolyBlep(phase, dt);
            // Shifts the phase so that the falling edge, at `duty`, lies at 0 where PolyBlep
            // expects a step. With duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
            const double fall = phase + 1.0 - voice.duty;
            x -= PolyBlep(fall >= 1.0 ? fall - 1.0 : fall, dt);
            break;
        }
        case Recipe::Waveform::Triangle: {
            // The bottom corner is at phase 0 and the top at 0.5. The correction lifts the one and
            // lowers the other, rounding both.
            x = 1.0 - 4.0 * std::abs(phase - 0.5);
            const double top = phase + 0.5;
            x += 4.0 * dt * (PolyBlamp(phase, dt) - PolyBlamp(top >= 1.0 ? top - 1.0 : top, dt));
            break;
        }
        case Recipe::Waveform::Saw:
            // The saw drops from 1 to -1 at the wrap, so the correction is subtracted.
            x = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Recipe::Waveform::Noise:
            x = held;
            break;
        }
        phase += dt;
        if (phase >= 1.0) {
            // Floor removes all whole cycles, as `dt` can exceed 1 for noise with a rate above the
            // sample rate. Pitched noise draws a new value at each wrap: at 1000 Hz and 44100
            // samples a second, each value is held for about 44 samples.
            phase -= std::floor(phase);
            if (voice.wave == Recipe::Waveform::Noise) {
                held = noise.Next();
            }
        }
        // Without a sweep, frequency 0 leaves the phase standing still, so white noise draws its
        // next value here on every sample.
        if (voice.wave == Recipe::Waveform::Noise && note.frequency == 0.0) {
            held = noise.Next();
        }

        if (voice.lowPass > 0.0) {
            if (voice.lowPassTo) {
                // The cutoff moves by equal ratios: from 4000 to 1000 Hz it is at 2000 halfway
                // through the held time.
                lowPass.Tune(voice.lowPass * std::pow(*voice.lowPassTo / voice.lowPass, u));
            }
            x = lowPass.Run(x);
        }
        if (voice.highPass > 0.0) {
            x = highPass.Run(x);
        }
        // Applied after the filters, so their ringing fades out with the note too.
        x *= envelope.At(t);

        const auto at = static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels);
        if (channels == 2) {
            out[at] += static_cast<float>(x * gainLeft);
            out[at + 1] += static_cast<float>(x * gainRight);
        } else {
            out[at] += static_cast<float>(x * gainLeft);
        }
    }
}

// A short effect built on a low sine sweep keeps a net offset (its first
// half-wave is its loudest). It is taken out in the shape of the sound's own
// envelope, which is silent at both ends, so the clip stays click-free.
void RemoveOffset(std::vector<float>& out, int channels, int sampleRate)
{
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = out.size() / width;
    if (frames == 0) {
        return;
    }
    // Zero-phase 5 ms smoothing of the magnitude.
    const double a = 1.0 - std::exp(-1.0 / (0.005 * sampleRate));
    // One shape serves all channels, built from the loudest of them at each frame.
    std::vector<double> shape(frames, 0.0);
    double y = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        double m = 0.0;
        for (std::size_t c = 0; c < width; ++c) {
            m = std::max(m, static_cast<double>(std::abs(out[i * width + c])));
        }
        shape[i] = y += a * (m - y);
    }
    // Running the same smoothing backwards cancels the delay of the forward pass.
    y = 0.0;
    for (std::size_t i = frames; i-- > 0;) {
        shape[i] = y += a * (shape[i] - y);
    }
    // Silence stays silence: gaps between parts get no correction.
    double shapeSum = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        bool silent = true;
        for (std::size_t c = 0; c < width; ++c) {
            silent = silent && out[i * width + c] == 0.0f;
        }
        if (silent) {
            shape[i] = 0.0;
        }
        shapeSum += shape[i];
    }
    // A silent clip has nothing to correct and would divide by zero below.
    if (shapeSum <= 0.0) {
        return;
    }
    for (std::size_t c = 0; c < width; ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            sum += out[i * width + c];
        }
        // Scaled so that the amount subtracted adds up to the channel's whole sum: a sum of 12
        // over a shape sum of 48 gives 0.25, and the channel then averages zero apart from
        // rounding.
        const double k = sum / shapeSum;
        for (std::size_t i = 0; i < frames; ++i) {
            out[i * width + c] -= static_cast<float>(k * shape[i]);
        }
    }
}

// Gain per frame that keeps every sample of `in` under `ceiling`: the needed
// gain held for a 2 ms look-ahead and averaged over it (so the gain is down
// before the peak arrives), then recovering over 60 ms.
std::vector<double> LimiterGain(const std::vector<float>& in, int channels, int sampleRate, double ceiling)
{
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = in.size() / width;
    std::vector<double> need(frames, 1.0);
    bool any = false;
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < width; ++c) {
            const double m = std::abs(in[i * width + c]);
            if (m > ceiling) {
                // The channels share the smallest gain, so limiting does not shift the stereo
                // image. A 1.2 sample under a 0.9 ceiling needs 0.75.
                need[i] = std::min(need[i], ceiling / m);
                any = true;
            }
        }
    }
    if (!any) {
        // An empty result tells Level that no sample passed the ceiling.
        return {};
    }
    const auto ahead = static_cast<std::size_t>(std::max(1.0, 0.002 * sampleRate));
    // Release first (backwards in time from each dip is the look-ahead's job).
    const double recover = 1.0 - std::exp(-1.0 / (0.06 * sampleRate));
    std::vector<double> held(frames, 1.0);
    // Minimum over the coming `ahead` frames.
    for (std::size_t i = 0; i < frames; ++i) {
        double m = 1.0;
        for (std::size_t j = i; j < std::min(frames, i + ahead + 1); ++j) {
            m = std::min(m, need[j]);
        }
        held[i] = m;
    }
    double g = 1.0;
    for (std::size_t i = 0; i < frames; ++i) {
        // The gain drops at once to what is required but climbs back gradually, and it never
        // exceeds the look-ahead minimum.
        g = std::min(held[i], g + recover * (1.0 - g));
        held[i] = g;
    }
    // Box average over the past `ahead` frames (the clip's first gain stands
    // for the frames before it): never above the need of the frame it lands on.
    std::vector<double> gain(frames, 1.0);
    const double window = static_cast<double>(ahead + 1);
    // Starts the window as if it were full of the first gain. Each of the `ahead + 1` values
    // averaged for a frame already looked ahead to that frame, so none is above its need, and
    // neither is their mean.
    double sum = held[0] * window;
    for (std::size_t i = 0; i < frames; ++i) {
        sum += held[i] - (i >= ahead + 1 ? held[i - ahead - 1] : held[0]);
        gain[i] = sum / window;
    }
    return gain;
}

// Scales the clip to its category's loudness, limiting what would pass the
// ceiling; limiting takes a little loudness away, so the gain is corrected a
// few times.
void Level(std::vector<float>& out, const Recipe& recipe)
{
    const double target = Recipe::LoudnessTarget(recipe.category);
    const double ceiling = std::pow(10.0, recipe.peak / 20.0);
    const double measured = Loudness::Integrated(out, recipe.channels, recipe.sampleRate);
    // Silence, for one, has no finite loudness; such a clip is left unscaled.
    if (!std::isfinite(measured)) {
        return;
    }
    // Each attempt scales this untouched copy, so limiting is not applied on top of earlier
    // limiting.
    const std::vector<float> dry = out;
    double gainDb = target - measured;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = dry[i] * gain;
        }
        const std::vector<double> limit = LimiterGain(out, recipe.channels, recipe.sampleRate, ceiling);
        // Nothing was limited, so the plain gain has done the whole job and there is no loss to
        // make up.
        if (limit.empty()) {
            return;
        }
        const auto width = static_cast<std::size_t>(recipe.channels);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<float>(out[i] * limit[i / width]);
        }
        const double now = Loudness::Integrated(out, recipe.channels, recipe.sampleRate);
        if (std::abs(now - target) < 0.1) {
            return;
        }
        // If limiting left the clip 0.5 dB short, the next attempt is driven 0.5 dB harder. After
        // the last attempt the limited result stands, even if it is still off the target.
        gainDb += target - now;
    }
}

} // namespace

// Rounds to the nearest frame. RenderSamples and RenderLater both use it, so a deferred clip
// announces the length that will really be rendered.
std::size_t SoundSynthesizer::FramesOf(const SoundRecipe& recipe)
{
    return static_cast<std::size_t>(std::llround(recipe.Duration() * recipe.sampleRate));
}

std::vector<float> SoundSynthesizer::RenderSamples(const SoundRecipe& recipe)
{
    const std::size_t frames = FramesOf(recipe);
    std::vector<float> out(frames * static_cast<std::size_t>(recipe.channels), 0.0f);

    if (recipe.music) {
        const double step = recipe.music->StepSeconds();
        // Needs at least one track. The first track's step count sets the length of a pass for all
        // of them.
        const int loopSteps = recipe.music->tracks.front().Steps();
        std::vector<Recipe::Section> sections = recipe.music->sections;
        if (sections.empty()) {
            // A default section plays all tracks once, untransposed.
            sections.emplace_back();
        }
        for (std::size_t t = 0; t < recipe.music->tracks.size(); ++t) {
            const auto& track = recipe.music->tracks[t];
            const bool pitched = track.instrument.wave != Recipe::Waveform::Noise;
            // Counts rests and muted notes too and runs on across passes, so muting a track in one
            // section leaves the noise seeds of its later notes unchanged.
            std::uint32_t noteIndex = 0;
            int pass = 0;
            for (const auto& section : sections) {
                const double ratio = pitched ? std::pow(2.0, section.transpose / 12.0) : 1.0;
                for (int r = 0; r < section.repeat; ++r, ++pass) {
                    // `pass` runs on across sections: with 16 steps, a section repeated twice and
                    // then another start at steps 0, 16 and 32.
                    int at = pass * loopSteps;
                    for (const auto& n : track.notes) {
                        if (n.frequency && section.Plays(t)) {
                            NoteEvent event;
                            event.startSeconds = at * step;
                            event.gateSeconds = n.steps * step;
                            event.frequency = *n.frequency * ratio;
                            RenderNote(track.instrument, event, track.instrument.seed + noteIndex, recipe.sampleRate,
                                       recipe.channels, true, out);
                        }
                        at += n.steps;
                        ++noteIndex;
                    }
                }
            }
        }
    } else {
        for (const auto& part : recipe.parts) {
            NoteEvent event;
            event.startSeconds = part.start;
            event.gateSeconds = part.duration;
            event.frequency = part.frequency;
            event.sweepTo = part.sweepTo;
            event.sweepCurve = part.sweepCurve;
            RenderNote(part.voice, event, part.voice.seed, recipe.sampleRate, recipe.channels, false, out);
        }
        RemoveOffset(out, recipe.channels, recipe.sampleRate);
    }
    Level(out, recipe);
    return out;
}

std::shared_ptr<AudioClip> SoundSynthesizer::Render(const SoundRecipe& recipe)
{
    return AudioClip::FromFloat(recipe.name, recipe.channels, recipe.sampleRate, RenderSamples(recipe));
}

std::shared_ptr<AudioClip> SoundSynthesizer::RenderLater(SoundRecipe recipe, std::string_view recipeText,
                                                         const std::string& identity)
{
    const std::size_t frames = FramesOf(recipe);
    // The build id is part of the key, so samples rendered by a different build are not reused.
    const std::uint64_t key = Platform::ContentCache::Hasher(Platform::ContentCache::BuildId())
                                  .Add(std::string_view("sound"))
                                  .Add(recipeText)
                                  .Add(recipe.name)
                                  .Value();
    // The frame count and key are taken before this move; from here on the recipe is read through
    // `shared`, which the closure also keeps alive.
    auto shared = std::make_shared<const SoundRecipe>(std::move(recipe));
    auto produce = [shared, key, frames, slot = Platform::ContentCache::SlotName("sound", identity)] {
        const std::size_t count = frames * static_cast<std::size_t>(shared->channels);
        if (auto entry = Platform::ContentCache::Read(slot, key, count * sizeof(float))) {
            const auto payload = entry->Payload();
            // The copy below fills exactly `count` samples, so an entry of another size is ignored
            // and the clip is rendered again.
            if (payload.size() == count * sizeof(float)) {
                std::vector<float> samples(count);
                std::memcpy(samples.data(), payload.data(), payload.size());
                return samples;
            }
        }
        std::vector<float> samples = RenderSamples(*shared);
        Platform::ContentCache::Write(
            slot, key,
            std::span(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)));
        return samples;
    };
    return std::make_shared<AudioClip>(shared->name, shared->channels, shared->sampleRate, frames, std::move(produce));
}

std::shared_ptr<AudioClip> SoundSynthesizer::LoadClip(const std::filesystem::path& path)
{
    return Render(SoundRecipe::LoadFile(path));
}

std::map<std::string, std::shared_ptr<AudioClip>> SoundSynthesizer::LoadFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    // With the error code a missing folder yields false instead of a filesystem exception, so
    // callers get a LoadError.
    if (!std::filesystem::is_directory(folder, ec)) {
        throw Core::LoadError(folder.string(), "", "is not a folder of sound recipes");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting fixes the order of loading, and so which faulty
    // recipe is reported first.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    for (const auto& file : files) {
        auto clip = LoadClip(file);
        clips.emplace(clip->Name(), std::move(clip));
    }
    return clips;
}

} // namespace Engine::Audio
