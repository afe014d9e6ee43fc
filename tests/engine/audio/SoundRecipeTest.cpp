/*
 * Pins down how recipe text becomes a SoundRecipe and how a bad recipe is refused. The accepting
 * tests parse small JSON texts and compare the resulting fields, including the values that appear
 * when a field is left out. The refusing tests need a LoadError whose message starts with the file
 * and points to the field and the problem. Most of them go through ErrorOf, which turns that
 * exception into a string, while the last test uses LoadFile on real files in a temporary folder.
 */
#include "engine/audio/SoundRecipe.h"
#include "engine/core/LoadError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using Engine::Audio::SoundRecipe;
using Engine::Core::LoadError;

namespace {

// Gives the LoadError's text, or an empty string when the recipe was accepted. Any other exception
// type passes through and fails the test. The path is just a label for the message, as Parse is
// handed the text itself.
std::string ErrorOf(const std::string& json)
{
    try {
        SoundRecipe::Parse(json, "content/audio/bad.json", "bad");
    } catch (const Engine::Core::LoadError& e) {
        return e.what();
    }
    return "";
}

} // namespace

// The octave number belongs to the letter, and the accidental is applied afterwards. Cb4 is
// therefore the B below C4 at 246.9417 Hz, and B#3 is the same pitch as C4 at 261.6256 Hz. A#3 and
// Bb3 also have to agree. C-1 and B9 sit at the two ends of the accepted octaves, which is why C-2
// and C10 turn up among the refused names.
TEST(SoundRecipe, NoteNamesGiveEqualTemperedFrequencies)
{
    struct Case {
        const char* note;
        double hz;
    };
    for (const Case c : {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"C4", 261.6256}, Case{"A#3", 233.0819},
                         Case{"Bb3", 233.0819}, Case{"E2", 82.4069}, Case{"C-1", 8.1758}, Case{"B9", 15804.27},
                         Case{"Cb4", 246.9417}, Case{"B#3", 261.6256}}) {
        SCOPED_TRACE(c.note);
        const auto hz = SoundRecipe::NoteFrequency(c.note);
        // Has to be an ASSERT, because the next check dereferences the optional.
        ASSERT_TRUE(hz.has_value());
        // An absolute tolerance is tight enough even at the bottom: around C-1 a semitone is still
        // about half a hertz wide.
        EXPECT_NEAR(*hz, c.hz, 0.01);
    }
    // Covers a missing octave, a letter past G, lower case, a doubled accidental and trailing
    // text. A lone "-" is no note either, although a track's note list accepts it as an entry one
    // step long.
    for (const char* bad : {"", "A", "H4", "a4", "C#", "C10", "C##4", "C4x", "#4", "-", "C-2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SoundRecipe::NoteFrequency(bad).has_value());
    }
}

TEST(SoundRecipe, ReadsEveryFieldOfAPart)
{
    const auto recipe = SoundRecipe::Parse(R"({ "sampleRate": 22050, "channels": 2, "peak": -6, "length": 0.5,
        "parts": [ { "wave": "square", "frequency": 300, "sweepTo": 150, "sweepCurve": "linear", "start": 0.1,
                     "duration": 0.2, "gain": 0.5, "duty": 0.25, "pan": -0.5, "lowPass": 3000, "highPass": 50,
                     "seed": 9, "envelope": { "attack": 0.01, "decay": 0.02, "sustain": 0.3, "release": 0.04 } } ] })",
                                           "x.json", "x");
    // Plain equality is fine for the decimals here and below, since nothing is computed from them:
    // the reader and the compiler both turn the same digits into a double.
    EXPECT_EQ(recipe.sampleRate, 22050);
    EXPECT_EQ(recipe.channels, 2);
    EXPECT_EQ(recipe.peak, -6.0);
    // The part ends at 0.1 + 0.2 = 0.3 s, so 0.5 can only have come from the "length" field.
    EXPECT_DOUBLE_EQ(recipe.Duration(), 0.5);
    // Stops the test before parts[0] is read from an empty list.
    ASSERT_EQ(recipe.parts.size(), 1u);
    const auto& p = recipe.parts[0];
    EXPECT_EQ(p.voice.wave, SoundRecipe::Waveform::Square);
    EXPECT_EQ(p.frequency, 300.0);
    EXPECT_EQ(p.sweepTo, 150.0);
    EXPECT_EQ(p.sweepCurve, SoundRecipe::SweepCurve::Linear);
    EXPECT_EQ(p.start, 0.1);
    EXPECT_EQ(p.duration, 0.2);
    EXPECT_EQ(p.voice.gain, 0.5);
    EXPECT_EQ(p.voice.duty, 0.25);
    EXPECT_EQ(p.voice.pan, -0.5);
    EXPECT_EQ(p.voice.lowPass, 3000.0);
    EXPECT_EQ(p.voice.highPass, 50.0);
    EXPECT_EQ(p.voice.seed, 9u);
    EXPECT_EQ(p.voice.envelope.attack, 0.01);
    EXPECT_EQ(p.voice.envelope.decay, 0.02);
    EXPECT_EQ(p.voice.envelope.sustain, 0.3);
    EXPECT_EQ(p.voice.envelope.release, 0.04);
}

TEST(SoundRecipe, ReadsCategoryFilterShapeAndSections)
{
    const auto effect = SoundRecipe::Parse(R"({ "category": "pickup", "parts": [ { "wave": "saw", "frequency": 300,
        "duration": 0.2, "lowPass": 3000, "lowPassTo": 400, "resonance": 4, "slope": 24,
        "envelope": { "curve": "linear" } } ] })",
                                           "x.json", "x");
    EXPECT_EQ(effect.category, SoundRecipe::Category::PickUp);
    // The recipe gives no peak, so this is the value filled in for it; the next recipe sets -3 and
    // must keep it.
    EXPECT_EQ(effect.peak, -1.0);
    const auto& v = effect.parts[0].voice;
    EXPECT_EQ(v.lowPassTo, 400.0);
    EXPECT_EQ(v.resonance, 4.0);
    EXPECT_EQ(v.slope, 24);
    EXPECT_TRUE(v.envelope.linear);

    // Recipes written before these fields load as before: an effect is combat,
    // its filters 12 dB flat, its stages exponential.
    const auto plain = SoundRecipe::Parse(R"({ "peak": -3, "parts": [ { "wave": "sine", "frequency": 300,
        "duration": 0.2, "lowPass": 3000 } ] })",
                                          "x.json", "x");
    EXPECT_EQ(plain.category, SoundRecipe::Category::Combat);
    EXPECT_EQ(plain.peak, -3.0);
    EXPECT_EQ(plain.parts[0].voice.slope, 12);
    // An absent cutoff sweep stays an empty optional, which keeps it distinct from a sweep to some
    // default frequency.
    EXPECT_FALSE(plain.parts[0].voice.lowPassTo.has_value());
    EXPECT_FALSE(plain.parts[0].voice.envelope.linear);

    // 120 bpm, 2 steps a beat: four steps are one second; three passes.
    const auto music = SoundRecipe::Parse(R"({ "music": { "tempo": 120, "stepsPerBeat": 2, "tracks": [
        { "instrument": { "wave": "sine" }, "notes": ["C4:4"] },
        { "instrument": { "wave": "noise" }, "notes": ["C8:4"] } ],
        "sections": [ { "repeat": 2 }, { "transpose": -5, "tracks": [1] } ] } })",
                                          "x.json", "x");
    // The text names no category; having a "music" block is enough to get this one.
    EXPECT_EQ(music.category, SoundRecipe::Category::Music);
    // The checks below index both sections, so a wrong count has to end the test here.
    ASSERT_EQ(music.music->sections.size(), 2u);
    // The first section repeats twice and the second, which gives no repeat, counts once: 2 + 1 =
    // 3 passes of one second each.
    EXPECT_EQ(music.music->Passes(), 3);
    EXPECT_DOUBLE_EQ(music.Duration(), 3.0);
    // A section without a "tracks" list plays all tracks, while the second one lists track 1 and
    // so leaves track 0 silent.
    EXPECT_TRUE(music.music->sections[0].Plays(0));
    EXPECT_FALSE(music.music->sections[1].Plays(0));
    EXPECT_TRUE(music.music->sections[1].Plays(1));
    EXPECT_EQ(music.music->sections[1].transpose, -5);
}

TEST(SoundRecipe, BadRecipesAreErrorsNamingFileAndField)
{
    // One bad recipe with the pieces its message must contain. Both pieces are matched as
    // substrings, so the wording around them may change without touching the table.
    struct Case {
        const char* what;
        const char* json;
        const char* field; // expected in the message
        const char* problem; // expected in the message
    };
    // Most entries break a single rule, so that the message can be tied to it. The limits work out
    // as follows. At a sample rate of 8000 the highest frequency is 4000 Hz, so 5000 is refused;
    // C7, about 2093 Hz, passes by itself, but 12 semitones up it reaches about 4186 Hz. A part
    // starting at 29 s and lasting 29 s ends at 58 s, past the limit of 30. In the unequal tracks,
    // "C3:2" and "-" make 2 + 1 = 3 steps against 4.
    const Case cases[] = {
        {"unknown top-level field",
         R"({ "parts": [ { "wave": "sine", "frequency": 1, "duration": 1 } ], "volume": 1 })", "volume",
         "unknown field"},
        {"unknown part field", R"({ "parts": [ { "wavee": "sine", "frequency": 440, "duration": 1 } ] })",
         "parts[0].wavee", "unknown field"},
        {"unknown envelope field",
         R"({ "parts": [ { "wave": "sine", "frequency": 440, "duration": 1, "envelope": { "hold": 1 } } ] })",
         "parts[0].envelope.hold", "unknown field"},
        {"unknown waveform", R"({ "parts": [ { "wave": "pulse", "frequency": 440, "duration": 1 } ] })",
         "parts[0].wave", "unknown waveform \"pulse\""},
        {"frequency as text", R"({ "parts": [ { "wave": "sine", "frequency": "440", "duration": 1 } ] })",
         "parts[0].frequency", "must be a number"},
        {"missing frequency", R"({ "parts": [ { "wave": "saw", "duration": 1 } ] })", "parts[0].frequency", "missing"},
        {"missing duration", R"({ "parts": [ { "wave": "sine", "frequency": 440 } ] })", "parts[0].duration",
         "missing"},
        {"frequency above Nyquist",
         R"({ "sampleRate": 8000, "parts": [ { "wave": "sine", "frequency": 5000, "duration": 1 } ] })",
         "parts[0].frequency", "between"},
        {"negative start", R"({ "parts": [ { "wave": "sine", "frequency": 440, "duration": 1, "start": -1 } ] })",
         "parts[0].start", "between"},
        {"sustain above one",
         R"({ "parts": [ { "wave": "sine", "frequency": 440, "duration": 1, "envelope": { "sustain": 2 } } ] })",
         "parts[0].envelope.sustain", "between"},
        {"fractional sample rate", R"({ "sampleRate": 44100.5, "parts": [] })", "sampleRate", "whole number"},
        {"three channels", R"({ "channels": 3, "parts": [] })", "channels", "between 1 and 2"},
        {"unknown sweep curve",
         R"({ "parts": [ { "wave": "sine", "frequency": 440, "sweepTo": 220, "sweepCurve": "cubic", "duration": 1 } ] })",
         "parts[0].sweepCurve", "unknown curve"},
        {"no parts", R"({ "parts": [] })", "parts", "1 to 64"},
        {"unknown category",
         R"({ "category": "ambience", "parts": [ { "wave": "sine", "frequency": 1, "duration": 1 } ] })", "category",
         "unknown category \"ambience\""},
        {"slope of 18 dB",
         R"({ "parts": [ { "wave": "sine", "frequency": 1, "duration": 1, "lowPass": 900, "slope": 18 } ] })",
         "parts[0].slope", "12 or 24"},
        {"resonance below flat",
         R"({ "parts": [ { "wave": "sine", "frequency": 1, "duration": 1, "lowPass": 900, "resonance": 0.1 } ] })",
         "parts[0].resonance", "between"},
        {"cutoff sweep without a cutoff",
         R"({ "parts": [ { "wave": "sine", "frequency": 1, "duration": 1, "lowPassTo": 900 } ] })",
         "parts[0].lowPassTo", "give \"lowPass\" too"},
        {"unknown envelope curve",
         R"({ "parts": [ { "wave": "sine", "frequency": 1, "duration": 1, "envelope": { "curve": "s" } } ] })",
         "parts[0].envelope.curve", "unknown curve"},
        {"section naming a missing track",
         R"({ "music": { "tempo": 100, "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C4"] } ],
              "sections": [ { "tracks": [1] } ] } })",
         "music.sections[0].tracks", "tracks 0 to 0"},
        {"section lifting a note past Nyquist",
         R"({ "sampleRate": 8000, "music": { "tempo": 100, "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C7"] } ],
              "sections": [ { "transpose": 12 } ] } })",
         "music.sections[0].transpose", "above half the sample rate"},
        {"sections making music too long",
         R"({ "music": { "tempo": 20, "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C4:64"] } ],
              "sections": [ { "repeat": 64 } ] } })",
         "music", "longer than 300"},
        {"parts and music", R"({ "parts": [], "music": {} })", "parts", "not both"},
        {"neither parts nor music", R"({ "peak": -3 })", "parts", "neither"},
        {"too long", R"({ "parts": [ { "wave": "sine", "frequency": 440, "duration": 29, "start": 29 } ] })", "parts",
         "longer than 30"},
        {"bad note",
         R"({ "music": { "tempo": 100, "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C4", "H4"] } ] } })",
         "music.tracks[0].notes[1]", "\"H4\" is not a note"},
        {"bad note length",
         R"({ "music": { "tempo": 100, "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C4:0"] } ] } })",
         "music.tracks[0].notes[0]", "1 to 64 steps"},
        {"note not text",
         R"({ "music": { "tempo": 100, "tracks": [ { "instrument": { "wave": "sine" }, "notes": [60] } ] } })",
         "music.tracks[0].notes[0]", "must be text"},
        {"unknown instrument field",
         R"({ "music": { "tempo": 100, "tracks": [ { "instrument": { "wave": "sine", "frequency": 3 }, "notes": ["C4"] } ] } })",
         "music.tracks[0].instrument.frequency", "unknown field"},
        {"unequal tracks", R"({ "music": { "tempo": 100, "tracks": [
             { "instrument": { "wave": "sine" }, "notes": ["C4:4"] },
             { "instrument": { "wave": "saw" }, "notes": ["C3:2", "-"] } ] } })",
         "music.tracks[1].notes", "3 steps long, but track 0 is 4"},
        {"missing tempo", R"({ "music": { "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C4"] } ] } })",
         "music.tempo", "missing"},
        {"length on music",
         R"({ "length": 2, "music": { "tempo": 100, "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C4"] } ] } })",
         "length", "as long as its notes"},
        {"root not an object", R"([1, 2])", "(root)", "must be an object"},
        {"not json", R"({ "parts": [ )", "", "not valid JSON"},
        // Numbers a double cannot hold are JSON the reader refuses, wherever they sit.
        {"number beyond a double", R"({"parts": [{"wave": "sine", "frequency": 440, "duration": 0.1, "gain": 1e400}]})",
         "", "not valid JSON"},
        {"number beyond a double among notes",
         R"({ "music": { "tempo": 90, "tracks": [ { "instrument": { "wave": "sine" }, "notes": ["C4:2", -1e3086] } ] } })",
         "", "not valid JSON"},
        {"nested too deep",
         R"({ "parts": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]] })", "",
         "nested deeper"},
    };
    for (const Case& c : cases) {
        // Names the entry in any failure below, since all entries share the same check lines.
        SCOPED_TRACE(c.what);
        const std::string message = ErrorOf(c.json);
        // An accepted recipe leaves no message to inspect, so the test ends at that entry instead
        // of going on to the text checks.
        ASSERT_FALSE(message.empty()) << "accepted";
        // Searching backwards from position 0 can match nowhere but at the start, which makes this
        // a prefix test: the file name must come first.
        EXPECT_EQ(message.rfind("content/audio/bad.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

// Unlike the table above, this goes through LoadFile, so the name in the message comes from a real
// path and not from a label passed in.
TEST(SoundRecipe, FileErrorsNameTheFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "fernhollow_recipe_test";
    // Succeeds as well when the folder is already there, for instance after a run that ended
    // early.
    std::filesystem::create_directories(dir);
    const auto path = dir / "typo.json";
    {
        // The enclosing block closes the stream, so the text is fully written before LoadFile
        // opens the file.
        std::ofstream out(path);
        out << R"({ "parts": [ { "wave": "sine", "frequncy": 440, "duration": 1 } ] })";
    }
    try {
        SoundRecipe::LoadFile(path);
        // FAIL records the failure and returns from the test; the handler below takes only
        // LoadError, so it cannot swallow this.
        FAIL() << "accepted";
    } catch (const Engine::Core::LoadError& e) {
        // Compares the whole message. The recipe both misspells "frequency" and therefore lacks
        // it, and the unknown field has to be the one reported, since that points the writer to
        // the typo.
        EXPECT_EQ(std::string(e.what()), path.string() + ": parts[0].frequncy: unknown field");
    }
    try {
        SoundRecipe::LoadFile(dir / "missing.json");
        FAIL() << "opened a missing file";
    } catch (const Engine::Core::LoadError& e) {
        // Looks for the file name alone, leaving the rest of the message for a file that cannot be
        // opened unspecified.
        EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}
