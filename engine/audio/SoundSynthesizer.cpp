#include "engine/audio/SoundSynthesizer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/LoadError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine::Audio {

namespace {

using Recipe = SoundRecipe;

// Small, fast and the same everywhere (the standard distributions are not).
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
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

// Softens the step of a naive square or saw, which would otherwise alias.
double PolyBlep(double t, double dt)
{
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

double EnvelopeBeforeRelease(const Recipe::Envelope& e, double t)
{
    if (t < e.attack) {
        return t / e.attack;
    }
    t -= e.attack;
    if (t < e.decay) {
        return 1.0 - (1.0 - e.sustain) * (t / e.decay);
    }
    return e.sustain;
}

double EnvelopeAt(const Recipe::Envelope& e, double t, double gate)
{
    if (t < gate) {
        return EnvelopeBeforeRelease(e, t);
    }
    if (e.release <= 0.0) {
        return 0.0;
    }
    const double held = EnvelopeBeforeRelease(e, gate);
    return std::max(0.0, held * (1.0 - (t - gate) / e.release));
}

class OnePole {
public:
    OnePole(double cutoff, int sampleRate)
        : a(cutoff > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate) : 1.0)
    {
    }
    double Low(double x) { return y += a * (x - y); }

private:
    double a;
    double y = 0.0;
};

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
    if (frames == 0) {
        return;
    }
    const double total = note.gateSeconds + voice.envelope.release;
    const auto first = static_cast<std::int64_t>(std::llround(note.startSeconds * sampleRate));
    const auto count = static_cast<std::int64_t>(std::ceil(total * sampleRate));

    double gainLeft = voice.gain;
    double gainRight = voice.gain;
    if (channels == 2) {
        const double angle = (voice.pan + 1.0) * std::numbers::pi / 4.0;
        gainLeft *= std::cos(angle);
        gainRight *= std::sin(angle);
    }

    NoiseSource noise(seed);
    float held = noise.Next();
    OnePole lowPass(voice.lowPass, sampleRate);
    OnePole highPassBase(voice.highPass, sampleRate);
    double phase = 0.0;
    const double f1 = note.sweepTo.value_or(note.frequency);

    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t frame = first + i;
        if (frame >= frames) {
            if (!wrap) {
                break;
            }
            frame %= frames;
        }
        const double t = static_cast<double>(i) / sampleRate;
        const double u = note.gateSeconds > 0.0 ? std::min(t / note.gateSeconds, 1.0) : 1.0;
        double f = note.frequency;
        if (note.sweepTo) {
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
            x = phase < voice.duty ? 1.0 : -1.0;
            x += PolyBlep(phase, dt);
            x -= PolyBlep(std::fmod(phase + 1.0 - voice.duty, 1.0), dt);
            break;
        }
        case Recipe::Waveform::Triangle:
            x = 1.0 - 4.0 * std::abs(phase - 0.5);
            break;
        case Recipe::Waveform::Saw:
            x = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Recipe::Waveform::Noise:
            x = held;
            break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            if (voice.wave == Recipe::Waveform::Noise) {
                held = noise.Next();
            }
        }
        if (voice.wave == Recipe::Waveform::Noise && note.frequency == 0.0) {
            held = noise.Next();
        }

        if (voice.lowPass > 0.0) {
            x = lowPass.Low(x);
        }
        if (voice.highPass > 0.0) {
            x -= highPassBase.Low(x);
        }
        x *= EnvelopeAt(voice.envelope, t, note.gateSeconds);

        const auto at = static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels);
        if (channels == 2) {
            out[at] += static_cast<float>(x * gainLeft);
            out[at + 1] += static_cast<float>(x * gainRight);
        } else {
            out[at] += static_cast<float>(x * gainLeft);
        }
    }
}

} // namespace

std::vector<float> SoundSynthesizer::RenderSamples(const SoundRecipe& recipe)
{
    const auto frames = static_cast<std::size_t>(std::llround(recipe.Duration() * recipe.sampleRate));
    std::vector<float> out(frames * static_cast<std::size_t>(recipe.channels), 0.0f);

    if (recipe.music) {
        const double step = recipe.music->StepSeconds();
        std::uint32_t noteIndex = 0;
        for (const auto& track : recipe.music->tracks) {
            int at = 0;
            for (const auto& n : track.notes) {
                if (n.frequency) {
                    NoteEvent event;
                    event.startSeconds = at * step;
                    event.gateSeconds = n.steps * step;
                    event.frequency = *n.frequency;
                    RenderNote(track.instrument, event, track.instrument.seed + noteIndex, recipe.sampleRate,
                               recipe.channels, true, out);
                }
                at += n.steps;
                ++noteIndex;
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
    }

    float peak = 0.0f;
    for (float v : out) {
        peak = std::max(peak, std::abs(v));
    }
    if (peak > 0.0f) {
        const auto scale = static_cast<float>(std::pow(10.0, recipe.peak / 20.0) / peak);
        for (float& v : out) {
            v *= scale;
        }
    }
    return out;
}

std::shared_ptr<AudioClip> SoundSynthesizer::Render(const SoundRecipe& recipe)
{
    return AudioClip::FromFloat(recipe.name, recipe.channels, recipe.sampleRate, RenderSamples(recipe));
}

std::shared_ptr<AudioClip> SoundSynthesizer::LoadClip(const std::filesystem::path& path)
{
    return Render(SoundRecipe::LoadFile(path));
}

std::map<std::string, std::shared_ptr<AudioClip>> SoundSynthesizer::LoadFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw Core::LoadError(folder.string(), "", "is not a folder of sound recipes");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    for (const auto& file : files) {
        auto clip = LoadClip(file);
        clips.emplace(clip->Name(), std::move(clip));
    }
    return clips;
}

} // namespace Engine::Audio
