// Renders every entry of an audio database in memory and prints, per entry,
// what a listener would check: length, peak, integrated loudness against the
// recipe category's target, DC offset, render time and (music) the loop seam.
//
//   sound_report [content/audio/database.json]
//
// Exits 1 when a recipe fails to load.

#include "engine/audio/Loudness.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::Audio::Loudness;
using Engine::Audio::SoundRecipe;
using Engine::Audio::SoundSynthesizer;

} // namespace

// Renders the recipe behind each entry of the database and prints a table row of measurements,
// writing no audio files. The database is parsed first, and a load error there ends the run with 1
// before the table header appears. Each entry then goes through loading, timed synthesis and the
// loudness measurements in turn. A recipe that fails to load gets a line on stderr instead of a
// row, and the remaining entries still run.
int main(int argc, char** argv)
{
    const std::filesystem::path database = argc > 1 ? argv[1] : "content/audio/database.json";
    nlohmann::json root;
    try {
        root = Engine::Core::JsonReader::ParseText(Engine::Core::JsonReader::ReadText(database, 1 << 20),
                                                   database.string(), 1 << 20);
    } catch (const Engine::Core::LoadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    int failures = 0;
    double totalMs = 0.0;
    std::printf("%-26s %-9s %7s %8s %8s %7s %7s %7s %7s %6s\n", "entry", "category", "seconds", "peak dB", "LUFS",
                "target", "off LU", "DC %", "ms", "seam");
    // A database without a "sounds" key yields an empty array, so just the header and the closing
    // line are printed.
    for (const auto& entry : root.value("sounds", nlohmann::json::array())) {
        const std::string name = entry.value("name", "?");
        // Recipe paths are relative to the folder of the database file, not to the working
        // directory.
        const std::filesystem::path file = database.parent_path() / entry["audioClip"].value("recipe", "");
        try {
            const SoundRecipe recipe = SoundRecipe::LoadFile(file);
            const auto started = std::chrono::steady_clock::now();
            const std::vector<float> samples = SoundSynthesizer::RenderSamples(recipe);
            // The clock stops before the loudness analysis, so the time covers synthesis alone.
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            totalMs += ms;
            const double lufs = Loudness::Integrated(samples, recipe.channels, recipe.sampleRate);
            const double target = SoundRecipe::LoudnessTarget(recipe.category);
            const double seconds = static_cast<double>(samples.size()) / recipe.channels / recipe.sampleRate;
            // The difference is measured minus target, so plus means too loud: -14.5 LUFS against
            // a target of -16 prints +1.50. The DC offset is scaled to percent, 0.002 becoming
            // 0.200. The row stays open here for the columns below.
            std::printf("%-26s %-9s %7.3f %8.2f %8.2f %7.1f %+7.2f %7.3f", name.c_str(),
                        std::string(SoundRecipe::CategoryName(recipe.category)).c_str(), seconds,
                        Loudness::PeakDb(samples), lufs, target, lufs - target,
                        100.0 * Loudness::DcOffset(samples, recipe.channels));
            std::printf(" %7.1f", ms);
            // Sounds that aren't music leave the seam column blank.
            if (recipe.music) {
                std::printf(" %6.2f", Loudness::SeamRatio(samples, recipe.channels));
            }
            std::printf("\n");
        } catch (const Engine::Core::LoadError& e) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
            ++failures;
        }
    }
    std::printf("synthesis on one thread: %.0f ms\n", totalMs);
    return failures == 0 ? 0 : 1;
}
