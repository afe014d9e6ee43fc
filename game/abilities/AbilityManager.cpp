/*
 * Runs the offer-and-grant cycle of abilities during a stage. Awake binds the save records and
 * must come before Init, which subscribes to level changes and grants the first abilities. A level
 * change then flows through GetAvailableAbilities, WeighAbilities and DrawAbilities to the card
 * panel, and the picked card comes back through SelectAbility. A chest uses the same list of
 * available abilities but grants its picks itself. The list of held behaviours and the save record
 * are changed together, since availability is judged from both.
 */
#include "game/abilities/AbilityManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Clock.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityTypes.h"
#include "game/abilities/IAbilityBehavior.h"
#include "game/abilities/IAbilityWindows.h"
#include "game/common/PresetData.h"
#include "game/common/helpers/EnumerableExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/player/CharacterData.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"

#include <algorithm>
#include <utility>

namespace Fernhollow::Abilities {

using Engine::Core::Log;
using Extensions::EnumerableExtensions;

namespace {

// Compares by address, which is enough because the lists hold pointers to the database's shared
// records.
bool Contains(const std::vector<AbilityData*>& list, const AbilityData* data)
{
    return std::find(list.begin(), list.end(), data) != list.end();
}

} // namespace

// Defined here rather than in the header because ownSave is a unique_ptr to a type that is only
// forward-declared there, and deleting it needs the complete type.
AbilityManager::AbilityManager() = default;
AbilityManager::~AbilityManager() = default;

void AbilityManager::Awake()
{
    if (Save::ISaveManager* saves = GameController::SaveManager()) {
        save = saves->GetSave<AbilitiesSave>(ABILITIES_SAVE_NAME);
        stageSave = saves->GetSave<StageSave>(STAGE_SAVE_NAME);
    }
    // Covers both a missing save service and a service that returned no record. After this block
    // save is not null, and the rest of the class uses it without a check.
    if (save == nullptr) {
        Log::Warning("AbilityManager: no save service; abilities of this run are not kept");
        ownSave = std::make_unique<AbilitiesSave>();
        save = ownSave.get();
    }
    save->Init();
    // A new run started from the lobby forgets the abilities of the last one.
    if (stageSave != nullptr && stageSave->ResetStageData()) {
        save->Clear();
    }
}

void AbilityManager::OnDestroy()
{
    // The experience manager may already be gone; the handler checks this
    // manager's own reference instead of being taken out here.
    xpEvent = nullptr;
    xpToken = 0;
}

int AbilityManager::ActiveAbilitiesCapacity() const
{
    return abilitiesDatabase ? abilitiesDatabase->ActiveAbilitiesCapacity() : 0;
}

int AbilityManager::PassiveAbilitiesCapacity() const
{
    return abilitiesDatabase ? abilitiesDatabase->PassiveAbilitiesCapacity() : 0;
}

void AbilityManager::Init(const PresetData* testingPreset, const Gameplay::CharacterData& characterData)
{
    // A second Init drops the earlier subscription first; otherwise one level change would run the
    // handler twice and draw two sets of cards.
    if (xpEvent != nullptr && xpToken != 0) {
        xpEvent->Unsubscribe(xpToken);
    }
    xpEvent = &StageController::ExperienceManager()->onXpLevelChanged;
    // The handler holds a checked reference instead of a bare this, because the subscription is
    // not removed in OnDestroy and the event may still fire after this manager is gone.
    xpToken = xpEvent->Subscribe([self = SelfRef<AbilityManager>()](int level) {
        if (self) {
            self->OnXpLevelChanged(level);
        }
    });

    if (!abilitiesDatabase) {
        Log::Error("AbilityManager: no abilities database; no abilities are granted");
        return;
    }

    // A testing preset replaces the other starts completely: neither the saved abilities nor the
    // character's starting ability are looked at.
    if (testingPreset != nullptr) {
        for (const PresetData::AbilityDev& entry : testingPreset->Abilities()) {
            AddAbility(abilitiesDatabase->GetAbility(entry.abilityType), entry.level);
        }
        return;
    }

    // Restores only when the stage is being continued. If no saved type is found in the database,
    // restored stays false and the run starts as a new one would, with the starting ability or the
    // weapon choice.
    if (stageSave != nullptr && !stageSave->ResetStageData()) {
        bool restored = false;
        for (AbilityType type : save->GetSavedAbilities()) {
            AbilityData* data = abilitiesDatabase->GetAbility(type);
            if (data == nullptr) {
                Log::Warning("AbilityManager: saved ability " + AbilityTypes::Name(type) + " is not in the database");
                continue;
            }
            AddAbility(data, save->GetAbilityLevel(type));
            restored = true;
        }
        if (restored) {
            return;
        }
    }

    if (characterData.HasStartingAbility()) {
        AddAbility(abilitiesDatabase->GetAbility(characterData.StartingAbility()), 0);
        return;
    }

    Easing::EasingManager::DoAfter(
        WEAPON_SELECT_DELAY,
        [self = SelfRef<AbilityManager>()] {
            if (self) {
                self->ShowWeaponSelectScreen();
            }
        },
        false);
}

// Builds the object first and touches the held list and the save only once its behaviour is
// initialised. Each early return therefore leaves the abilities held so far as they were. The
// level is passed on as given, without clamping.
void AbilityManager::AddAbility(AbilityData* abilityData, int level)
{
    if (abilityData == nullptr) {
        Log::Warning("AbilityManager: asked to add an ability that is not in the database");
        return;
    }
    const std::string name = AbilityTypes::Name(abilityData->Type());
    if (!abilityData->HasBehavior()) {
        Log::Warning("AbilityManager: ability " + name + " has no behaviour and is not added");
        return;
    }
    Engine::Core::GameObject* object = abilityData->abilityTemplate.Instantiate(GetTransform());
    if (object == nullptr) {
        return;
    }
    IAbilityBehavior* behavior = object->GetComponent<IAbilityBehavior>();
    if (behavior == nullptr) {
        Log::Error("AbilityManager: template " + abilityData->abilityTemplate.Name() + " of ability " + name +
                   " has no ability behaviour");
        // The object was already created as a child of the manager, so it has to be destroyed here
        // or it would stay in the scene with nothing tracking it.
        Engine::Core::Destroy(object);
        return;
    }
    behavior->Init(*abilityData, level);

    if (abilityData->isEvolution) {
        for (const EvolutionRequirement& requirement : abilityData->evolutionRequirements) {
            if (!requirement.shouldRemoveAfterEvolution) {
                continue;
            }
            // A requirement that is not held is skipped, so only abilities really taken away are
            // recorded as removed.
            IAbilityBehavior* held = GetAcquiredAbility(requirement.abilityType);
            if (held == nullptr) {
                continue;
            }
            // Clear runs while the entry is still listed. The erase afterwards compares only the
            // pointer value and does not call into the behaviour again.
            held->Clear();
            std::erase_if(acquiredAbilities, [held](const HeldAbility& entry) { return entry.behavior == held; });
            save->RemoveAbility(requirement.abilityType);
            removedAbilities.push_back(requirement.abilityType);
        }
    }

    save->SetAbilityLevel(abilityData->Type(), level);
    Engine::Core::Component& component = behavior->AsComponent();
    // Stores the behaviour twice: the component reference tells whether it still exists, and the
    // interface pointer is for calls. The pointer may be used only after the owner reference has
    // tested true.
    acquiredAbilities.push_back({component.SelfRef<Engine::Core::Component>(), behavior});
}

// Expects an entry whose owner is alive. The database record is preferred, so the kind and
// requirements are read from the same record the offers use. The result is null when the behaviour
// has no data.
const AbilityData* AbilityManager::HeldData(const HeldAbility& held) const
{
    const AbilityData* own = held.behavior->GetAbilityData();
    if (own == nullptr) {
        return nullptr;
    }
    const AbilityData* record = GetAbilityData(own->Type());
    return record != nullptr ? record : own;
}

// Fills both counts in one pass and resets them first, so callers need not clear them. Entries
// whose object is gone take up no slot.
void AbilityManager::CountHeld(int& active, int& passive) const
{
    active = 0;
    passive = 0;
    for (const HeldAbility& held : acquiredAbilities) {
        if (!held.owner) {
            continue;
        }
        const AbilityData* data = HeldData(held);
        if (data == nullptr) {
            continue;
        }
        (data->isActiveAbility ? active : passive) += 1;
    }
}

int AbilityManager::GetActiveAbilitiesCount() const
{
    int active = 0;
    int passive = 0;
    CountHeld(active, passive);
    return active;
}

int AbilityManager::GetPassiveAbilitiesCount() const
{
    int active = 0;
    int passive = 0;
    CountHeld(active, passive);
    return passive;
}

// The removed list only grows in this class, so an ability taken by an evolution is not offered
// again while this manager lives.
bool AbilityManager::IsRemoved(AbilityType abilityType) const
{
    return std::find(removedAbilities.begin(), removedAbilities.end(), abilityType) != removedAbilities.end();
}

// Walks the database once and drops what cannot be offered. Held abilities stay in as long as they
// have a level to gain; those not held must also fit the free slots or, for an evolution, meet its
// requirements.
std::vector<AbilityData*> AbilityManager::GetAvailableAbilities() const
{
    std::vector<AbilityData*> result;
    if (!abilitiesDatabase) {
        return result;
    }
    int active = 0;
    int passive = 0;
    CountHeld(active, passive);

    for (const auto& entry : abilitiesDatabase->abilities) {
        AbilityData* data = entry.get();
        if (!data->HasBehavior() || data->isEndgameAbility) {
            continue;
        }
        const AbilityType type = data->Type();
        // Levels are indices, with -1 for not held. With 5 levels, index 4 is the last and is
        // dropped, while -1 and 3 pass. A record without levels is dropped too, since -1 >= -1.
        if (save->GetAbilityLevel(type) >= data->LevelsCount() - 1) {
            continue;
        }
        if (IsRemoved(type)) {
            continue;
        }
        // An evolution is judged by its requirements alone: each must be held at the required
        // level index or above. The slot capacities below are not tested for it.
        if (data->isEvolution) {
            // A requirement the held evolution took away on acquisition stays
            // met: otherwise the evolution could never pass its first level.
            const bool held = IsAbilityAcquired(type);
            const bool unmet =
                std::any_of(data->evolutionRequirements.begin(), data->evolutionRequirements.end(),
                            [this, held](const EvolutionRequirement& requirement) {
                                if (held && requirement.shouldRemoveAfterEvolution) {
                                    return false;
                                }
                                return !IsAbilityAcquired(requirement.abilityType) ||
                                    save->GetAbilityLevel(requirement.abilityType) < requirement.requiredAbilityLevel;
                            });
            if (unmet) {
                continue;
            }
        } else if (!IsAbilityAcquired(type)) {
            // A weapon not yet held comes from the weapon choice, not from this list. A held one
            // does not enter this branch and can still be levelled.
            if (data->IsWeaponAbility()) {
                continue;
            }
            // Capacity stops newcomers only; held abilities of a full kind keep being offered for
            // their next level.
            if (data->isActiveAbility && active >= abilitiesDatabase->ActiveAbilitiesCapacity()) {
                continue;
            }
            if (!data->isActiveAbility && passive >= abilitiesDatabase->PassiveAbilitiesCapacity()) {
                continue;
            }
        }
        result.push_back(data);
    }

    // Endgame rewards are the fallback when the pass above found nothing. Their level is not
    // tested, so a held one can be offered again.
    if (result.empty()) {
        for (const auto& entry : abilitiesDatabase->abilities) {
            if (entry->isEndgameAbility && entry->HasBehavior()) {
                result.push_back(entry.get());
            }
        }
    }
    return result;
}

// Starts each weight at 1, or at the acquired multiplier when held, and multiplies in each rule
// that applies. With an acquired multiplier of 2 and a first-levels multiplier of 1.5, a held
// active that is no evolution weighs 3 at level 5 if both kinds are equally many.
std::vector<WeightedAbility> AbilityManager::WeighAbilities(const std::vector<AbilityData*>& candidates,
                                                            int level) const
{
    std::vector<WeightedAbility> weighted;
    if (!abilitiesDatabase) {
        return weighted;
    }
    const AbilitiesDatabase& db = *abilitiesDatabase;
    const int active = GetActiveAbilitiesCount();
    const int passive = GetPassiveAbilitiesCount();
    weighted.reserve(candidates.size());
    for (AbilityData* data : candidates) {
        float weight = IsAbilityAcquired(data->Type()) ? db.AcquiredAbilityWeightMultiplier() : 1.0f;
        if (data->isActiveAbility) {
            if (level <= FIRST_LEVELS) {
                weight *= db.FirstLevelsActiveAbilityWeightMultiplier();
            }
            // The comparison is strict, so neither kind is favoured when the counts are equal.
            if (active < passive) {
                weight *= db.LessAbilitiesOfTypeWeightMultiplier();
            }
            if (data->isEvolution) {
                weight *= db.EvolutionAbilityWeightMultiplier();
            }
        } else {
            if (IsRequiredForAcquiredEvolution(data->Type())) {
                weight *= db.RequiredForEvolutionWeightMultiplier();
            }
            if (passive < active) {
                weight *= db.LessAbilitiesOfTypeWeightMultiplier();
            }
        }
        weighted.push_back({data, weight});
    }
    return weighted;
}

// Takes both lists by value because each pick is removed from them, which keeps an ability from
// being drawn twice. The result is shorter than maxCount when the candidates run out.
std::vector<AbilityData*> AbilityManager::DrawAbilities(std::vector<WeightedAbility> weighted,
                                                        std::vector<AbilityData*> candidates, int maxCount,
                                                        const std::function<float()>& random)
{
    std::vector<AbilityData*> chosen;
    while (!candidates.empty() && static_cast<int>(chosen.size()) < maxCount) {
        float sum = 0.0f;
        for (const WeightedAbility& entry : weighted) {
            sum += entry.weight;
        }
        // Normalises again in each round, as the last pick took its share away. Weights 1, 1 and 2
        // become 0.25, 0.25 and 0.5, so r = 0.6 passes the running sums 0.25 and 0.5 and lands on
        // the third. A sum of zero is left alone to avoid dividing by it.
        if (sum > 0.0f) {
            for (WeightedAbility& entry : weighted) {
                entry.weight /= sum;
            }
        }
        const float r = random();
        AbilityData* pick = nullptr;
        float running = 0.0f;
        for (const WeightedAbility& entry : weighted) {
            running += entry.weight;
            if (r <= running) {
                pick = entry.abilityData;
                break;
            }
        }
        if (pick != nullptr) {
            const auto it = std::find(candidates.begin(), candidates.end(), pick);
            if (it != candidates.end()) {
                candidates.erase(it);
            }
        } else {
            // Rounding can leave r just above the last running sum.
            pick = EnumerableExtensions::PopRandom(candidates);
        }
        // The fallback pick came from candidates alone, so its weight entry still has to be found
        // and removed here to keep the two lists matching.
        const auto entry = std::find_if(weighted.begin(), weighted.end(),
                                        [pick](const WeightedAbility& w) { return w.abilityData == pick; });
        if (entry != weighted.end()) {
            weighted.erase(entry);
        }
        chosen.push_back(pick);
    }
    return chosen;
}

// Weighs the candidates before moving them into the draw. With nothing to offer no panel opens,
// and the previous offer stays in lastOffer.
void AbilityManager::OnXpLevelChanged(int level)
{
    std::vector<AbilityData*> candidates = GetAvailableAbilities();
    std::vector<WeightedAbility> weighted = WeighAbilities(candidates, level);
    std::vector<AbilityData*> chosen = DrawAbilities(std::move(weighted), std::move(candidates), MAX_CARDS,
                                                     [] { return Engine::Core::Random::Value(); });
    if (!chosen.empty()) {
        ShowAbilitiesPanel(std::move(chosen), true);
    }
}

void AbilityManager::ShowWeaponSelectScreen()
{
    if (!abilitiesDatabase) {
        return;
    }
    std::vector<AbilityData*> weapons;
    for (const auto& entry : abilitiesDatabase->abilities) {
        // Weapon evolutions are left out, because this choice does not check evolution
        // requirements.
        if (entry->IsWeaponAbility() && !entry->isEvolution && entry->HasBehavior()) {
            weapons.push_back(entry.get());
        }
    }
    std::vector<AbilityData*> chosen;
    while (!weapons.empty() && static_cast<int>(chosen.size()) < MAX_CARDS) {
        chosen.push_back(EnumerableExtensions::PopRandom(weapons));
    }
    if (!chosen.empty()) {
        ShowAbilitiesPanel(std::move(chosen), false);
    }
}

// The offer is stored before the window is called, so LastOffer is already current during that
// call and is kept even without a window.
void AbilityManager::ShowAbilitiesPanel(std::vector<AbilityData*> abilities, bool isLevelUp)
{
    lastOffer = std::move(abilities);
    lastOfferIsLevelUp = isLevelUp;
    if (windows != nullptr) {
        windows->ShowAbilitiesPanel(lastOffer, isLevelUp);
    } else {
        Log::Info("AbilityManager: no level-up window; the cards are not shown");
    }
}

void AbilityManager::SelectAbility(AbilityData* ability)
{
    if (ability == nullptr) {
        return;
    }
    if (IsAbilityAcquired(ability->Type())) {
        // An upgrade moves one index up and stops at the last: with 5 levels, index 4 gives 5 and
        // is clamped back to 4. The inner max keeps the upper bound from falling below 0 when
        // there are no levels, which std::clamp does not allow.
        const int step = ability->isEndgameAbility ? 0 : 1;
        const int level =
            std::clamp(save->GetAbilityLevel(ability->Type()) + step, 0, std::max(0, ability->LevelsCount() - 1));
        // The save is written before the event is raised, so a listener that asks for the level
        // already gets the new one.
        save->SetAbilityLevel(ability->Type(), level);
        ability->Upgrade(level);
    } else {
        AddAbility(ability, 0);
    }
}

int AbilityManager::GetAbilityLevel(AbilityType abilityType) const { return save->GetAbilityLevel(abilityType); }

// Returns the first living match in order of acquisition. Entries whose object is gone are passed
// over, so such an ability counts as not acquired.
IAbilityBehavior* AbilityManager::GetAcquiredAbility(AbilityType abilityType) const
{
    for (const HeldAbility& held : acquiredAbilities) {
        if (held.owner && held.behavior->GetAbilityType() == abilityType) {
            return held.behavior;
        }
    }
    return nullptr;
}

bool AbilityManager::IsAbilityAcquired(AbilityType abilityType) const
{
    return GetAcquiredAbility(abilityType) != nullptr;
}

// Looks at the requirement lists of held actives that are not evolutions themselves. An ability
// counts as required when one of those records names it.
bool AbilityManager::IsRequiredForAcquiredEvolution(AbilityType abilityType) const
{
    for (const HeldAbility& held : acquiredAbilities) {
        if (!held.owner) {
            continue;
        }
        const AbilityData* data = HeldData(held);
        if (data == nullptr || !data->isActiveAbility || data->isEvolution) {
            continue;
        }
        for (const EvolutionRequirement& requirement : data->evolutionRequirements) {
            if (requirement.abilityType == abilityType) {
                return true;
            }
        }
    }
    return false;
}

// Finds the first evolution in database order that names this ability along with another
// requirement, and returns that partner. For requirements A and B, asking for B gives A. An
// evolution with a single requirement is passed over, and on false the output holds the ability
// asked about.
bool AbilityManager::HasEvolution(AbilityType abilityType, AbilityType& otherRequiredAbilityType) const
{
    otherRequiredAbilityType = abilityType;
    if (!abilitiesDatabase) {
        return false;
    }
    for (const auto& entry : abilitiesDatabase->abilities) {
        if (!entry->isEvolution) {
            continue;
        }
        const auto& requirements = entry->evolutionRequirements;
        for (std::size_t j = 0; j < requirements.size(); ++j) {
            if (requirements[j].abilityType != abilityType) {
                continue;
            }
            for (std::size_t k = 0; k < requirements.size(); ++k) {
                if (k != j) {
                    otherRequiredAbilityType = requirements[k].abilityType;
                    return true;
                }
            }
        }
    }
    return false;
}

bool AbilityManager::HasAvailableAbilities() const { return !GetAvailableAbilities().empty(); }

AbilityData* AbilityManager::GetAbilityData(AbilityType abilityType) const
{
    return abilitiesDatabase ? abilitiesDatabase->GetAbility(abilityType) : nullptr;
}

std::vector<AbilityType> AbilityManager::GetAcquiredAbilityTypes() const
{
    std::vector<AbilityType> types;
    for (const HeldAbility& held : acquiredAbilities) {
        if (held.owner) {
            types.push_back(held.behavior->GetAbilityType());
        }
    }
    return types;
}

void AbilityManager::ShowChest()
{
    // Game time stops before the chest is filled. Within this method only the empty exit below
    // starts it again.
    Engine::Time::Clock::SetTimeScale(0.0f);
    std::vector<AbilityData*> available = GetAvailableAbilities();

    // Insertion order keeps a seeded run's draws the same from run to run.
    std::vector<std::pair<AbilityData*, int>> remaining;
    int total = 0;
    for (AbilityData* data : available) {
        // Counts the level steps still to gain. With 5 levels, an ability not held (-1) has 5
        // steps and one at index 2 has 2.
        const int left = data->LevelsCount() - save->GetAbilityLevel(data->Type()) - 1;
        remaining.emplace_back(data, left);
        total += left;
    }
    // Held endgame rewards count 0 or less here and stay drawable: picking
    // one again repeats its effect.
    if (remaining.empty()) {
        // Chests only drop while something is available; nothing to show.
        Log::Warning("AbilityManager: a chest with nothing to grant");
        Engine::Time::Clock::SetTimeScale(1.0f);
        return;
    }

    // Five picks need at least 5 open steps and three need at least 3. With chances 0.1 and 0.3, a
    // total of 5 or more gives five picks in 10% of cases, three in 27% (0.9 x 0.3) and one in
    // 63%.
    int tier = 0;
    if (total >= 5) {
        if (Engine::Core::Random::Value() < chestChanceTier5) {
            tier = 2;
        } else if (Engine::Core::Random::Value() < chestChanceTier3) {
            tier = 1;
        }
    } else if (total >= 3) {
        if (Engine::Core::Random::Value() < chestChanceTier3) {
            tier = 1;
        }
    }
    int count = tier == 2 ? 5 : (tier == 1 ? 3 : 1);

    int active = GetActiveAbilitiesCount();
    int passive = GetPassiveAbilitiesCount();
    std::vector<AbilityData*> selected;
    int picks = 0;
    // The database can be used without a check here: without one the available list is empty and
    // the method has already returned.
    const int activeCapacity = abilitiesDatabase->ActiveAbilitiesCapacity();
    const int passiveCapacity = abilitiesDatabase->PassiveAbilitiesCapacity();
    while (true) {
        const std::size_t index =
            static_cast<std::size_t>(Engine::Core::Random::Range(0, static_cast<int>(remaining.size())));
        AbilityData* a = remaining[index].first;
        // Each pick uses up one step, so an ability with 2 steps left can be drawn twice and then
        // leaves the pool. The pointer was copied before the erase, which makes the entry invalid.
        if (--remaining[index].second <= 0) {
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // Only the first pick of an ability not held takes a slot; further picks of it just raise
        // its level. With capacity 5 and 4 held, one newcomer brings the count to 5 and closes the
        // kind.
        if (!Contains(selected, a) && !a->isEvolution && !IsAbilityAcquired(a->Type())) {
            int& kindCount = a->isActiveAbility ? active : passive;
            const int capacity = a->isActiveAbility ? activeCapacity : passiveCapacity;
            kindCount += 1;
            if (kindCount == capacity) {
                // The last free slot of this kind is taken: no other newcomer of the kind fits.
                std::erase_if(remaining, [&](const auto& entry) {
                    // Kept in the pool are the ability just drawn, held ones, those already
                    // selected and the other kind, since none of them needs another slot of this
                    // kind.
                    AbilityData* other = entry.first;
                    return other != a && other->isActiveAbility == a->isActiveAbility &&
                        !IsAbilityAcquired(other->Type()) && !Contains(selected, other);
                });
            }
        }
        selected.push_back(a);
        ++picks;
        if (remaining.empty() || picks == count) {
            break;
        }
    }

    // The pool can run dry before count is reached, so the chest shrinks to the next size that can
    // be filled and the surplus is cut. Four picks of a wanted five become three at tier 1; two of
    // a wanted three become one at tier 0.
    while (static_cast<int>(selected.size()) < count && count > 1) {
        count -= 2;
        tier -= 1;
        if (static_cast<int>(selected.size()) > count) {
            selected.resize(static_cast<std::size_t>(count));
        }
    }

    // The window is called before anything is granted, so levels read during that call are still
    // the old ones.
    if (windows != nullptr) {
        windows->ShowChestWindow(tier, available, selected);
    } else {
        Log::Info("AbilityManager: no chest window; the chest is granted unseen");
    }

    // The list has one entry per step, and the held state is asked again for each. An ability new
    // to the player and drawn twice is added at index 0 by the first entry and raised to 1 by the
    // second.
    for (AbilityData* a : selected) {
        if (IsAbilityAcquired(a->Type())) {
            const int step = a->isEndgameAbility ? 0 : 1;
            const int level = std::max(0, save->GetAbilityLevel(a->Type()) + step);
            save->SetAbilityLevel(a->Type(), level);
            a->Upgrade(level);
        } else {
            AddAbility(a, 0);
        }
    }
}

void AbilityManager::RecordHit(AbilityType source, float damage, bool killed)
{
    // The first hit of a source creates its record with zeros. Damage is summed as double so that
    // small hits are not lost against a large total.
    DamageRecord& record = damageRecords[source];
    record.damage += static_cast<double>(damage);
    record.kills += killed ? 1 : 0;
}

// Uses find rather than the index operator, so asking about an ability without hits adds no
// record.
AbilityManager::DamageRecord AbilityManager::GetDamageRecord(AbilityType abilityType) const
{
    const auto it = damageRecords.find(abilityType);
    return it != damageRecords.end() ? it->second : DamageRecord{};
}

} // namespace Fernhollow::Abilities
