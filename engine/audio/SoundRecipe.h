#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio {

// How to synthesise one clip: a sound effect made of timed parts, or a music
// loop made of note tracks. Read from JSON and checked strictly: unknown
// fields, wrong types and out-of-range values are Core::LoadErrors.
//
// Effect:  { "sampleRate"?, "channels"?, "peak"?, "length"?, "parts": [part, ...] }
//   part:  { "wave", "frequency"?, "sweepTo"?, "sweepCurve"?, "start"?, "duration",
//            "gain"?, "duty"?, "pan"?, "envelope"?, "lowPass"?, "highPass"?, "seed"? }
// Music:   { "sampleRate"?, "channels"?, "peak"?,
//            "music": { "tempo", "stepsPerBeat"?, "tracks": [ { "instrument", "notes" } ] } }
//   notes: "C4", "A#3", "Bb2:2" (two steps), "-" or "-:4" (rest)
class SoundRecipe {
public:
    enum class Waveform { Sine, Square, Triangle, Saw, Noise };
    enum class SweepCurve { Linear, Exponential };

    struct Envelope {
        double attack = 0.005;
        double decay = 0.0;
        double sustain = 1.0;
        double release = 0.01;
    };

    // The timbre shared by a part and a music track.
    struct Voice {
        Waveform wave = Waveform::Sine;
        double gain = 1.0;
        double duty = 0.5;     // square only
        double pan = 0.0;      // -1 left .. 1 right, stereo recipes
        Envelope envelope;
        double lowPass = 0.0;  // cutoff Hz, 0 = off
        double highPass = 0.0; // cutoff Hz, 0 = off
        std::uint32_t seed = 1; // noise
    };

    struct Part {
        Voice voice;
        double frequency = 0.0; // noise: sample-and-hold rate, 0 = white
        std::optional<double> sweepTo;
        SweepCurve sweepCurve = SweepCurve::Exponential;
        double start = 0.0;
        double duration = 0.0; // held time; the release follows it
    };

    struct Note {
        std::optional<double> frequency; // none = rest
        int steps = 1;
    };

    struct Track {
        Voice instrument;
        std::vector<Note> notes;
        int Steps() const;
    };

    struct Music {
        double tempo = 120.0; // beats per minute
        int stepsPerBeat = 4;
        std::vector<Track> tracks;
        double StepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
    };

    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    double peak = -3.0; // dBFS the loudest sample is normalised to
    std::optional<double> length;
    std::vector<Part> parts;
    std::optional<Music> music;

    // Seconds the rendered clip lasts.
    double Duration() const;

    // `origin` names the recipe in errors (usually the file path).
    static SoundRecipe Parse(std::string_view jsonText, const std::string& origin, std::string name);
    // The recipe's name is the file's stem.
    static SoundRecipe LoadFile(const std::filesystem::path& path);
    // "A4" -> 440 Hz; sharps '#', flats 'b', octaves -1..9. None if malformed.
    static std::optional<double> NoteFrequency(std::string_view note);

    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 96000;
    static constexpr double MAX_EFFECT_SECONDS = 30.0;
    static constexpr double MAX_MUSIC_SECONDS = 300.0;
    static constexpr std::size_t MAX_PARTS = 64;
    static constexpr std::size_t MAX_TRACKS = 16;
    static constexpr std::size_t MAX_NOTES = 4096;
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
};

} // namespace Engine::Audio
