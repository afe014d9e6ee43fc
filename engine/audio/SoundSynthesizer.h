#pragma once

#include "engine/audio/SoundRecipe.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio {

class AudioClip;

// Renders recipes to PCM. Deterministic: the same recipe gives the same
// samples on every run (noise is seeded). Each clip is scaled to its
// category's integrated loudness with no sample past the recipe's peak
// ceiling, and effects carry no DC offset. Music loops wrap their release
// tails to the start, so the clip loops without a seam.
class SoundSynthesizer {
public:
    // Interleaved frames, recipe.channels wide.
    static std::vector<float> RenderSamples(const SoundRecipe& recipe);
    static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe);
    // A deferred clip of the recipe: its samples are rendered the first time they are asked for,
    // or read from the content cache when `recipeText` (the recipe's source) rendered them before.
    // `identity` names the recipe among the others (its file).
    static std::shared_ptr<AudioClip> RenderLater(SoundRecipe recipe, std::string_view recipeText,
                                                  const std::string& identity);
    static std::size_t FramesOf(const SoundRecipe& recipe);
    // Throws Core::LoadError naming the file and field.
    static std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path);
    // Every .json recipe in the folder, keyed by file stem.
    static std::map<std::string, std::shared_ptr<AudioClip>> LoadFolder(const std::filesystem::path& folder);
};

} // namespace Engine::Audio
