/*
 * Turns JSON text into a checked SoundRecipe, and works out how long a recipe lasts and which
 * frequency a note name means. LoadFile reads the bytes and hands them to Parse, which tests size
 * and nesting before the JSON parser runs, then walks down the tree through the Parse helpers. At
 * each object level a Fields wrapper refuses unknown keys before any value is read, then hands out
 * values checked for type and range. The sample rate is read ahead of parts and tracks because
 * half of it bounds their frequencies. The first problem found throws, so a caller never receives
 * a half-filled recipe.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/RecipeError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <sstream>

namespace Engine::Audio {

namespace {

using Json = nlohmann::json;

// Brackets nested deeper than this are hostile, not content.
void CheckDepth(std::string_view text, const std::string& origin)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string are text and must not count, so {"a":"[["} stays at depth 1.
        // The escaped flag lets \" pass without ending the string.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Sixteen open brackets pass and the seventeenth throws. Mismatched brackets are not
            // noticed here; Json::parse reports them afterwards.
            if (++depth > SoundRecipe::MAX_JSON_DEPTH) {
                throw RecipeError(origin, "", "nested deeper than " + std::to_string(SoundRecipe::MAX_JSON_DEPTH) +
                                                  " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Reads one JSON object field by field; every key must be known.
class Fields {
public:
    // Keeps references to object and origin, so both must outlive the Fields; the path is owned. A
    // new JSON field has to be added to the caller's known list as well as read, or recipes that
    // use it are refused here.
    Fields(const Json& object, std::string path, const std::string& origin,
           std::initializer_list<std::string_view> known)
        : object(object), path(std::move(path)), origin(origin)
    {
        if (!object.is_object()) {
            // The path parameter has been moved from by now, so the message has to use the member.
            throw RecipeError(origin, this->path.empty() ? std::string("(root)") : this->path, "must be an object");
        }
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                throw RecipeError(origin, Name(key), "unknown field");
            }
        }
    }

    // Builds the dotted path shown in errors: path "parts[2]" and key "wave" give "parts[2].wave",
    // while at the root the key stands alone.
    std::string Name(std::string_view key) const { return path.empty() ? std::string(key) : path + "." + std::string(key); }
    bool Has(std::string_view key) const { return object.contains(key); }
    // Throws the JSON library's own exception for an absent key, not a RecipeError, so call Has or
    // Required first.
    const Json& At(std::string_view key) const { return object.at(key); }

    // Being noreturn lets functions such as ParseWave end in a Fail without returning a value.
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const
    {
        throw RecipeError(origin, Name(key), problem);
    }

    const Json& Required(std::string_view key) const
    {
        if (!Has(key)) {
            Fail(key, "missing");
        }
        return At(key);
    }

    // The fallback skips the range check and may lie outside min..max. ParseVoice relies on this:
    // a missing lowPass gives 0 (off), yet a written 0 is refused because its range starts at 1.
    double Number(std::string_view key, double fallback, double min, double max) const
    {
        if (!Has(key)) {
            return fallback;
        }
        return NumberValue(key, min, max);
    }

    double RequiredNumber(std::string_view key, double min, double max) const
    {
        // Called only for its "missing" error; NumberValue would otherwise reach At with an absent
        // key.
        Required(key);
        return NumberValue(key, min, max);
    }

    std::int64_t Integer(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) const
    {
        if (!Has(key)) {
            return fallback;
        }
        // The JSON library stores non-negative whole numbers as unsigned. One above max is swapped
        // for max + 1, which then fails the range check, so max must be non-negative and below the
        // int64 limit. A literal such as 2.0 counts as a float and is refused.
        const Json& v = At(key);
        if (!v.is_number_integer()) {
            Fail(key, "must be a whole number");
        }
        // Unsigned values beyond int64 read as negative here and fail the range check.
        const auto n = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                           ? max + 1
                           : v.get<std::int64_t>();
        if (n < min || n > max) {
            Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        }
        return n;
    }

    std::string String(std::string_view key) const
    {
        const Json& v = Required(key);
        if (!v.is_string()) {
            Fail(key, "must be text");
        }
        return v.get<std::string>();
    }

private:
    double NumberValue(std::string_view key, double min, double max) const
    {
        const Json& v = At(key);
        if (!v.is_number()) {
            Fail(key, "must be a number");
        }
        const double d = v.get<double>();
        // A NaN would pass both comparisons, hence the separate isfinite test.
        if (!std::isfinite(d) || d < min || d > max) {
            std::ostringstream range;
            range << "must be between " << min << " and " << max << ", not " << d;
            Fail(key, range.str());
        }
        return d;
    }

    const Json& object;
    std::string path;
    const std::string& origin;
};

constexpr double MAX_STAGE_SECONDS = 10.0;
constexpr double MAX_GAIN = 4.0;

SoundRecipe::Waveform ParseWave(const Fields& f)
{
    const std::string wave = f.String("wave");
    if (wave == "sine") return SoundRecipe::Waveform::Sine;
    if (wave == "square") return SoundRecipe::Waveform::Square;
    if (wave == "triangle") return SoundRecipe::Waveform::Triangle;
    if (wave == "saw") return SoundRecipe::Waveform::Saw;
    if (wave == "noise") return SoundRecipe::Waveform::Noise;
    f.Fail("wave", "unknown waveform \"" + wave + "\" (sine, square, triangle, saw or noise)");
}

SoundRecipe::Envelope ParseEnvelope(const Json& json, const std::string& path, const std::string& origin)
{
    const Fields f(json, path, origin, {"attack", "decay", "sustain", "release"});
    // Starts from the struct's defaults, so an envelope that gives only "attack" keeps decay 0,
    // sustain 1 and release 0.01.
    SoundRecipe::Envelope e;
    e.attack = f.Number("attack", e.attack, 0.0, MAX_STAGE_SECONDS);
    e.decay = f.Number("decay", e.decay, 0.0, MAX_STAGE_SECONDS);
    e.sustain = f.Number("sustain", e.sustain, 0.0, 1.0);
    e.release = f.Number("release", e.release, 0.0, MAX_STAGE_SECONDS);
    return e;
}

// Reads the settings that effect parts and music instruments have in common. The voice arrives
// holding its defaults, and these serve as fallbacks for gain, duty, pan and the envelope.
void ParseVoice(const Fields& f, SoundRecipe::Voice& voice, double nyquist, std::uint32_t defaultSeed,
                const std::string& origin)
{
    voice.wave = ParseWave(f);
    voice.gain = f.Number("gain", voice.gain, 0.0, MAX_GAIN);
    voice.duty = f.Number("duty", voice.duty, 0.01, 0.99);
    voice.pan = f.Number("pan", voice.pan, -1.0, 1.0);
    if (f.Has("envelope")) {
        voice.envelope = ParseEnvelope(f.At("envelope"), f.Name("envelope"), origin);
    }
    voice.lowPass = f.Number("lowPass", 0.0, 1.0, nyquist);
    voice.highPass = f.Number("highPass", 0.0, 1.0, nyquist);
    // The upper bound is the largest uint32, so the cast loses nothing.
    voice.seed = static_cast<std::uint32_t>(
        f.Integer("seed", defaultSeed, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Shared by the known lists of parts and instruments, so both accept the same voice keys. A field
// added to ParseVoice must be added here too.
#define FERNHOLLOW_VOICE_FIELDS "wave", "gain", "duty", "pan", "envelope", "lowPass", "highPass", "seed"

SoundRecipe::Part ParsePart(const Json& json, const std::string& path, const std::string& origin, double nyquist,
                            std::uint32_t index)
{
    const Fields f(json, path, origin,
                   {FERNHOLLOW_VOICE_FIELDS, "frequency", "sweepTo", "sweepCurve", "start", "duration"});
    SoundRecipe::Part part;
    // Without a "seed", part 0 gets seed 1, part 1 gets seed 2 and so on, so two noise parts do
    // not draw the same random sequence.
    ParseVoice(f, part.voice, nyquist, index + 1, origin);
    // Noise may leave out its frequency, which gives 0 and means white noise; the other waveforms
    // need a pitch. A written 0 is refused either way, as both ranges start at 1.
    if (part.voice.wave == SoundRecipe::Waveform::Noise) {
        part.frequency = f.Number("frequency", 0.0, 1.0, nyquist);
    } else {
        part.frequency = f.RequiredNumber("frequency", 1.0, nyquist);
    }
    if (f.Has("sweepTo")) {
        part.sweepTo = f.RequiredNumber("sweepTo", 1.0, nyquist);
        // After this check a swept part has a non-zero start frequency, which the exponential
        // sweep in RenderNote divides by.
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
    // Start and duration are bounded one by one, but not their sum: 20 + 20 seconds passes here
    // and is left to the Duration check at the end of Parse.
    part.start = f.Number("start", 0.0, 0.0, SoundRecipe::MAX_EFFECT_SECONDS);
    part.duration = f.RequiredNumber("duration", 1e-4, SoundRecipe::MAX_EFFECT_SECONDS);
    return part;
}

// Splits "A#3:2" at the colon into the pitch "A#3" and the step count 2. Without a colon the note
// keeps its default of one step.
SoundRecipe::Note ParseNote(const Json& json, const std::string& path, const std::string& origin)
{
    if (!json.is_string()) {
        throw RecipeError(origin, path, "a note must be text such as \"C4\", \"A#3:2\" or \"-\"");
    }
    const std::string text = json.get<std::string>();
    // A view into text, so text must stay alive and unchanged while pitch is in use.
    std::string_view pitch = text;
    SoundRecipe::Note note;
    if (const auto colon = pitch.find(':'); colon != std::string_view::npos) {
        const std::string_view count = pitch.substr(colon + 1);
        pitch = pitch.substr(0, colon);
        int steps = 0;
        // At most two digits are let through, so the sum below cannot exceed 99 and needs no
        // overflow check. "C4:" fails here on its empty count, "C4:0" and "C4:65" on the range
        // test further down.
        if (count.empty() || count.size() > 2 ||
            !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            throw RecipeError(origin, path, "\"" + text + "\": the length after ':' must be 1 to 64 steps");
        }
        for (char c : count) {
            steps = steps * 10 + (c - '0');
        }
        if (steps < 1 || steps > 64) {
            throw RecipeError(origin, path, "\"" + text + "\": the length after ':' must be 1 to 64 steps");
        }
        note.steps = steps;
    }
    // A rest keeps its step count but no frequency: "-:4" is four silent steps.
    if (pitch == "-") {
        return note;
    }
    note.frequency = SoundRecipe::NoteFrequency(pitch);
    if (!note.frequency) {
        throw RecipeError(origin, path, "\"" + text + "\" is not a note (C4, A#3, Bb2, or - for a rest)");
    }
    return note;
}

SoundRecipe::Music ParseMusic(const Json& json, const std::string& origin, double nyquist)
{
    const Fields f(json, "music", origin, {"tempo", "stepsPerBeat", "tracks"});
    SoundRecipe::Music music;
    music.tempo = f.RequiredNumber("tempo", 20.0, 400.0);
    music.stepsPerBeat = static_cast<int>(f.Integer("stepsPerBeat", music.stepsPerBeat, 1, 16));
    const Json& tracks = f.Required("tracks");
    // Refusing an empty list means a parsed loop has a track 0, whose length stands for the whole
    // loop.
    if (!tracks.is_array() || tracks.empty() || tracks.size() > SoundRecipe::MAX_TRACKS) {
        f.Fail("tracks", "must be a list of 1 to " + std::to_string(SoundRecipe::MAX_TRACKS) + " tracks");
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string path = "music.tracks[" + std::to_string(i) + "]";
        const Fields tf(tracks[i], path, origin, {"instrument", "notes"});
        SoundRecipe::Track track;
        const Fields inst(tf.Required("instrument"), tf.Name("instrument"), origin, {FERNHOLLOW_VOICE_FIELDS});
        ParseVoice(inst, track.instrument, nyquist, static_cast<std::uint32_t>(i + 1), origin);
        const Json& notes = tf.Required("notes");
        if (!notes.is_array() || notes.empty() || notes.size() > SoundRecipe::MAX_NOTES) {
            tf.Fail("notes", "must be a list of 1 to " + std::to_string(SoundRecipe::MAX_NOTES) + " notes");
        }
        for (std::size_t n = 0; n < notes.size(); ++n) {
            track.notes.push_back(ParseNote(notes[n], tf.Name("notes") + "[" + std::to_string(n) + "]", origin));
            // NoteFrequency knows nothing of the sample rate, so the limit is tested here. At 8000
            // Hz the limit is 4000 Hz, and C8 at about 4186 Hz is refused.
            if (track.notes.back().frequency && *track.notes.back().frequency > nyquist) {
                throw RecipeError(origin, tf.Name("notes") + "[" + std::to_string(n) + "]",
                                  "note is above half the sample rate");
            }
        }
        // Duration measures only the first track, so the others must match it. The track is stored
        // after the test, which keeps every stored track equal in length to track 0.
        if (!music.tracks.empty() && track.Steps() != music.tracks.front().Steps()) {
            tf.Fail("notes", std::to_string(track.Steps()) + " steps long, but track 0 is " +
                                 std::to_string(music.tracks.front().Steps()) + "; a loop needs equal tracks");
        }
        music.tracks.push_back(std::move(track));
    }
    return music;
}

#undef FERNHOLLOW_VOICE_FIELDS

} // namespace

int SoundRecipe::Track::Steps() const
{
    int steps = 0;
    for (const Note& n : notes) {
        steps += n.steps;
    }
    return steps;
}

// Music lasts as long as its first track: at tempo 120 with 4 steps per beat a step is 60 / 480 =
// 0.125 s, so 16 steps take 2 s. For an effect a given length wins, even if the parts run longer;
// otherwise the sound ends with the last release.
double SoundRecipe::Duration() const
{
    if (music) {
        return music->tracks.empty() ? 0.0 : music->tracks.front().Steps() * music->StepSeconds();
    }
    if (length) {
        return *length;
    }
    double end = 0.0;
    for (const Part& p : parts) {
        end = std::max(end, p.start + p.duration + p.voice.envelope.release);
    }
    return end;
}

std::optional<double> SoundRecipe::NoteFrequency(std::string_view note)
{
    // The shortest name is "A4" and the longest "C#-1". The lower bound also makes note[1] below a
    // valid read.
    if (note.size() < 2 || note.size() > 4) {
        return std::nullopt;
    }
    // Semitones above C, indexed by letter from A. C is 0 because octave numbers change at C, not
    // at A.
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (note[0] < 'A' || note[0] > 'G') {
        return std::nullopt;
    }
    int semitone = SEMITONES[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // May be empty, as in "C#", and is then refused as having no octave.
    const std::string_view octaveText = note.substr(i);
    int octave = 0;
    if (octaveText == "-1") {
        octave = -1;
    } else if (octaveText.size() == 1 && octaveText[0] >= '0' && octaveText[0] <= '9') {
        octave = octaveText[0] - '0';
    } else {
        return std::nullopt;
    }
    // Numbers semitones so that A4 is 12 * 5 + 9 = 69, giving exactly 440 Hz; twelve more double
    // the frequency. Accidentals may cross an octave: "Cb4" is 60 - 1 = 59, the same pitch as
    // "B3".
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundRecipe SoundRecipe::Parse(std::string_view text, const std::string& origin, std::string name)
{
    if (text.size() > MAX_FILE_BYTES) {
        throw RecipeError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    // Must come before Json::parse, so that deeply nested text is refused before a tree is built
    // from it.
    CheckDepth(text, origin);
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Not only syntax: a number beyond a double (1e400) is an out_of_range.
        throw RecipeError(origin, "", std::string("not valid JSON: ") + e.what());
    }

    const Fields f(root, "", origin, {"sampleRate", "channels", "peak", "length", "parts", "music"});
    SoundRecipe recipe;
    recipe.name = std::move(name);
    // Read before any voice or note, since nyquist is derived from it and limits every frequency
    // and cutoff below.
    recipe.sampleRate = static_cast<int>(f.Integer("sampleRate", recipe.sampleRate, MIN_SAMPLE_RATE, MAX_SAMPLE_RATE));
    recipe.channels = static_cast<int>(f.Integer("channels", recipe.channels, 1, 2));
    recipe.peak = f.Number("peak", recipe.peak, -60.0, 0.0);
    const double nyquist = recipe.sampleRate / 2.0;

    // The two flags are equal when both keys are present or both are absent, so one comparison
    // catches both mistakes. Past this point exactly one is there, which is why At("parts")
    // further down needs no Has.
    if (f.Has("parts") == f.Has("music")) {
        throw RecipeError(origin, "parts", "give either \"parts\" (an effect) or \"music\" (a loop), not both or neither");
    }
    if (f.Has("music")) {
        if (f.Has("length")) {
            f.Fail("length", "a music loop is as long as its notes");
        }
        recipe.music = ParseMusic(f.At("music"), origin, nyquist);
        // Tested after parsing because the duration depends on tempo, steps per beat and the notes
        // together.
        if (recipe.Duration() > MAX_MUSIC_SECONDS) {
            f.Fail("music", "longer than " + std::to_string(static_cast<int>(MAX_MUSIC_SECONDS)) + " seconds");
        }
        return recipe;
    }

    if (f.Has("length")) {
        recipe.length = f.RequiredNumber("length", 1e-3, MAX_EFFECT_SECONDS);
    }
    const Json& parts = f.At("parts");
    if (!parts.is_array() || parts.empty() || parts.size() > MAX_PARTS) {
        f.Fail("parts", "must be a list of 1 to " + std::to_string(MAX_PARTS) + " parts");
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        recipe.parts.push_back(
            ParsePart(parts[i], "parts[" + std::to_string(i) + "]", origin, nyquist, static_cast<std::uint32_t>(i)));
    }
    // Catches parts whose start, duration and release add up to too much. With a "length" this
    // passes, since Duration then returns that already bounded value.
    if (recipe.Duration() > MAX_EFFECT_SECONDS) {
        f.Fail("parts", "the sound would last longer than " +
                            std::to_string(static_cast<int>(MAX_EFFECT_SECONDS)) + " seconds");
    }
    return recipe;
}

SoundRecipe SoundRecipe::LoadFile(const std::filesystem::path& path)
{
    const std::string origin = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw RecipeError(origin, "", "cannot be opened");
    }
    std::string text;
    // Asks for one byte over the limit: a larger file then fills the buffer and fails the size
    // test in Parse, without being read whole. For a smaller file gcount gives the number of bytes
    // that arrived.
    text.resize(MAX_FILE_BYTES + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(text, origin, path.stem().string());
}

} // namespace Engine::Audio
