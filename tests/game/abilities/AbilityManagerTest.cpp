/*
 * Pins down how the ability manager weighs, draws, offers, grants, evolves and restores abilities,
 * using small databases built from sketches. Most tests follow one path: CreateManager installs a
 * database, Hold puts abilities straight into the player's hands, one manager call does the work,
 * and the recorded windows or the manager's own state show the result. ChestTest adds a helper
 * that opens a chest with fixed odds, while the AbilityDraw tests need no world because they call
 * DrawAbilities statically. Tests about the start of a run must fill the save records before
 * CreateManager and then call Init.
 */
#include "AbilityTestSupport.h"
#include "support/GameStatics.h"

#include "game/common/PresetData.h"
#include "game/gameplay/player/CharacterData.h"

#include <algorithm>
#include <set>

namespace {

using namespace AbilityTesting;
using Fernhollow::PresetData;
using Fernhollow::Gameplay::CharacterData;
using T = AbilityType;

// Adds shorthand for looking up and holding abilities to the shared world. The helpers go through
// manager, which stays null until CreateManager has run.
class AbilityManagerTest : public AbilityWorld {
protected:
    AbilityData* Data(AbilityType type) const { return manager->GetAbilityData(type); }
    // Adds the ability without going through a card offer, so a test can set up any starting
    // state. Levels count from 0: with the default five levels, 4 is the last.
    void Hold(AbilityType type, int level = 0) { manager->AddAbility(Data(type), level); }

    // The starting type has a default only because the constructor needs a value; tests that pass
    // false for the flag expect no use of it.
    static CharacterData Character(bool hasStartingAbility, AbilityType starting = T::WoodenWand)
    {
        return CharacterData("测试", 0, "", Fernhollow::Pool::ObjectTemplate(), hasStartingAbility, starting, 100.0f,
                             10.0f, {});
    }
};

// Finds the weight by type, so the tests do not depend on the order of the weighted list.
float WeightOf(const std::vector<WeightedAbility>& weighted, AbilityType type)
{
    for (const WeightedAbility& w : weighted) {
        if (w.abilityData->Type() == type) {
            return w.weight;
        }
    }
    // ADD_FAILURE does not stop the test, so a value must still be returned. -1 matches none of
    // the expected weights, which are all positive.
    ADD_FAILURE() << "no weight for " << static_cast<int>(type);
    return -1.0f;
}

// Two actives and three passives held, default multipliers.
TEST_F(AbilityManagerTest, WeightsOfTheExampleLevelUp)
{
    // In a requirement the fields are the type, the level it must have reached, and whether the
    // evolution takes it away. The fireball's own requirement is no evolution condition here; it
    // only links the fireball to Damage for the weights.
    CreateManager(MakeDatabase({
        {.type = T::Fireball, .requirements = {{T::Damage, 0, false}}},
        {.type = T::Boomerang},
        {.type = T::IceShard},
        {.type = T::Meteor, .evolution = true, .requirements = {{T::Fireball, 1, true}}},
        {.type = T::Damage, .active = false},
        {.type = T::Size, .active = false},
        {.type = T::Duration, .active = false},
    }));
    // Level 1 is just what the meteor asks of the fireball, so the meteor is among the candidates
    // weighed below.
    Hold(T::Fireball, 1);
    Hold(T::Boomerang);
    Hold(T::Damage);
    Hold(T::Size);
    Hold(T::Duration);

    const auto candidates = manager->GetAvailableAbilities();
    // The same candidate list is weighed for several player levels, so any difference between the
    // results comes from the level alone.
    const auto at5 = manager->WeighAbilities(candidates, 5);
    // 1.2 for an active in the first levels times 1.2 because two held actives are fewer than
    // three held passives.
    EXPECT_FLOAT_EQ(WeightOf(at5, T::IceShard), 1.44f); // unheld active
    // The same 1.44 as the ice shard, times 10 for being an evolution.
    EXPECT_FLOAT_EQ(WeightOf(at5, T::Meteor), 14.4f); // unheld active evolution
    EXPECT_FLOAT_EQ(WeightOf(at5, T::Size), 1.2f); // held passive no active names
    EXPECT_FLOAT_EQ(WeightOf(at5, T::Damage), 1.2f * 1.2f); // held passive the fireball names
    // Three factors meet: first levels, fewer actives than passives, and already held, which makes
    // 1.728.
    EXPECT_FLOAT_EQ(WeightOf(at5, T::Fireball), 1.2f * 1.2f * 1.2f);

    // Level 9 is the last of the first levels; from 10 on actives lose that factor.
    EXPECT_FLOAT_EQ(WeightOf(manager->WeighAbilities(candidates, 9), T::IceShard), 1.44f);
    // Only the factor for fewer actives is left for the ice shard; the meteor keeps its tenfold on
    // top of it, giving 12.
    EXPECT_FLOAT_EQ(WeightOf(manager->WeighAbilities(candidates, 10), T::IceShard), 1.2f);
    EXPECT_FLOAT_EQ(WeightOf(manager->WeighAbilities(candidates, 10), T::Meteor), 12.0f);
}

TEST_F(AbilityManagerTest, FewerActivesFavourPassivesTheOtherWayRound)
{
    // Two actives against no passives turns the balance of the previous test around, so the unheld
    // Damage now gets the 1.2 that the actives got there.
    CreateManager(MakeDatabase({{.type = T::Fireball}, {.type = T::Boomerang}, {.type = T::Damage, .active = false}}));
    Hold(T::Fireball);
    Hold(T::Boomerang);
    // Level 12 lies beyond the first levels, which keeps the early factor for actives out of both
    // results.
    const auto weighted = manager->WeighAbilities(manager->GetAvailableAbilities(), 12);
    EXPECT_FLOAT_EQ(WeightOf(weighted, T::Damage), 1.2f); // passive < active
    EXPECT_FLOAT_EQ(WeightOf(weighted, T::Fireball), 1.2f); // held, no other factor at level 12
}

TEST(AbilityDraw, WalksTheRenormalisedWeightsInOrder)
{
    // The shared pointers must stay alive for the whole test, since the candidate and weight lists
    // hold only raw pointers.
    auto a = Make({.type = T::Fireball});
    auto b = Make({.type = T::Boomerang});
    auto c = Make({.type = T::IceShard});
    const std::vector<AbilityData*> candidates{a.get(), b.get(), c.get()};
    // The weights add up to 10, so the shares are 0.5, 0.3 and 0.2 and the running sums are 0.5,
    // 0.8 and 1.0.
    const std::vector<WeightedAbility> weighted{{a.get(), 5.0f}, {b.get(), 3.0f}, {c.get(), 2.0f}};

    // One row gives the random values in the order they are used and the cards they must lead to.
    struct Case {
        std::vector<float> draws;
        std::vector<AbilityData*> expected;
    };
    // The upper bound of a share belongs to it: 0.5 still picks a, and 0.6 then picks b from
    // shares 3/5 and 2/5. In the first row 0.72 passes a's 5/7, about 0.714, and so picks c. A
    // draw of 0 takes the first card left and a draw of 1 the last.
    const std::vector<Case> cases{
        // 0.55 lands on b (0.5 < 0.55 <= 0.8); then a, c renormalise to 5/7, 2/7.
        {{0.55f, 0.72f, 0.0f}, {b.get(), c.get(), a.get()}},
        {{0.5f, 0.6f, 1.0f}, {a.get(), b.get(), c.get()}},
        {{0.0f, 0.0f, 0.0f}, {a.get(), b.get(), c.get()}},
        {{1.0f, 1.0f, 1.0f}, {c.get(), b.get(), a.get()}},
    };
    for (const Case& test : cases) {
        std::size_t next = 0;
        // The callback hands out the next value of the row and does not check the end, so a row
        // must hold as many values as there are draws.
        const auto chosen = AbilityManager::DrawAbilities(weighted, candidates, 3, [&] { return test.draws[next++]; });
        EXPECT_EQ(chosen, test.expected);
    }
    // Asking for two of three candidates must give two, so the requested count is a limit even
    // when more cards could be drawn.
    std::size_t next = 0;
    const std::vector<float> two{0.9f, 0.9f};
    EXPECT_EQ(AbilityManager::DrawAbilities(weighted, candidates, 2, [&] { return two[next++]; }).size(), 2u);
}

TEST(AbilityDraw, ADrawPastEveryWeightStillPicksADistinctCandidate)
{
    // A fixed seed keeps the result repeatable should the fallback pick use the shared random
    // generator.
    Engine::Core::Random::InitState(7);
    auto a = Make({.type = T::Fireball});
    auto b = Make({.type = T::Boomerang});
    const std::vector<AbilityData*> candidates{a.get(), b.get()};
    // Zero weights leave every running sum below the draw.
    const auto chosen =
        AbilityManager::DrawAbilities({{a.get(), 0.0f}, {b.get(), 0.0f}}, candidates, 3, [] { return 0.5f; });
    // Three cards are asked for but only two candidates exist, so two is the most that can come
    // back. The check is fatal because the next line indexes both entries.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_NE(chosen[0], chosen[1]);
}

TEST_F(AbilityManagerTest, LevelUpOffersAtMostThreeDistinctOfferableCards)
{
    // Four entries must stay out of the offer: the unheld weapon, the two without a registered
    // template, and the endgame reward, which has to wait while ordinary abilities are still
    // available.
    CreateManager(MakeDatabase({
        {.type = T::WoodenWand, .weapon = true},
        {.type = T::Fireball},
        {.type = T::Boomerang},
        {.type = T::IceShard, .implemented = false},
        {.type = T::MagicRune},
        {.type = T::GuardianEye, .implemented = false},
        {.type = T::Damage, .active = false},
        {.type = T::Size, .active = false},
        {.type = T::HealEndgame, .active = false, .levels = 1, .endgame = true},
    }));
    const std::set<AbilityType> offerable{T::Fireball, T::Boomerang, T::MagicRune, T::Damage, T::Size};
    std::set<AbilityType> seen;
    // Nothing is selected between the rounds, so the candidates stay the same and only the seed
    // changes what is drawn.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Engine::Core::Random::InitState(seed);
        windows.panels.clear();
        manager->OnXpLevelChanged(3);
        ASSERT_EQ(windows.panels.size(), 1u);
        const auto& cards = windows.panels[0].abilities;
        EXPECT_TRUE(windows.panels[0].isLevelUp);
        ASSERT_EQ(cards.size(), 3u);
        std::set<AbilityType> distinct;
        for (AbilityData* card : cards) {
            distinct.insert(card->Type());
            EXPECT_TRUE(offerable.contains(card->Type())) << static_cast<int>(card->Type());
        }
        // The set drops duplicates, so three entries left from three cards means that no card was
        // shown twice.
        EXPECT_EQ(distinct.size(), 3u);
        seen.insert(distinct.begin(), distinct.end());
        // LastOffer must match the panel card for card, in the same order.
        EXPECT_EQ(manager->LastOffer(), cards);
    }
    // Equality checks both directions: nothing outside the list was ever shown, and no offerable
    // ability was left out across the 200 seeds.
    EXPECT_EQ(seen, offerable);
}

TEST_F(AbilityManagerTest, TwoCandidatesShowTwoCardsAndNoneShowsNoWindow)
{
    CreateManager(
        MakeDatabase({{.type = T::Fireball, .levels = 2}, {.type = T::Damage, .active = false, .levels = 2}}));
    // With nothing held, both abilities are open, and the panel shows two cards instead of filling
    // up to three.
    manager->OnXpLevelChanged(1);
    ASSERT_EQ(windows.panels.size(), 1u);
    EXPECT_EQ(windows.panels[0].abilities.size(), 2u);

    // Both abilities have two levels, so level 1 is their last. The database has no endgame reward
    // to fall back on, which leaves nothing to offer.
    Hold(T::Fireball, 1);
    Hold(T::Damage, 1);
    windows.panels.clear();
    EXPECT_TRUE(manager->GetAvailableAbilities().empty());
    EXPECT_FALSE(manager->HasAvailableAbilities());
    manager->OnXpLevelChanged(2);
    EXPECT_TRUE(windows.panels.empty());
}

TEST_F(AbilityManagerTest, FullActiveSlotsOfferOnlyHeldActivesBelowTheirLastLevel)
{
    // Six actives compete for five slots. The rolling stone is the one not held, so it must drop
    // out once the slots are full.
    CreateManager(MakeDatabase({
        {.type = T::Fireball},
        {.type = T::Boomerang},
        {.type = T::IceShard},
        {.type = T::MagicRune},
        {.type = T::GuardianEye},
        {.type = T::RollingStone},
        {.type = T::Damage, .active = false},
    }));
    Hold(T::Fireball, 4); // last level
    Hold(T::Boomerang);
    Hold(T::IceShard, 2);
    Hold(T::MagicRune);
    Hold(T::GuardianEye, 3);
    EXPECT_EQ(manager->GetActiveAbilitiesCount(), 5);
    // The fireball is missing because it is at its last level, the rolling stone because no slot
    // is free. Damage is passive and unaffected by the active slots. The result keeps database
    // order.
    EXPECT_EQ(Types(manager->GetAvailableAbilities()),
              (std::vector<AbilityType>{T::Boomerang, T::IceShard, T::MagicRune, T::GuardianEye, T::Damage}));
}

TEST_F(AbilityManagerTest, WhenEverythingIsMaxedTheEndgameRewardsKeepComing)
{
    auto database = MakeDatabase({
        {.type = T::Fireball, .levels = 1},
        {.type = T::HealEndgame, .active = false, .levels = 1, .endgame = true},
        {.type = T::GoldEndgame, .active = false, .levels = 1, .endgame = true},
        {.type = T::Damage, .active = false, .levels = 1},
        {.type = T::Size, .active = false, .levels = 3},
    });
    // The capacity is changed on the database before the manager gets it. One slot is enough for
    // Damage and shuts out Size.
    database->passiveAbilitiesCapacity = 1;
    CreateManager(database);
    // Both have a single level, so holding them at level 0 already means they are maxed.
    Hold(T::Fireball);
    Hold(T::Damage);
    // Size is below its last level but the one passive slot is taken.
    const std::vector<AbilityType> endgame{T::HealEndgame, T::GoldEndgame};
    EXPECT_EQ(Types(manager->GetAvailableAbilities()), endgame);
    // Holding a reward at its only level would rule out an ordinary ability, but endgame rewards
    // must stay on offer.
    Hold(T::HealEndgame);
    Hold(T::GoldEndgame);
    EXPECT_EQ(Types(manager->GetAvailableAbilities()), endgame);
    // The level-up window works with the rewards as well: two candidates give two cards.
    manager->OnXpLevelChanged(30);
    ASSERT_EQ(windows.panels.size(), 1u);
    EXPECT_EQ(windows.panels[0].abilities.size(), 2u);
}

TEST_F(AbilityManagerTest, UnheldWeaponsAreLeftToTheWeaponChoice)
{
    CreateManager(MakeDatabase({{.type = T::WoodenWand, .weapon = true}, {.type = T::SteelSword, .weapon = true}}));
    EXPECT_TRUE(manager->GetAvailableAbilities().empty());
    // Once held, a weapon is offered for its further levels like any other ability; the other
    // weapon still stays out.
    Hold(T::SteelSword);
    EXPECT_EQ(Types(manager->GetAvailableAbilities()), (std::vector<AbilityType>{T::SteelSword}));
}

TEST_F(AbilityManagerTest, EvolutionWaitsForItsRequirementsThenReplacesWhatItGrewFrom)
{
    // The scepter asks for the wand at level 4, which it takes, and for Cooldown at level 0, which
    // it leaves. The wand's own requirement is only a link between the two.
    CreateManager(MakeDatabase({
        {.type = T::WoodenWand, .weapon = true, .requirements = {{T::Cooldown, 0, false}}},
        {.type = T::Cooldown, .active = false},
        {.type = T::AncientScepter,
         .evolution = true,
         .weapon = true,
         .requirements = {{T::WoodenWand, 4, true}, {T::Cooldown, 0, false}}},
    }));
    // One level short of what the scepter asks for, so the evolution must not show up yet.
    Hold(T::WoodenWand, 3);
    Hold(T::Cooldown, 0);
    auto offered = Types(manager->GetAvailableAbilities());
    EXPECT_EQ(std::count(offered.begin(), offered.end(), T::AncientScepter), 0);

    // Selecting a held ability raises it by one, from 3 to 4. That is the wand's last level and
    // also the level the scepter waits for.
    manager->SelectAbility(Data(T::WoodenWand));
    EXPECT_EQ(manager->GetAbilityLevel(T::WoodenWand), 4);
    offered = Types(manager->GetAvailableAbilities());
    // The wand leaves the offer because it is maxed, and the scepter enters because both of its
    // requirements are now met.
    EXPECT_EQ(offered, (std::vector<AbilityType>{T::Cooldown, T::AncientScepter}));

    // The behaviour has to be fetched before the evolution, since the manager no longer lists the
    // wand afterwards.
    auto* wand = dynamic_cast<FakeAbilityBehavior*>(manager->GetAcquiredAbility(T::WoodenWand));
    ASSERT_NE(wand, nullptr);
    // The reference is kept so that the test can tell later whether the object is gone without
    // touching a raw pointer to it.
    auto wandObject = wand->GetGameObject()->SelfRef();
    manager->SelectAbility(Data(T::AncientScepter));

    // SetUp sets the counter to 0, so 1 means that only the wand was cleared and Cooldown was left
    // running.
    EXPECT_EQ(FakeAbilityBehavior::clears, 1);
    EXPECT_FALSE(manager->IsAbilityAcquired(T::WoodenWand));
    EXPECT_TRUE(manager->IsAbilityAcquired(T::Cooldown));
    EXPECT_TRUE(manager->IsAbilityAcquired(T::AncientScepter));
    EXPECT_EQ(manager->GetAcquiredAbilityTypes(), (std::vector<AbilityType>{T::Cooldown, T::AncientScepter}));
    // -1 is the answer for an ability without a saved level, which sets it apart from level 0, the
    // first one held.
    EXPECT_EQ(manager->GetAbilityLevel(T::WoodenWand), -1);
    EXPECT_EQ(manager->GetAbilityLevel(T::AncientScepter), 0);
    EXPECT_EQ(manager->RemovedAbilities(), (std::vector<AbilityType>{T::WoodenWand}));
    // The wand must also leave the save data; otherwise a continued run would bring it back beside
    // the scepter.
    const auto saved = manager->Save()->GetSavedAbilities();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), T::WoodenWand), 0);
    // Clear asks for the object to be destroyed; a frame is run before checking so that this can
    // take effect.
    Frames(1);
    EXPECT_FALSE(wandObject);

    // Never offered again in this scene, even though it is no longer held.
    offered = Types(manager->GetAvailableAbilities());
    EXPECT_EQ(std::count(offered.begin(), offered.end(), T::WoodenWand), 0);
    // The scepter itself stays on offer for its later levels: the wand it took counts as met.
    EXPECT_EQ(offered, (std::vector<AbilityType>{T::Cooldown, T::AncientScepter}));
}

TEST_F(AbilityManagerTest, WhatAnEvolutionTookIsNeverOfferedAgainWhatItKeptStays)
{
    CreateManager(MakeDatabase({
        {.type = T::Fireball, .levels = 3},
        {.type = T::DamageReduction, .active = false},
        {.type = T::Meteor,
         .evolution = true,
         .requirements = {{T::Fireball, 2, true}, {T::DamageReduction, 0, false}}},
    }));
    // Level 2 is the last of the fireball's three levels and the one the meteor asks for.
    Hold(T::Fireball, 2);
    Hold(T::DamageReduction, 0);
    // Adding the evolution directly also takes away the fireball, so the removal does not depend
    // on the card being selected.
    Hold(T::Meteor, 0);
    // The fireball is unheld, not a weapon and a slot is free, yet it stays out.
    EXPECT_FALSE(manager->IsAbilityAcquired(T::Fireball));
    // Only the meteor counts as active: the fireball is gone and DamageReduction is passive.
    EXPECT_EQ(manager->GetActiveAbilitiesCount(), 1);
    // The meteor took the fireball itself, so it goes on to its later levels.
    EXPECT_EQ(Types(manager->GetAvailableAbilities()), (std::vector<AbilityType>{T::DamageReduction, T::Meteor}));
}

TEST_F(AbilityManagerTest, EvolutionPartnersAndTheCardWeightingLinks)
{
    CreateManager(MakeDatabase({
        {.type = T::Fireball, .requirements = {{T::DamageReduction, 0, false}}},
        {.type = T::DamageReduction, .active = false},
        {.type = T::Size, .active = false},
        {.type = T::Meteor,
         .evolution = true,
         .requirements = {{T::Fireball, 4, true}, {T::DamageReduction, 0, false}}},
        {.type = T::VoidStar, .evolution = true, .requirements = {{T::Size, 1, false}}},
    }));
    // HasEvolution writes the partner into this variable, so its value is checked after each call.
    AbilityType other{};
    // The two requirements of the meteor name each other as partners, so the lookup works from
    // either side.
    EXPECT_TRUE(manager->HasEvolution(T::Fireball, other));
    EXPECT_EQ(other, T::DamageReduction);
    EXPECT_TRUE(manager->HasEvolution(T::DamageReduction, other));
    EXPECT_EQ(other, T::Fireball);
    // An evolution with a single requirement names no partner.
    EXPECT_FALSE(manager->HasEvolution(T::Size, other));
    // Without a partner the variable receives the type that was asked about, not the fireball left
    // over from the call before.
    EXPECT_EQ(other, T::Size);

    EXPECT_FALSE(manager->IsRequiredForAcquiredEvolution(T::DamageReduction));
    // The fireball is no evolution, yet holding it is enough: its own requirements name
    // DamageReduction. Size is named only by the void star, which is not held, and so stays false.
    Hold(T::Fireball);
    EXPECT_TRUE(manager->IsRequiredForAcquiredEvolution(T::DamageReduction));
    EXPECT_FALSE(manager->IsRequiredForAcquiredEvolution(T::Size));
}

TEST_F(AbilityManagerTest, PickingACardLevelsUpOrAdds)
{
    CreateManager(MakeDatabase(
        {{.type = T::Fireball, .levels = 4}, {.type = T::HealEndgame, .active = false, .levels = 1, .endgame = true}}));
    // The first pick adds the fireball at level 0. The five picks in the loop then raise it.
    manager->SelectAbility(Data(T::Fireball));
    auto* fireball = dynamic_cast<FakeAbilityBehavior*>(manager->GetAcquiredAbility(T::Fireball));
    ASSERT_NE(fireball, nullptr);
    EXPECT_EQ(fireball->level, 0);
    for (int i = 0; i < 5; ++i) {
        manager->SelectAbility(Data(T::Fireball));
    }
    // The last level stays the last.
    EXPECT_EQ(fireball->upgrades, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(manager->GetAbilityLevel(T::Fireball), 3);

    // The first pick acquires the reward and the other two repeat its only level, so two upgrades
    // to level 0 are recorded while the level stays 0.
    manager->SelectAbility(Data(T::HealEndgame));
    manager->SelectAbility(Data(T::HealEndgame));
    manager->SelectAbility(Data(T::HealEndgame));
    auto* heal = dynamic_cast<FakeAbilityBehavior*>(manager->GetAcquiredAbility(T::HealEndgame));
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->upgrades, (std::vector<int>{0, 0}));
    EXPECT_EQ(manager->GetAbilityLevel(T::HealEndgame), 0);
}

TEST_F(AbilityManagerTest, AbilitiesWithoutABehaviourAreNeverAddedOrShownAsWeapons)
{
    CreateManager(MakeDatabase({{.type = T::WoodenWand, .weapon = true},
                                {.type = T::SteelSword, .weapon = true, .implemented = false},
                                {.type = T::Fireball, .implemented = false}}));
    // The template behind this name was never registered, so the add must leave no trace: nothing
    // held and no saved level.
    Hold(T::Fireball);
    EXPECT_FALSE(manager->IsAbilityAcquired(T::Fireball));
    EXPECT_EQ(manager->GetAbilityLevel(T::Fireball), -1);
    manager->ShowWeaponSelectScreen();
    ASSERT_EQ(windows.panels.size(), 1u);
    // The steel sword is a weapon but has no behaviour to create, so the weapon choice must leave
    // it out.
    EXPECT_EQ(Types(windows.panels[0].abilities), (std::vector<AbilityType>{T::WoodenWand}));
    EXPECT_FALSE(windows.panels[0].isLevelUp);
}

// ---- Chests ---------------------------------------------------------------

class ChestTest : public AbilityManagerTest {
protected:
    // Opens one chest with the given odds, where 1 makes a size certain if enough levels are left
    // and 0 rules it out. The returned reference points into windows.chests and is good only until
    // the next call clears the list.
    const RecordingWindows::Chest& OpenChest(float tier5, float tier3)
    {
        manager->chestChanceTier5 = tier5;
        manager->chestChanceTier3 = tier3;
        windows.chests.clear();
        manager->ShowChest();
        EXPECT_EQ(windows.chests.size(), 1u);
        return windows.chests.back();
    }
};

TEST_F(ChestTest, TheLevelsLeftDecideHowBigAChestCanBe)
{
    // Tiers 0, 1 and 2 stand for chests with one, three and five grants.
    struct Case {
        int levelsLeft;
        float tier5;
        float tier3;
        int tier;
        std::size_t grants;
    };
    // The bigger size is tried first. With four levels left the certain five is out of reach, so
    // the odds for three decide: 1 gives three grants and 0 gives one. Three levels left are just
    // enough for three grants.
    const std::vector<Case> cases{
        {4, 1.0f, 1.0f, 1, 3}, // four levels left never make five
        {4, 1.0f, 0.0f, 0, 1}, {2, 1.0f, 1.0f, 0, 1}, // two left: always one
        {5, 1.0f, 0.0f, 2, 5}, {5, 0.0f, 1.0f, 1, 3}, {5, 0.0f, 0.0f, 0, 1}, {3, 0.0f, 1.0f, 1, 3},
    };
    for (const Case& test : cases) {
        // The framework calls SetUp once per test, so each case rebuilds the world by hand. The
        // fixture's own members are not rebuilt.
        TestSupport::ResetGameStatics();
        SetUp();
        // One held passive with test.levelsLeft levels still to gain.
        CreateManager(MakeDatabase({{.type = T::Damage, .active = false, .levels = test.levelsLeft + 1}}));
        Hold(T::Damage, 0);
        const auto& chest = OpenChest(test.tier5, test.tier3);
        EXPECT_EQ(chest.tier, test.tier) << test.levelsLeft;
        EXPECT_EQ(chest.selected.size(), test.grants) << test.levelsLeft;
        // Starting from level 0, each grant adds one level, so the final level equals the number
        // of grants.
        EXPECT_EQ(manager->GetAbilityLevel(T::Damage), static_cast<int>(test.grants));
        // Opening a chest must stop game time; SetUp puts the scale back to 1 for the next case.
        EXPECT_EQ(Engine::Time::Clock::TimeScale(), 0.0f);
    }
}

TEST_F(ChestTest, AnAbilityDrawnTwiceIsAcquiredThenRaised)
{
    // Acquiring counts as a gain too, so an unheld ability with five levels is enough for a chest
    // of five.
    CreateManager(MakeDatabase({{.type = T::Fireball, .levels = 5}}));
    const auto& chest = OpenChest(1.0f, 1.0f);
    EXPECT_EQ(chest.tier, 2);
    EXPECT_EQ(Types(chest.selected), std::vector<AbilityType>(5, T::Fireball));
    // The available list names the ability once, although it was drawn five times.
    EXPECT_EQ(Types(chest.available), (std::vector<AbilityType>{T::Fireball}));
    auto* fireball = dynamic_cast<FakeAbilityBehavior*>(manager->GetAcquiredAbility(T::Fireball));
    ASSERT_NE(fireball, nullptr);
    // Four upgrades for five grants: the first grant acquires the fireball at level 0 and raises
    // no upgrade event.
    EXPECT_EQ(fireball->upgrades, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(manager->GetAbilityLevel(T::Fireball), 4);
    EXPECT_FALSE(manager->HasAvailableAbilities());
}

TEST_F(ChestTest, TakingTheLastActiveSlotShutsOutEveryOtherNewActive)
{
    // Which newcomer comes first depends on the random draws, so the rule is checked over many
    // seeds.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        TestSupport::ResetGameStatics();
        SetUp();
        Engine::Core::Random::InitState(seed);
        auto database = MakeDatabase({{.type = T::Fireball},
                                      {.type = T::Boomerang, .levels = 2},
                                      {.type = T::IceShard, .levels = 2},
                                      {.type = T::MagicRune, .levels = 2}});
        // The held fireball takes one of the two slots, so there is room for just one newcomer.
        database->activeAbilitiesCapacity = 2;
        CreateManager(database);
        Hold(T::Fireball, 0);
        const auto& chest = OpenChest(1.0f, 1.0f);
        // A set counts a newcomer once even when it is drawn again for its second level.
        std::set<AbilityType> newcomers;
        for (AbilityData* a : chest.selected) {
            if (a->Type() != T::Fireball) {
                newcomers.insert(a->Type());
            }
        }
        EXPECT_LE(newcomers.size(), 1u) << "seed " << seed;
        EXPECT_LE(manager->GetActiveAbilitiesCount(), 2);
    }
}

TEST_F(ChestTest, AFiveChestThatRunsOutStepsDown)
{
    // One active slot left; A can gain four levels, B one: five in all. The
    // first newcomer drawn shuts the other out, so the chest runs dry early.
    bool sawThree = false;
    bool sawOne = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        TestSupport::ResetGameStatics();
        SetUp();
        Engine::Core::Random::InitState(seed);
        // The fireball has one level and is already maxed, so it only fills a slot and cannot be
        // drawn.
        auto database = MakeDatabase({{.type = T::Fireball, .levels = 1},
                                      {.type = T::Boomerang, .levels = 4},
                                      {.type = T::IceShard, .levels = 1}});
        database->activeAbilitiesCapacity = 2;
        CreateManager(database);
        Hold(T::Fireball, 0);
        const auto& chest = OpenChest(1.0f, 1.0f);
        // The first draw settles the rest, because it takes the last slot.
        if (chest.selected.front()->Type() == T::Boomerang) {
            // Four boomerang draws: shown as a three-chest with the first three.
            EXPECT_EQ(chest.tier, 1);
            EXPECT_EQ(Types(chest.selected), std::vector<AbilityType>(3, T::Boomerang));
            // Acquired at 0 and raised twice gives level 2. The fourth draw is dropped along with
            // the bigger chest and must not be granted.
            EXPECT_EQ(manager->GetAbilityLevel(T::Boomerang), 2);
            EXPECT_FALSE(manager->IsAbilityAcquired(T::IceShard));
            sawThree = true;
        } else {
            // The ice shard has a single level, so after this one draw nothing is left and the
            // chest shrinks to one card.
            EXPECT_EQ(chest.tier, 0);
            EXPECT_EQ(Types(chest.selected), (std::vector<AbilityType>{T::IceShard}));
            EXPECT_FALSE(manager->IsAbilityAcquired(T::Boomerang));
            sawOne = true;
        }
    }
    EXPECT_TRUE(sawThree);
    EXPECT_TRUE(sawOne);
}

TEST_F(ChestTest, HeldEndgameRewardsRepeatTheirLevel)
{
    // With the fireball maxed, the reward is the only thing left to draw, and the chest stays at
    // one grant despite certain odds for more.
    CreateManager(MakeDatabase(
        {{.type = T::Fireball, .levels = 1}, {.type = T::HealEndgame, .active = false, .levels = 1, .endgame = true}}));
    Hold(T::Fireball);
    Hold(T::HealEndgame);
    const auto& chest = OpenChest(1.0f, 1.0f);
    EXPECT_EQ(chest.tier, 0);
    EXPECT_EQ(Types(chest.selected), (std::vector<AbilityType>{T::HealEndgame}));
    auto* heal = dynamic_cast<FakeAbilityBehavior*>(manager->GetAcquiredAbility(T::HealEndgame));
    ASSERT_NE(heal, nullptr);
    // The held reward is raised to the level it already has, so its effect can fire again through
    // the upgrade event.
    EXPECT_EQ(heal->upgrades, (std::vector<int>{0}));
}

// ---- Start of a run ---------------------------------------------------------

std::shared_ptr<AbilitiesDatabase> RunDatabase()
{
    // The scepter is both a weapon and an evolution, so it also checks that evolutions stay out of
    // the weapon choice at the start.
    return MakeDatabase(
        {{.type = T::WoodenWand, .weapon = true},
         {.type = T::SteelSword, .weapon = true},
         {.type = T::Fireball},
         {.type = T::Damage, .active = false},
         {.type = T::AncientScepter, .evolution = true, .weapon = true, .requirements = {{T::WoodenWand, 4, true}}}});
}

TEST_F(AbilityManagerTest, AContinuedRunRestoresTheSavedAbilitiesAtTheirLevels)
{
    // The record must be filled before the manager exists. The numbers are the stored values of
    // the types expected below: 6 is Fireball, 102 is Damage and 1000 is WoodenWand.
    AbilitiesRecord().FromJson(nlohmann::json::parse(
        R"({"savedAbilities":[{"abilityType":6,"level":2},{"abilityType":102,"level":4},
                               {"abilityType":1000,"level":1}]})"));
    StageRecord().SetResetStageData(false);
    CreateManager(RunDatabase());
    manager->Init(nullptr, Character(false));
    // One second is well past the moment at which a new run would show its weapon choice, so an
    // empty panel list means something.
    RunFor(1.0);

    EXPECT_EQ(manager->GetAcquiredAbilityTypes().size(), 3u);
    // Both the behaviour's level and the manager's saved level are checked, since the two are kept
    // in different places.
    for (auto [type, level] : {std::pair{T::Fireball, 2}, {T::Damage, 4}, {T::WoodenWand, 1}}) {
        auto* held = dynamic_cast<FakeAbilityBehavior*>(manager->GetAcquiredAbility(type));
        ASSERT_NE(held, nullptr) << static_cast<int>(type);
        EXPECT_EQ(held->level, level);
        EXPECT_EQ(manager->GetAbilityLevel(type), level);
    }
    EXPECT_TRUE(windows.panels.empty()) << "no weapon choice in a continued run";
}

TEST_F(AbilityManagerTest, ANewRunForgetsTheLastRunAndOffersTheWeaponsAfterAMoment)
{
    AbilitiesRecord().FromJson(nlohmann::json::parse(R"({"savedAbilities":[{"abilityType":6,"level":2}]})"));
    StageRecord().SetResetStageData(true);
    CreateManager(RunDatabase());
    // The old entry is already gone before Init is called, so the reset belongs to the setup of
    // the manager.
    EXPECT_EQ(manager->GetAbilityLevel(T::Fireball), -1);
    manager->Init(nullptr, Character(false));
    EXPECT_FALSE(manager->IsAbilityAcquired(T::Fireball));

    // Brackets the delay: nothing after 0.25 seconds, the window after roughly 0.35.
    RunFor(0.25);
    EXPECT_TRUE(windows.panels.empty());
    RunFor(0.1);
    ASSERT_EQ(windows.panels.size(), 1u);
    EXPECT_FALSE(windows.panels[0].isLevelUp);
    auto weapons = Types(windows.panels[0].abilities);
    // Sorted so that the check does not depend on the order in which the panel lists the weapons.
    std::sort(weapons.begin(), weapons.end());
    EXPECT_EQ(weapons, (std::vector<AbilityType>{T::WoodenWand, T::SteelSword}));
}

TEST_F(AbilityManagerTest, TheWeaponChoiceWaitsForGameTime)
{
    CreateManager(RunDatabase());
    manager->Init(nullptr, Character(false));
    // Sixty frames would cover a full second at normal speed, far more than the delay. Frames is
    // used because RunFor waits for game time, which stands still here.
    Engine::Time::Clock::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_TRUE(windows.panels.empty());
    Engine::Time::Clock::SetTimeScale(1.0f);
    RunFor(0.35);
    EXPECT_EQ(windows.panels.size(), 1u);
}

TEST_F(AbilityManagerTest, ACharacterWithAStartingAbilityStartsWithIt)
{
    CreateManager(RunDatabase());
    manager->Init(nullptr, Character(true, T::SteelSword));
    // Half a second outlasts the delay of the weapon choice, so the empty panel list shows that
    // the starting ability replaced it.
    RunFor(0.5);
    EXPECT_EQ(manager->GetAcquiredAbilityTypes(), (std::vector<AbilityType>{T::SteelSword}));
    EXPECT_EQ(manager->GetAbilityLevel(T::SteelSword), 0);
    EXPECT_TRUE(windows.panels.empty());
}

TEST_F(AbilityManagerTest, APresetGivesExactlyItsAbilities)
{
    // Sets up two rivals to the preset: a saved Damage in a run marked as continued, and below a
    // character with a starting wand. Neither may add to the held abilities.
    AbilitiesRecord().FromJson(nlohmann::json::parse(R"({"savedAbilities":[{"abilityType":102,"level":3}]})"));
    StageRecord().SetResetStageData(false);
    CreateManager(RunDatabase());
    const PresetData preset(0.0f, 5, {{T::Fireball, 3}, {T::SteelSword, 1}});
    manager->Init(&preset, Character(true, T::WoodenWand));
    RunFor(0.5);
    EXPECT_EQ(manager->GetAcquiredAbilityTypes(), (std::vector<AbilityType>{T::Fireball, T::SteelSword}));
    EXPECT_EQ(manager->GetAbilityLevel(T::Fireball), 3);
    // The record is not read; its entry stays until overwritten.
    EXPECT_EQ(manager->GetAbilityLevel(T::Damage), 3);
    EXPECT_FALSE(manager->IsAbilityAcquired(T::Damage));
}

TEST_F(AbilityManagerTest, LevelUpsArriveThroughTheExperienceEvent)
{
    Engine::Core::Event<int>& levelChanged = experience->onXpLevelChanged;
    CreateManager(RunDatabase());
    // The starting wand keeps the weapon choice away, so the one panel counted below can only come
    // from the level-up.
    manager->Init(nullptr, Character(true, T::WoodenWand));
    levelChanged.Invoke(1);
    ASSERT_EQ(windows.panels.size(), 1u);
    EXPECT_TRUE(windows.panels[0].isLevelUp);
    // A destroyed manager no longer answers.
    Engine::Core::Destroy(manager->GetGameObject());
    // Lets the destruction finish before the event fires again. From here on the manager pointer
    // must not be used.
    Frames(1);
    levelChanged.Invoke(2);
    EXPECT_EQ(windows.panels.size(), 1u);
}

TEST_F(AbilityManagerTest, EveryHeldAbilityRunsUnderTheManager)
{
    CreateManager(RunDatabase());
    Hold(T::Fireball);
    IAbilityBehavior* held = manager->GetAcquiredAbility(T::Fireball);
    ASSERT_NE(held, nullptr);
    // The behaviour's object must hang below the manager, so the manager's transform has to reach
    // the template as the parent.
    EXPECT_EQ(held->AsComponent().GetTransform()->Parent(), manager->GetTransform());
}

} // namespace
