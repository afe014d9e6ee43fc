// Each projectile ability held alone in the shipped game scene against a crowd.
#include "RangedSceneSupport.h"

#include <ostream>

namespace {

using namespace RangedTesting;

// "Within a few seconds".
constexpr int FIGHT_FRAMES = 6 * 60;
// Long enough for any of them to have something out again.
constexpr int MAX_WAIT_FRAMES = 4 * 60;
// What the test sees of one ability's pool.
struct PoolView {
    // False when the held ability is not of the expected class or has no pool. The other fields
    // then keep their defaults.
    bool found = false;
    std::string name;
    std::size_t count = 0;
    // References to the pooled objects at the time of the view. They can be tested for a live
    // object before use, so a view may be kept across a Clear.
    std::vector<Engine::Core::Ref<Engine::Core::Component>> objects;
};

// Reads the pool of one concrete behaviour class through the common ability interface. Each
// instantiation has the same signature, which lets Case store it as a plain function pointer and
// the test body stay free of the concrete types.
template <class B>
PoolView View(IAbilityBehavior* held)
{
    PoolView view;
    auto* behavior = dynamic_cast<B*>(held);
    if (behavior == nullptr || behavior->ProjectilePool() == nullptr) {
        return view;
    }
    view.found = true;
    view.name = behavior->ProjectilePool()->Name();
    view.count = behavior->ProjectilePool()->Count();
    for (const auto& entity : behavior->ProjectilePool()->Entities()) {
        // Empty entries are left out of the objects but are still part of the pool's own count.
        if (auto* p = entity.Get()) {
            view.objects.push_back(p->template SelfRef<Engine::Core::Component>());
        }
    }
    return view;
}

struct Case {
    AbilityType type;
    const char* poolName;
    // Upper limit on the pool's count during the fight, not an exact size.
    std::size_t poolSize;
    PoolView (*view)(IAbilityBehavior*);
    bool lastLevel;
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter when a case
// fails.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << Abilities::AbilityTypes::Name(c.type) << (c.lastLevel ? " at its last level" : " at its first level");
}

std::vector<Case> Cases()
{
    using namespace Abilities;
    // The names are compared letter for letter with the name of the running pool, so the spelling
    // here has to match it exactly.
    const std::vector<Case> base = {
        {AbilityType::Fireball, "Fireball Ability Projectile", 6, View<FireballAbilityBehavior>, false},
        {AbilityType::Meteor, "Meteor Ability Projectile", 6, View<MeteorAbilityBehavior>, false},
        {AbilityType::Boomerang, "Boomerang Ability Projectile", 5, View<BoomerangAbilityBehavior>, false},
        {AbilityType::FlyingDagger, "Flying Dagger Ability Projectile", 5, View<FlyingDaggerAbilityBehavior>, false},
        {AbilityType::TwinDagger, "Twin Dagger Ability Projectile", 5, View<TwinDaggerAbilityBehavior>, false},
        {AbilityType::Recoiler, "Recoiler Ability Projectile", 5, View<RecoilerAbilityBehavior>, false},
        {AbilityType::IceShard, "Ice Shard Projectiule", 6, View<IceShardAbilityBehavior>, false},
        {AbilityType::SilverStakes, "Quick Silver Projectiule", 6, View<SilverStakesAbilityBehavior>, false},
    };
    std::vector<Case> cases;
    for (bool last : {false, true}) {
        // Taken by value, so setting the level flag leaves the base table unchanged. The 8 entries
        // become 16 cases, the first-level ones in front.
        for (Case c : base) {
            c.lastLevel = last;
            cases.push_back(c);
        }
    }
    return cases;
}

class ProjectileAbilitiesTest : public RangedScene, public ::testing::WithParamInterface<Case> {};

TEST_P(ProjectileAbilitiesTest, HeldAloneItHurtsTheCrowdKeepsItsPoolAndPutsEverythingAwayWhenCleared)
{
    const Case c = GetParam();
    // A fixed seed per ability makes the fight repeatable. Both levels of one ability start from
    // the same seed.
    Engine::Core::Random::InitState(1234u + static_cast<std::uint32_t>(c.type));
    Abilities::AbilityData* data = nullptr;
    {
        // The database decides which level is the last.
        ASSERT_TRUE(StartRun(c.type, 0));
        data = StageController::AbilityManager()->GetAbilityData(c.type);
        ASSERT_NE(data, nullptr);
    }
    // The number of levels is known only once a run has loaded the ability data, so the last-level
    // case plays two runs: one at level 0 to read the count, then back to the menu and a new one.
    // Levels count from 0, so an ability with 5 levels starts at 4.
    if (c.lastLevel) {
        StageController::ReturnToMainMenu();
        for (int frame = 0; frame < MAX_LOAD_FRAMES && !InMainMenu(); ++frame) {
            Frames(1);
        }
        ASSERT_TRUE(StartRun(c.type, data->LevelsCount() - 1));
    }
    // Fetched again rather than kept from above, because the last-level case has started a second
    // run since then.
    Abilities::AbilityManager* manager = StageController::AbilityManager();
    // Any other ability in the run could deal damage of its own, so the list must hold exactly
    // this one.
    ASSERT_EQ(manager->GetAcquiredAbilityTypes(), std::vector<AbilityType>{c.type}) << "held alone";
    IAbilityBehavior* held = manager->GetAcquiredAbility(c.type);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetLevelId(), c.lastLevel ? data->LevelsCount() - 1 : 0);

    std::size_t largest = 0;
    int frame = 0;
    for (; frame < FIGHT_FRAMES; ++frame) {
        // The crowd is topped up and the player healed before each frame, so the ability has
        // targets throughout and the run is not cut short by the player's death.
        FillCrowd();
        PlayerBehavior::Player()->RestoreHP(100.0f);
        Frames(1);
        const PoolView view = c.view(held);
        ASSERT_TRUE(view.found);
        // The peak is kept over the whole fight, so growth in any frame counts against the limit.
        largest = std::max(largest, view.count);
    }
    const PoolView view = c.view(held);
    EXPECT_EQ(view.name, c.poolName);
    EXPECT_LE(largest, c.poolSize) << "the pool grew past its authored size";
    // Without this an empty pool would satisfy the upper limit.
    EXPECT_GE(largest, 1u);
    const auto record = manager->GetDamageRecord(c.type);
    EXPECT_GT(record.damage, 0.0) << "no damage in " << FIGHT_FRAMES / 60 << " s";

    // Cleared while something is out, so putting away is what is tested.
    PoolView out = c.view(held);
    const auto anyOut = [](const PoolView& v) {
        for (const auto& object : v.objects) {
            if (object && object->GetGameObject()->ActiveSelf()) {
                return true;
            }
        }
        return false;
    };
    // Most of a cooldown may pass with nothing out, so this waits up to 240 frames. The view is
    // renewed after each frame and none runs between the last view and Clear, so the list is
    // current when the ability is cleared.
    for (int wait = 0; wait < MAX_WAIT_FRAMES && !anyOut(out); ++wait) {
        Frames(1);
        out = c.view(held);
    }
    ASSERT_TRUE(anyOut(out)) << "nothing was ever out to put away";
    held->Clear();
    for (const auto& object : out.objects) {
        // Putting away must switch the pooled object off, not destroy it. Objects that were
        // already inactive are checked too.
        ASSERT_TRUE(object);
        EXPECT_FALSE(object->GetGameObject()->ActiveSelf())
            << object->GetGameObject()->Name() << " is still out after the ability was cleared";
    }
    // Pending explosions and removals must not reach a cleared ability.
    const double damageBefore = manager->GetDamageRecord(c.type).damage;
    // Three seconds without a new target being added. The damage total is read after Clear, so a
    // delayed explosion that still landed would raise it.
    Frames(180);
    EXPECT_DOUBLE_EQ(manager->GetDamageRecord(c.type).damage, damageBefore);
}

class ActiveRowTest : public RangedScene {};

TEST_F(ActiveRowTest, SeveralAttackAbilitiesEachTakeTheirOwnSlotOfTheActiveRowWithIconAndLevel)
{
    // No evolution here finds its base held, so none takes another's place.
    ASSERT_TRUE(StartRun({{AbilityType::Boomerang, 4},
                          {AbilityType::Magnet, 1},
                          {AbilityType::Meteor, 1},
                          {AbilityType::IceShard, 0},
                          {AbilityType::TwinDagger, 3},
                          {AbilityType::FlyingDagger, 2}}));
    Abilities::AbilityManager* manager = StageController::AbilityManager();
    UI::PauseWindowBehavior* pause = StageController::GameScreen()->pauseWindow;
    ASSERT_NE(pause, nullptr);
    pause->Open();
    Frames(2);
    Abilities::AbilitiesIndicatorsListBehavior* active = nullptr;
    // Picks the list flagged for active abilities from those in the pause window. Entries may be
    // null.
    for (auto* list : pause->pauseAbilitiesLists) {
        if (list != nullptr && list->isActiveaAbilities) {
            active = list;
        }
    }
    ASSERT_NE(active, nullptr);
    // The starting order without Magnet, which takes no slot in this row. Slots are compared by
    // position, so the order matters as well as the content.
    const std::vector<std::pair<AbilityType, int>> expected = {{AbilityType::Boomerang, 4},
                                                               {AbilityType::Meteor, 1},
                                                               {AbilityType::IceShard, 0},
                                                               {AbilityType::TwinDagger, 3},
                                                               {AbilityType::FlyingDagger, 2}};
    // Stops the test on a mismatch, because the loops below index the slots by the expected size.
    ASSERT_EQ(active->Indicators().size(), expected.size()) << "one slot per unit of active capacity";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto [type, level] = expected[i];
        const Abilities::AbilityData* data = manager->GetAbilityData(type);
        const Abilities::AbilityIndicatorBehavior* slot = active->Indicators()[i];
        ASSERT_NE(data->Icon(), nullptr) << Abilities::AbilityTypes::Name(type);
        EXPECT_EQ(slot->iconImage->GetSprite(), data->Icon()) << "slot " << i;
        EXPECT_EQ(slot->iconImage->GetGameObject()->ActiveInHierarchy(), true) << "slot " << i;
        // Base abilities show their level from 1; evolutions show none.
        EXPECT_EQ(slot->levelText->GetGameObject()->ActiveSelf(), !data->isEvolution) << "slot " << i;
        if (!data->isEvolution) {
            // Stored levels count from 0 and the text from 1: Boomerang at 4 shows 5 and Ice Shard
            // at 0 shows 1.
            EXPECT_EQ(slot->levelText->GetText(), std::to_string(level + 1)) << "slot " << i;
        }
    }
    // The five attack icons are five different pictures.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Starting at i + 1 compares each pair once, 10 comparisons for five icons.
        for (std::size_t j = i + 1; j < expected.size(); ++j) {
            EXPECT_NE(active->Indicators()[i]->iconImage->GetSprite(), active->Indicators()[j]->iconImage->GetSprite());
        }
    }
    // The window is closed and half a second of frames is run before the fixture tears the scene
    // down.
    pause->Close();
    Frames(30);
}

INSTANTIATE_TEST_SUITE_P(EveryProjectileAbility, ProjectileAbilitiesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Each ability appears twice in the cases, so the suffix is needed to
                             // keep the test names unique, as GoogleTest requires.
                             return Abilities::AbilityTypes::Name(info.param.type) +
                                 (info.param.lastLevel ? "Last" : "First");
                         });

} // namespace
