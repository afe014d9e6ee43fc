#pragma once

#include "engine/core/Event.h"
#include "game/save/ISave.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Fernhollow {

// Bought characters and the selected one ("Characters"). Character 0 is owned from the start.
class CharactersSave : public Save::ISave {
public:
    // Prepares the working list; every operation runs it first when the list does not exist yet.
    virtual void Init();

    const std::vector<std::int32_t>& BoughtCharacterIds();
    void SetBoughtCharacterIds(std::vector<std::int32_t> ids);
    std::int32_t SelectedCharacterId();

    bool HasCharacterBeenBought(std::int32_t id);
    // No duplicate check.
    void AddBoughtCharacter(std::int32_t id);
    void SetSelectedCharacterId(std::int32_t id);

    void Flush() override;
    Json ToJson() const override;
    void FromJson(const Json& object) override;

    Engine::Core::Event<> onSelectedCharacterChanged;

private:
    void EnsureInit();

    std::optional<std::vector<std::int32_t>> boughtCharacterIds;
    std::int32_t selectedCharacterId = 0;
    std::optional<std::vector<std::int32_t>> workingIds;
};

} // namespace Fernhollow
