#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/abilities/AbilityType.h"
#include "game/abilities/WeightedAbility.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Fernhollow {
class PresetData;
class StageSave;
} // namespace Fernhollow
namespace Fernhollow::Gameplay {
class CharacterData;
}

namespace Fernhollow::Abilities {

class AbilitiesDatabase;
class AbilitiesSave;
class AbilityData;
class IAbilityBehavior;
class IAbilityWindows;

// Decides what the player is offered and applies what is taken: the level-up
// draw of up to three weighted cards, the weapon choice of a run whose
// character has none, chests of one, three or five ability levels, and
// evolutions that take the place of what they grew from. Every held ability
// runs on its own object (a child of the manager) and its level is mirrored
// into the "Abilities Save" record, so a run cut short resumes with them.
//
// Only abilities whose behaviour template is registered (AbilityData::
// HasBehavior, the abilities of AbilityCatalog with a behaviour) are ever
// offered or added; the others are data only.
//
// For the level-up window and the HUD: the manager opens the windows through
// IAbilityWindows (SetWindows), remembers the last cards it offered
// (LastOffer, LastOfferIsLevelUp), and a picked card is applied with
// SelectAbility. The window's icon rows read GetAcquiredAbilityTypes,
// GetAbilityLevel, GetAbilityData and the capacities.
class AbilityManager : public Engine::Core::Component {
public:
    // What one ability did in this run: hit points it took and enemies it finished.
    struct DamageRecord {
        double damage = 0.0;
        int kills = 0;
    };

    static constexpr const char* ABILITIES_SAVE_NAME = "Abilities Save";
    static constexpr const char* STAGE_SAVE_NAME = "Stage";
    static constexpr float WEAPON_SELECT_DELAY = 0.3f;
    static constexpr int MAX_CARDS = 3;
    // Level-ups up to this one favour actives.
    static constexpr int FIRST_LEVELS = 9;

    // Authored.
    std::shared_ptr<AbilitiesDatabase> abilitiesDatabase;
    float chestChanceTier5 = 0.1f;
    float chestChanceTier3 = 0.3f;

    AbilityManager();
    ~AbilityManager() override;

    int ActiveAbilitiesCapacity() const;
    int PassiveAbilitiesCapacity() const;

    // Stage start: the preset's abilities, else the saved ones of a continued
    // run, else the character's starting ability, else the weapon choice 0.3 s
    // of game time later.
    virtual void Init(const PresetData* testingPreset, const Gameplay::CharacterData& characterData);
    // Builds the ability at a level index; an evolution takes away the
    // requirements marked for removal. Ignored (logged) for none or an
    // ability without a behaviour.
    virtual void AddAbility(AbilityData* abilityData, int level);
    virtual int GetActiveAbilitiesCount() const;
    virtual int GetPassiveAbilitiesCount() const;
    virtual void ShowWeaponSelectScreen();
    virtual void OnXpLevelChanged(int level);
    // The candidates that may be offered now, in database order.
    virtual std::vector<AbilityData*> GetAvailableAbilities() const;
    // Saved level index, -1 when not held.
    virtual int GetAbilityLevel(AbilityType abilityType) const;
    virtual IAbilityBehavior* GetAcquiredAbility(AbilityType abilityType) const;
    virtual bool IsAbilityAcquired(AbilityType abilityType) const;
    virtual bool IsRequiredForAcquiredEvolution(AbilityType abilityType) const;
    virtual bool HasEvolution(AbilityType abilityType, AbilityType& otherRequiredAbilityType) const;
    virtual bool HasAvailableAbilities() const;
    virtual AbilityData* GetAbilityData(AbilityType abilityType) const;
    virtual std::vector<AbilityType> GetAcquiredAbilityTypes() const;
    // A chest was picked up: stops game time, sizes and fills the chest,
    // hands it to the windows (the in-game screen) and grants its contents.
    virtual void ShowChest();

    // A card was picked: a held ability goes one level up (an endgame reward
    // repeats its level, the last level stays the last), any other is added
    // at its first level.
    virtual void SelectAbility(AbilityData* ability);

    // The draw's weights for these candidates at this level (counts taken once).
    std::vector<WeightedAbility> WeighAbilities(const std::vector<AbilityData*>& candidates, int level) const;
    // Weighted sampling without replacement of up to maxCount candidates;
    // random gives uniform floats in [0, 1].
    static std::vector<AbilityData*> DrawAbilities(std::vector<WeightedAbility> weighted,
                                                   std::vector<AbilityData*> candidates, int maxCount,
                                                   const std::function<float()>& random);

    void SetWindows(IAbilityWindows* value) { windows = value; }
    IAbilityWindows* Windows() const { return windows; }
    // The cards of the last level-up draw or weapon choice.
    const std::vector<AbilityData*>& LastOffer() const { return lastOffer; }
    bool LastOfferIsLevelUp() const { return lastOfferIsLevelUp; }
    const std::vector<AbilityType>& RemovedAbilities() const { return removedAbilities; }
    AbilitiesSave* Save() const { return save; }

    // Bumped by ProjectileBehavior::DealDamage, the one place an ability's hit lands.
    void RecordHit(AbilityType source, float damage, bool killed);
    // Zero for an ability that has not hurt anything in this run.
    DamageRecord GetDamageRecord(AbilityType abilityType) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct HeldAbility {
        Engine::Core::Ref<Engine::Core::Component> owner;
        IAbilityBehavior* behavior = nullptr;
    };

    void ShowAbilitiesPanel(std::vector<AbilityData*> abilities, bool isLevelUp);
    // The database record of a held ability (its own data when the database lacks it).
    const AbilityData* HeldData(const HeldAbility& held) const;
    void CountHeld(int& active, int& passive) const;
    bool IsRemoved(AbilityType abilityType) const;

    std::vector<HeldAbility> acquiredAbilities;
    std::vector<AbilityType> removedAbilities;
    std::map<AbilityType, DamageRecord> damageRecords;
    AbilitiesSave* save = nullptr;
    StageSave* stageSave = nullptr;
    // Stand-ins when there is no save service, so a run still works.
    std::unique_ptr<AbilitiesSave> ownSave;
    IAbilityWindows* windows = nullptr;
    std::vector<AbilityData*> lastOffer;
    bool lastOfferIsLevelUp = false;
    Engine::Core::Event<int>* xpEvent = nullptr;
    Engine::Core::EventToken xpToken = 0;
};

} // namespace Fernhollow::Abilities
