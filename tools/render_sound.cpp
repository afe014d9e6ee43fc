// Renders sound recipes to 16-bit WAV files, to listen to them or measure
// them with sox, and reports how long the synthesis took.
//
//   render_sound OUT_DIR RECIPE.json...
//   render_sound OUT_DIR --folder DIR...      every recipe in each folder
//
// Prints one line per clip: name, seconds, peak dBFS, render milliseconds.

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/LoadError.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::Audio::SoundRecipe;
using Engine::Audio::SoundSynthesizer;

// Turns each recipe into a 16-bit PCM WAV file and prints a line of measurements for it. The
// arguments are first flattened into one list of paths; each is then loaded, rendered to float
// samples, measured and written through the little-endian helpers here. A recipe that fails to
// load or a file that can't be written is counted and the loop goes on, so one bad recipe doesn't
// cost the others; the exit code reports it at the end.
void Put16(std::ofstream& out, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

// Lowest byte first, as RIFF requires, whatever the host's byte order: 0x00000010 goes out as 10
// 00 00 00.
void Put32(std::ofstream& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        const char b = static_cast<char>((v >> (8 * i)) & 0xFF);
        out.write(&b, 1);
    }
}

// Writes a 44-byte header and then the samples, which must already be interleaved by channel.
// Returns false when the file can't be opened or the stream has failed by the end.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int channels, int sampleRate)
{
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of format chunk and 8
    // of data chunk header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp a sample of 1.2 would scale to 39320, beyond 16 bits, and wrap to a
        // loud negative value.
        const float c = std::clamp(s, -1.0f, 1.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0f))));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR RECIPE.json... | --folder DIR...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);

    std::vector<std::filesystem::path> recipes;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The flag takes just the one folder after it, so each folder needs its own flag. As the
        // last argument it is treated as a recipe path.
        if (arg == "--folder" && i + 1 < argc) {
            std::vector<std::filesystem::path> found;
            for (const auto& entry : std::filesystem::directory_iterator(argv[++i])) {
                if (entry.is_regular_file() && entry.path().extension() == ".json") {
                    found.push_back(entry.path());
                }
            }
            // Directory iteration has no set order; sorting keeps the report the same from run to
            // run.
            std::sort(found.begin(), found.end());
            recipes.insert(recipes.end(), found.begin(), found.end());
        } else {
            recipes.emplace_back(arg);
        }
    }

    double totalMs = 0.0;
    int failures = 0;
    for (const auto& path : recipes) {
        try {
            const SoundRecipe recipe = SoundRecipe::LoadFile(path);
            const auto started = std::chrono::steady_clock::now();
            const std::vector<float> samples = SoundSynthesizer::RenderSamples(recipe);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            totalMs += ms;
            float peak = 0.0f;
            for (float s : samples) {
                peak = std::max(peak, std::abs(s));
            }
            // The vector counts samples of all channels, so 88200 samples in stereo at 44100 Hz
            // last 1 second.
            const double seconds = static_cast<double>(samples.size()) / recipe.channels / recipe.sampleRate;
            const std::filesystem::path wav = outDir / (recipe.name + ".wav");
            if (!WriteWav(wav, samples, recipe.channels, recipe.sampleRate)) {
                std::fprintf(stderr, "%s: cannot write\n", wav.string().c_str());
                ++failures;
                continue;
            }
            // Silence has no finite level in decibels, so it prints -999. A peak of 0.5 prints
            // -6.02.
            std::printf("%-28s %7.3f s  peak %6.2f dBFS  %7.2f ms\n", recipe.name.c_str(), seconds,
                        peak > 0.0f ? 20.0 * std::log10(peak) : -999.0, ms);
        } catch (const Engine::Core::LoadError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ++failures;
        }
    }
    std::printf("%zu recipes rendered in %.1f ms\n", recipes.size() - static_cast<std::size_t>(failures), totalMs);
    return failures == 0 ? 0 : 1;
}
