/*
 * Holds an ability's levels in its own level type behind the base class's virtual calls.
 * ReadLevels fills the vector from JSON, GetLevel hands out one entry and GetLevelValues flattens
 * an entry into key and float pairs. Reading and flattening both go through the level's
 * VisitFields.
 */
#pragma once

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityLevelReader.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Fernhollow::Abilities {

// An ability's data with its own level class T (index 0 = first level).
template <class T>
class GenericAbilityData : public AbilityData {
    static_assert(std::is_base_of_v<AbilityLevel, T>, "levels derive from AbilityLevel");

public:
    static constexpr std::size_t MAX_LEVELS = 64;

    std::vector<T> levels;

    int LevelsCount() const override { return static_cast<int>(levels.size()); }

    const T& GetLevel(int index) const override
    {
        if (levels.empty()) {
            // Static because a reference is returned: the default level must outlive the call.
            static const T NONE{};
            Engine::Core::Log::Error("Ability " + title + " has no levels");
            return NONE;
        }
        if (index < 0 || index >= LevelsCount()) {
            Engine::Core::Log::Warning("Ability " + title + " has no level " + std::to_string(index));
            // With 5 levels, index 7 gives level 4 and index -1 gives level 0. The empty list has
            // to be dealt with first, as the upper bound would be -1.
            index = std::clamp(index, 0, LevelsCount() - 1);
        }
        return levels[static_cast<std::size_t>(index)];
    }

    LevelValues GetLevelValues(int index) const override
    {
        LevelValues values;
        // Works on a copy, since VisitFields is also what writes a level's fields and GetLevel
        // gives only a const reference.
        T level = GetLevel(index);
        level.VisitFields([&values](std::string_view key, auto& value) {
            values.emplace_back(std::string(key), static_cast<float>(value));
        });
        return values;
    }

    void ReadLevels(const Json& list, const std::string& origin, const std::string& path) override
    {
        if (!list.is_array() || list.empty() || list.size() > MAX_LEVELS) {
            throw Engine::Core::LoadError(origin, path,
                                          "must be a list of 1 to " + std::to_string(MAX_LEVELS) + " levels");
        }
        // Levels are gathered apart and moved in at the end, so an error in the third one,
        // reported under index [2], leaves the old levels in place.
        std::vector<T> read;
        read.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            T level;
            AbilityLevelReader reader(list[i], origin, path + "[" + std::to_string(i) + "]");
            level.VisitFields(reader);
            reader.Finish();
            read.push_back(level);
        }
        levels = std::move(read);
    }

protected:
    GenericAbilityData(AbilityType type, bool isWeaponAbility) : AbilityData(type, isWeaponAbility) {}
};

} // namespace Fernhollow::Abilities
