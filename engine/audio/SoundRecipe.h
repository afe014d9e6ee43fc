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
// Effect:  { "sampleRate"?, "channels"?, "category"?, "peak"?, "length"?, "parts": [part, ...] }
//   part:  { "wave", "frequency"?, "sweepTo"?, "sweepCurve"?, "start"?, "duration",
//            "gain"?, "duty"?, "pan"?, "envelope"?, "lowPass"?, "lowPassTo"?, "highPass"?,
//            "resonance"?, "slope"?, "seed"? }
//   envelope: { "attack"?, "decay"?, "sustain"?, "release"?, "curve"? }
// Music:   { "sampleRate"?, "channels"?, "category"?, "peak"?,
//            "music": { "tempo", "stepsPerBeat"?, "tracks": [ { "instrument", "notes" } ],
//                       "sections"?: [ { "repeat"?, "transpose"?, "tracks"? } ] } }
//   notes: "C4", "A#3", "Bb2:2" (two steps), "-" or "-:4" (rest)
//
// "category" is "interface", "pickup", "combat" or "music" (music recipes
// default to "music", effects to "combat"). The rendered clip is scaled to the
// category's integrated loudness (LoudnessTarget), so clips of one category
// sound equally loud whatever their shape; the database volumes only mix.
// "peak" is the ceiling in dBFS no sample may pass (a limiter holds it).
// Filters are resonant state-variable ones: "slope" 12 or 24 dB per octave,
// "resonance" the Q (0.707 is flat); "lowPassTo" sweeps the low-pass cutoff
// over the part's held time as "sweepTo" does the pitch. Envelope stages are
// exponential unless "curve" is "linear" (the attack is always a straight rise).
// A music loop plays its "sections" one after another; each repeats the
// tracks' notes, optionally transposed (semitones; noise is not) and with
// only the listed track indices sounding. No sections: every track once.
class SoundRecipe {
public:
    enum class Waveform { Sine, Square, Triangle, Saw, Noise };
    enum class SweepCurve { Linear, Exponential };
    enum class Category { Interface, PickUp, Combat, Music };

    struct Envelope {
        double attack = 0.005;
        double decay = 0.0;
        double sustain = 1.0;
        double release = 0.01;
        bool linear = false;
    };

    // The timbre shared by a part and a music track.
    struct Voice {
        Waveform wave = Waveform::Sine;
        double gain = 1.0;
        double duty = 0.5; // square only
        double pan = 0.0; // -1 left .. 1 right, stereo recipes
        Envelope envelope;
        double lowPass = 0.0; // cutoff Hz, 0 = off
        std::optional<double> lowPassTo;
        double highPass = 0.0; // cutoff Hz, 0 = off
        double resonance = 0.7071;
        int slope = 12; // dB per octave, 12 or 24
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

    struct Section {
        int repeat = 1;
        int transpose = 0; // semitones
        std::vector<bool> playing; // per track; empty = all
        bool Plays(std::size_t track) const { return playing.empty() || playing[track]; }
    };

    struct Music {
        double tempo = 120.0; // beats per minute
        int stepsPerBeat = 4;
        std::vector<Track> tracks;
        std::vector<Section> sections; // empty = every track once
        double StepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
        // Loops of the tracks' notes the whole piece lasts.
        int Passes() const;
    };

    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    Category category = Category::Combat;
    double peak = -1.0; // dBFS ceiling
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
    // Integrated loudness, LUFS, a clip of the category is rendered at.
    static double LoudnessTarget(Category category);
    static std::string_view CategoryName(Category category);

    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 96000;
    static constexpr double MAX_EFFECT_SECONDS = 30.0;
    static constexpr double MAX_MUSIC_SECONDS = 300.0;
    static constexpr std::size_t MAX_PARTS = 64;
    static constexpr std::size_t MAX_TRACKS = 16;
    static constexpr std::size_t MAX_NOTES = 4096;
    static constexpr std::size_t MAX_SECTIONS = 32;
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
};

} // namespace Engine::Audio
