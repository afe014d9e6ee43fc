#pragma once

#include "game/gameplay/player/CharacterData.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {
class SpriteLibrary;
}

namespace Fernhollow::Gameplay {

// Every playable character; a character's id is its index here (the
// characters save keeps ids).
//
// content/characters/characters.json:
//   { "characters": [ {
//       "name": "小蕨", "cost": 0, "icon": "player/fern/icon", "template": "Character Fern",
//       "hasStartingAbility": true, "startingAbility": 1000,  (an AbilityType value)
//       "baseHP": 100, "baseDamage": 10,
//       "visual": { "sprite": "player/fern/idle", "size": [1, 1], "animator": "anim/player/fern.json",
//                   "hitColor": [1, 1, 1, 1], "center": [0, 0.45],   ("center" may be null)
//                   "shadow": "player/shadow", "shadowSize": [0.8, 0.3] } } ] }
// Every field is required and checked, unknown fields are errors; sprite and
// animator names are checked against loaded content by CheckContent.
class CharactersDatabase {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr std::size_t MAX_CHARACTERS = 64;

    CharactersDatabase() = default;
    explicit CharactersDatabase(std::vector<CharacterData> characters) : characters(std::move(characters)) {}

    // Throws Engine::Core::LoadError naming the file and the field. Animator
    // paths are relative to contentRoot.
    static CharactersDatabase Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot);
    static CharactersDatabase Parse(std::string_view jsonText, const std::string& origin,
                                    const std::filesystem::path& contentRoot);

    int CharactersCount() const { return static_cast<int>(characters.size()); }
    // The index must be valid.
    const CharacterData& GetCharacterData(int index) const { return characters.at(static_cast<std::size_t>(index)); }
    const std::vector<CharacterData>& Characters() const { return characters; }

    // Every sprite the records name is in `sprites` and every animator loads
    // against it; throws Engine::Core::LoadError naming the character and field.
    void CheckContent(const Engine::Render::SpriteLibrary& sprites) const;

private:
    std::vector<CharacterData> characters;
    std::string origin;
    std::filesystem::path contentRoot;
};

} // namespace Fernhollow::Gameplay
