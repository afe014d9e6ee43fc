// Feeds arbitrary text to the sound recipe reader. A recipe that loads and is short enough to
// render quickly is synthesised too: every sample must be a number within full scale.

#include "FuzzTrace.h"
#include "Invariant.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace Engine::Audio;
using FuzzSupport::Invariant;

namespace {
// Samples times voices; above this the synthesiser, not the reader, would take the time.
constexpr double MAX_RENDER_WORK = 400000.0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SoundRecipe recipe;
    try {
        recipe = SoundRecipe::Parse(text, "fuzz_recipe.json", "fuzz_recipe");
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
        return 0;
    }
    FuzzSupport::FuzzTrace::Accepted();
    Invariant::Require(recipe.sampleRate >= SoundRecipe::MIN_SAMPLE_RATE &&
                       recipe.sampleRate <= SoundRecipe::MAX_SAMPLE_RATE);
    Invariant::Require(recipe.channels == 1 || recipe.channels == 2);
    const double duration = recipe.Duration();
    Invariant::Require(std::isfinite(duration) && duration >= 0.0);
    Invariant::Require(duration <= (recipe.music ? SoundRecipe::MAX_MUSIC_SECONDS : SoundRecipe::MAX_EFFECT_SECONDS));

    const double voices = recipe.music ? static_cast<double>(recipe.music->tracks.size()) + 1.0
                                       : static_cast<double>(recipe.parts.size()) + 1.0;
    if (duration * recipe.sampleRate * recipe.channels * voices > MAX_RENDER_WORK)
        return 0;
    for (float v : SoundSynthesizer::RenderSamples(recipe))
        Invariant::Require(std::isfinite(v) && std::fabs(v) <= 1.0f);
    return 0;
}
