/*
 * Turns JSON text into a SoundRecipe, and derives note frequencies, step counts and durations from
 * it. Parse reads the sample rate first, because half of it caps the frequencies read later, then
 * follows one of two branches: a list of parts for an effect, or tracks with optional sections for
 * music. Both branches read their voices through ParseVoice, so an effect part and a music
 * instrument take the same sound fields. Errors carry the origin and the path of the offending
 * field, such as music.tracks[0]. Total length is checked last, since it depends on everything
 * parsed before it.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace Engine::Audio {

namespace {

using Json = nlohmann::json;

using Core::JsonReader;
using Core::LoadError;

// Bounds for recipe fields. The stage limit applies to attack, decay and release separately, not
// to their sum.
constexpr double MAX_STAGE_SECONDS = 10.0;
constexpr double MAX_GAIN = 4.0;
constexpr double MAX_RESONANCE = 20.0;
constexpr int MAX_REPEAT = 64;
// In semitones, either way: 24 is two octaves, so a section can at most multiply or divide a
// frequency by 4.
constexpr int MAX_TRANSPOSE = 24;

// Matches the exact lower-case names. There is no return after the final Fail, so this function
// depends on Fail not coming back.
SoundRecipe::Waveform ParseWave(const JsonReader& f)
{
    const std::string wave = f.String("wave");
    if (wave == "sine")
        return SoundRecipe::Waveform::Sine;
    if (wave == "square")
        return SoundRecipe::Waveform::Square;
    if (wave == "triangle")
        return SoundRecipe::Waveform::Triangle;
    if (wave == "saw")
        return SoundRecipe::Waveform::Saw;
    if (wave == "noise")
        return SoundRecipe::Waveform::Noise;
    f.Fail("wave", "unknown waveform \"" + wave + "\" (sine, square, triangle, saw or noise)");
}

// Each field falls back to the value a default-constructed Envelope holds, so an empty object
// gives the default envelope. The path is passed in so that errors name the part or instrument the
// envelope belongs to.
SoundRecipe::Envelope ParseEnvelope(const Json& json, const std::string& path, const std::string& origin)
{
    const JsonReader f(json, origin, path, {"attack", "decay", "sustain", "release", "curve"});
    SoundRecipe::Envelope e;
    e.attack = f.Number("attack", e.attack, 0.0, MAX_STAGE_SECONDS);
    e.decay = f.Number("decay", e.decay, 0.0, MAX_STAGE_SECONDS);
    e.sustain = f.Number("sustain", e.sustain, 0.0, 1.0);
    e.release = f.Number("release", e.release, 0.0, MAX_STAGE_SECONDS);
    if (f.Has("curve")) {
        const std::string curve = f.String("curve");
        // "exponential" is accepted but sets nothing, which leaves the curve at the Envelope
        // default.
        if (curve == "linear") {
            e.linear = true;
        } else if (curve != "exponential") {
            f.Fail("curve", "unknown curve \"" + curve + "\" (exponential or linear)");
        }
    }
    return e;
}

// Fills the fields that effect parts and music instruments have in common. The caller builds the
// reader, since the set of permitted fields differs between the two, and supplies the seed to use
// when the recipe gives none.
void ParseVoice(const JsonReader& f, SoundRecipe::Voice& voice, double nyquist, std::uint32_t defaultSeed,
                const std::string& origin)
{
    voice.wave = ParseWave(f);
    voice.gain = f.Number("gain", voice.gain, 0.0, MAX_GAIN);
    voice.duty = f.Number("duty", voice.duty, 0.01, 0.99);
    voice.pan = f.Number("pan", voice.pan, -1.0, 1.0);
    if (f.Has("envelope")) {
        voice.envelope = ParseEnvelope(f.Required("envelope"), f.Name("envelope"), origin);
    }
    // The default 0 lies outside the range 1 to nyquist, so 0 can stand for a cutoff that was not
    // given. The lowPassTo check below relies on that, and so must come after this read.
    voice.lowPass = f.Number("lowPass", 0.0, 1.0, nyquist);
    if (f.Has("lowPassTo")) {
        if (voice.lowPass == 0.0) {
            f.Fail("lowPassTo", "sweeps the low-pass cutoff; give \"lowPass\" too");
        }
        voice.lowPassTo = f.Number("lowPassTo", 1.0, nyquist);
    }
    voice.highPass = f.Number("highPass", 0.0, 1.0, nyquist);
    voice.resonance = f.Number("resonance", voice.resonance, 0.5, MAX_RESONANCE);
    voice.slope = static_cast<int>(f.Integer("slope", voice.slope, 12, 24));
    // The range check alone would let through values such as 18, so the two permitted slopes are
    // tested by name.
    if (voice.slope != 12 && voice.slope != 24) {
        f.Fail("slope", "a filter falls 12 or 24 dB per octave");
    }
    // The upper bound is the largest 32-bit value, so the cast cannot drop bits.
    voice.seed =
        static_cast<std::uint32_t>(f.Integer("seed", defaultSeed, 0, std::numeric_limits<std::uint32_t>::max()));
}

// The fields ParseVoice reads, kept in one list for both readers that feed it. A field added to
// ParseVoice belongs here too.
#define FERNHOLLOW_VOICE_FIELDS                                                                                        \
    "wave", "gain", "duty", "pan", "envelope", "lowPass", "lowPassTo", "highPass", "resonance", "slope", "seed"

// Reads one effect part. The voice comes first because its waveform decides whether a frequency is
// required. The default seed is index + 1, so parts without a seed get 1, 2, 3 and so on, each
// different from the others.
SoundRecipe::Part ParsePart(const Json& json, const std::string& path, const std::string& origin, double nyquist,
                            std::uint32_t index)
{
    const JsonReader f(json, origin, path,
                       {FERNHOLLOW_VOICE_FIELDS, "frequency", "sweepTo", "sweepCurve", "start", "duration"});
    SoundRecipe::Part part;
    ParseVoice(f, part.voice, nyquist, index + 1, origin);
    // Noise may leave out its frequency, and 0 then means white noise. The other waveforms have no
    // default and must state one.
    if (part.voice.wave == SoundRecipe::Waveform::Noise) {
        part.frequency = f.Number("frequency", 0.0, 1.0, nyquist);
    } else {
        part.frequency = f.Number("frequency", 1.0, nyquist);
    }
    if (f.Has("sweepTo")) {
        part.sweepTo = f.Number("sweepTo", 1.0, nyquist);
        // A sweep needs a starting frequency, which white noise lacks.
        if (part.voice.wave == SoundRecipe::Waveform::Noise && part.frequency == 0.0) {
            f.Fail("sweepTo", "white noise has no frequency to sweep; give the noise a frequency");
        }
    }
    if (f.Has("sweepCurve")) {
        const std::string curve = f.String("sweepCurve");
        if (curve == "linear") {
            part.sweepCurve = SoundRecipe::SweepCurve::Linear;
        } else if (curve == "exponential") {
            part.sweepCurve = SoundRecipe::SweepCurve::Exponential;
        } else {
            f.Fail("sweepCurve", "unknown curve \"" + curve + "\" (linear or exponential)");
        }
    }
    part.start = f.Number("start", 0.0, 0.0, SoundRecipe::MAX_EFFECT_SECONDS);
    // The lower bound rules out a part of zero length. Start and duration are each capped here,
    // but their sum is only checked in Parse, through Duration.
    part.duration = f.Number("duration", 1e-4, SoundRecipe::MAX_EFFECT_SECONDS);
    return part;
}

// Splits text such as "A#3:2" at the colon into a pitch and a length in steps. Without a colon the
// note keeps its default length. A rest may have a length too: "-:4" is a rest of 4 steps.
SoundRecipe::Note ParseNote(const Json& json, const std::string& path, const std::string& origin)
{
    if (!json.is_string()) {
        throw LoadError(origin, path, "a note must be text such as \"C4\", \"A#3:2\" or \"-\"");
    }
    const std::string text = json.get<std::string>();
    std::string_view pitch = text;
    SoundRecipe::Note note;
    if (const auto colon = pitch.find(':'); colon != std::string_view::npos) {
        const std::string_view count = pitch.substr(colon + 1);
        pitch = pitch.substr(0, colon);
        int steps = 0;
        // Allowing only one or two digits keeps the sum below small: "C4:" and "C4:100" fail here,
        // while "C4:0" and "C4:65" pass this test and fail the range check.
        if (count.empty() || count.size() > 2 ||
            !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            throw LoadError(origin, path, "\"" + text + "\": the length after ':' must be 1 to 64 steps");
        }
        for (char c : count) {
            steps = steps * 10 + (c - '0');
        }
        if (steps < 1 || steps > 64) {
            throw LoadError(origin, path, "\"" + text + "\": the length after ':' must be 1 to 64 steps");
        }
        note.steps = steps;
    }
    // A rest returns with no frequency set. This has to come before NoteFrequency, which would
    // reject a text of one character.
    if (pitch == "-") {
        return note;
    }
    note.frequency = SoundRecipe::NoteFrequency(pitch);
    if (!note.frequency) {
        throw LoadError(origin, path, "\"" + text + "\" is not a note (C4, A#3, Bb2, or - for a rest)");
    }
    return note;
}

// Reads tracks before sections, because a section refers to tracks by index and its transposition
// is checked against their notes.
SoundRecipe::Music ParseMusic(const Json& json, const std::string& origin, double nyquist)
{
    const JsonReader f(json, origin, "music", {"tempo", "stepsPerBeat", "tracks", "sections"});
    SoundRecipe::Music music;
    music.tempo = f.Number("tempo", 20.0, 400.0);
    music.stepsPerBeat = static_cast<int>(f.Integer("stepsPerBeat", music.stepsPerBeat, 1, 16));
    const Json& tracks = f.Required("tracks");
    if (!tracks.is_array() || tracks.empty() || tracks.size() > SoundRecipe::MAX_TRACKS) {
        f.Fail("tracks", "must be a list of 1 to " + std::to_string(SoundRecipe::MAX_TRACKS) + " tracks");
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string path = "music.tracks[" + std::to_string(i) + "]";
        const JsonReader tf(tracks[i], origin, path, {"instrument", "notes"});
        SoundRecipe::Track track;
        const JsonReader inst(tf.Required("instrument"), origin, tf.Name("instrument"), {FERNHOLLOW_VOICE_FIELDS});
        ParseVoice(inst, track.instrument, nyquist, static_cast<std::uint32_t>(i + 1), origin);
        const Json& notes = tf.Required("notes");
        if (!notes.is_array() || notes.empty() || notes.size() > SoundRecipe::MAX_NOTES) {
            tf.Fail("notes", "must be a list of 1 to " + std::to_string(SoundRecipe::MAX_NOTES) + " notes");
        }
        for (std::size_t n = 0; n < notes.size(); ++n) {
            track.notes.push_back(ParseNote(notes[n], tf.Name("notes") + "[" + std::to_string(n) + "]", origin));
            // Checks the note as written; the shift a section adds is checked further down, once
            // the sections are read.
            if (track.notes.back().frequency && *track.notes.back().frequency > nyquist) {
                throw LoadError(origin, tf.Name("notes") + "[" + std::to_string(n) + "]",
                                "note is above half the sample rate");
            }
        }
        // Track 0 sets the length for the rest. Duration measures only that track, so tracks of
        // unequal length would make its result wrong for the others.
        if (!music.tracks.empty() && track.Steps() != music.tracks.front().Steps()) {
            tf.Fail("notes",
                    std::to_string(track.Steps()) + " steps long, but track 0 is " +
                        std::to_string(music.tracks.front().Steps()) + "; a loop needs equal tracks");
        }
        music.tracks.push_back(std::move(track));
    }
    if (f.Has("sections")) {
        const Json& sections = f.Required("sections");
        if (!sections.is_array() || sections.empty() || sections.size() > SoundRecipe::MAX_SECTIONS) {
            f.Fail("sections", "must be a list of 1 to " + std::to_string(SoundRecipe::MAX_SECTIONS) + " sections");
        }
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const JsonReader sf(sections[i], origin, "music.sections[" + std::to_string(i) + "]",
                                {"repeat", "transpose", "tracks"});
            SoundRecipe::Section section;
            section.repeat = static_cast<int>(sf.Integer("repeat", 1, 1, MAX_REPEAT));
            section.transpose = static_cast<int>(sf.Integer("transpose", 0, -MAX_TRANSPOSE, MAX_TRANSPOSE));
            if (sf.Has("tracks")) {
                const Json& list = sf.Required("tracks");
                if (!list.is_array() || list.empty()) {
                    sf.Fail("tracks", "must be a list of track indices");
                }
                // Starts with each track off and switches on the listed ones, so naming a track
                // twice changes nothing. Without a "tracks" field the vector is left as
                // constructed.
                section.playing.assign(music.tracks.size(), false);
                for (const Json& index : list) {
                    if (!index.is_number_integer() || index.get<long long>() < 0 ||
                        index.get<long long>() >= static_cast<long long>(music.tracks.size())) {
                        sf.Fail("tracks", "indices must name tracks 0 to " + std::to_string(music.tracks.size() - 1));
                    }
                    section.playing[index.get<std::size_t>()] = true;
                }
            }
            // Twelve semitones double a frequency: at 48 kHz, A9 is 14080 Hz and fits below 24000,
            // but a transpose of 12 lifts it to 28160 and the recipe is refused. Tracks that are
            // not heard in the section, and noise instruments, are passed over.
            for (std::size_t t = 0; t < music.tracks.size(); ++t) {
                if (!section.Plays(t) || section.transpose == 0 ||
                    music.tracks[t].instrument.wave == SoundRecipe::Waveform::Noise) {
                    continue;
                }
                for (const auto& note : music.tracks[t].notes) {
                    if (note.frequency && *note.frequency * std::pow(2.0, section.transpose / 12.0) > nyquist) {
                        sf.Fail("transpose",
                                "lifts a note of track " + std::to_string(t) + " above half the sample rate");
                    }
                }
            }
            music.sections.push_back(std::move(section));
        }
    }
    return music;
}

#undef FERNHOLLOW_VOICE_FIELDS

} // namespace

// Rests count like notes, so "C4:2" followed by "-:2" makes 4 steps.
int SoundRecipe::Track::Steps() const
{
    int steps = 0;
    for (const Note& n : notes) {
        steps += n.steps;
    }
    return steps;
}

// Music without sections is played through once. Otherwise the repeats add up: sections with
// repeat 2 and 3 give 5 passes, each as long as a whole track.
int SoundRecipe::Music::Passes() const
{
    if (sections.empty()) {
        return 1;
    }
    int passes = 0;
    for (const Section& s : sections) {
        passes += s.repeat;
    }
    return passes;
}

double SoundRecipe::LoudnessTarget(Category category)
{
    switch (category) {
    case Category::Interface:
        return -20.0;
    case Category::PickUp:
        return -20.0;
    case Category::Combat:
        return -18.0;
    case Category::Music:
        return -22.0;
    }
    // Reached only by a value outside the enum, which gets the combat figure, just as CategoryName
    // falls back to "combat".
    return -18.0;
}

// Returns the same spellings that Parse accepts in "category", so the two must change together.
// The views point at string literals and stay valid.
std::string_view SoundRecipe::CategoryName(Category category)
{
    switch (category) {
    case Category::Interface:
        return "interface";
    case Category::PickUp:
        return "pickup";
    case Category::Combat:
        return "combat";
    case Category::Music:
        return "music";
    }
    return "combat";
}

// Seconds from start to end. Music is the steps of track 0 times the step length times the passes.
// For an effect, an explicit length wins over whatever the parts add up to.
double SoundRecipe::Duration() const
{
    if (music) {
        return music->tracks.empty() ? 0.0 : music->tracks.front().Steps() * music->StepSeconds() * music->Passes();
    }
    if (length) {
        return *length;
    }
    double end = 0.0;
    for (const Part& p : parts) {
        // Parts may overlap, so the latest end counts, not the sum. The release comes after the
        // duration: start 0.1, duration 0.2 and release 0.3 end at 0.6 seconds.
        end = std::max(end, p.start + p.duration + p.voice.envelope.release);
    }
    return end;
}

// Converts a note name to hertz in equal temperament with A4 at 440, or returns nothing if the
// text is not a note. Letters must be upper case; a lower-case b is the flat sign.
std::optional<double> SoundRecipe::NoteFrequency(std::string_view note)
{
    // The shortest form is like "C4" and the longest like "C#-1". At least two characters also
    // makes reading note[1] below valid.
    if (note.size() < 2 || note.size() > 4) {
        return std::nullopt;
    }
    // Semitones above C, indexed from A. Octaves start at C, which is why A and B have the highest
    // values.
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (note[0] < 'A' || note[0] > 'G') {
        return std::nullopt;
    }
    int semitone = SEMITONES[note[0] - 'A'];
    std::size_t i = 1;
    // An accidental may cross the octave: "Cb4" gives semitone -1 and lands on B3, "B#4" gives 12
    // and lands on C5.
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // Empty for a text such as "C#", which then fails as having no octave.
    const std::string_view octaveText = note.substr(i);
    int octave = 0;
    if (octaveText == "-1") {
        octave = -1;
    } else if (octaveText.size() == 1 && octaveText[0] >= '0' && octaveText[0] <= '9') {
        octave = octaveText[0] - '0';
    } else {
        return std::nullopt;
    }
    // MIDI numbering, where C4 is 60 and A4 is 12 * 5 + 9 = 69. The exponent is then 0 for A4,
    // giving 440 Hz, and -9/12 for C4, giving about 261.63 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundRecipe SoundRecipe::Parse(std::string_view text, const std::string& origin, std::string name)
{
    const Json root = JsonReader::ParseText(text, origin, MAX_FILE_BYTES);
    const JsonReader f(root, origin, "", {"sampleRate", "channels", "category", "peak", "length", "parts", "music"});
    SoundRecipe recipe;
    recipe.name = std::move(name);
    recipe.sampleRate = static_cast<int>(f.Integer("sampleRate", recipe.sampleRate, MIN_SAMPLE_RATE, MAX_SAMPLE_RATE));
    recipe.channels = static_cast<int>(f.Integer("channels", recipe.channels, 1, 2));
    recipe.peak = f.Number("peak", recipe.peak, -60.0, 0.0);
    const double nyquist = recipe.sampleRate / 2.0;

    // Equal answers mean both fields are there or both are missing, so this one test catches
    // either mistake.
    if (f.Has("parts") == f.Has("music")) {
        throw LoadError(origin, "parts",
                        "give either \"parts\" (an effect) or \"music\" (a loop), not both or neither");
    }
    // The kind of recipe sets only the default category; an explicit "category" overrides it in
    // both directions.
    recipe.category = f.Has("music") ? Category::Music : Category::Combat;
    if (f.Has("category")) {
        const std::string category = f.String("category");
        if (category == "interface") {
            recipe.category = Category::Interface;
        } else if (category == "pickup") {
            recipe.category = Category::PickUp;
        } else if (category == "combat") {
            recipe.category = Category::Combat;
        } else if (category == "music") {
            recipe.category = Category::Music;
        } else {
            f.Fail("category", "unknown category \"" + category + "\" (interface, pickup, combat or music)");
        }
    }
    if (f.Has("music")) {
        if (f.Has("length")) {
            f.Fail("length", "a music loop is as long as its notes");
        }
        recipe.music = ParseMusic(f.Required("music"), origin, nyquist);
        // Only possible once tracks and sections are in place, as repeats multiply the length.
        if (recipe.Duration() > MAX_MUSIC_SECONDS) {
            f.Fail("music", "longer than " + std::to_string(static_cast<int>(MAX_MUSIC_SECONDS)) + " seconds");
        }
        return recipe;
    }

    if (f.Has("length")) {
        recipe.length = f.Number("length", 1e-3, MAX_EFFECT_SECONDS);
    }
    const Json& parts = f.Required("parts");
    if (!parts.is_array() || parts.empty() || parts.size() > MAX_PARTS) {
        f.Fail("parts", "must be a list of 1 to " + std::to_string(MAX_PARTS) + " parts");
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        recipe.parts.push_back(
            ParsePart(parts[i], "parts[" + std::to_string(i) + "]", origin, nyquist, static_cast<std::uint32_t>(i)));
    }
    // A part's start, duration and release can each be in range and still add up to too much. With
    // an explicit length, Duration returns that length, which was limited when it was read.
    if (recipe.Duration() > MAX_EFFECT_SECONDS) {
        f.Fail("parts",
               "the sound would last longer than " + std::to_string(static_cast<int>(MAX_EFFECT_SECONDS)) + " seconds");
    }
    return recipe;
}

// The full path becomes the origin shown in errors, and the file name without its extension
// becomes the recipe's name: "sounds/hit.json" is named "hit".
SoundRecipe SoundRecipe::LoadFile(const std::filesystem::path& path)
{
    return Parse(JsonReader::ReadText(path, MAX_FILE_BYTES), path.string(), path.stem().string());
}

} // namespace Engine::Audio
