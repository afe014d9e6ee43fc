/*
 * Checks the save records on their own, without a database: what their operations change, which
 * events they raise and the exact JSON text they store. Most checks go through Encode and Decode,
 * which use the same ToJson and FromJson calls as stored data. Characters, upgrades and abilities
 * keep a working collection beside the stored array, so a change shows in the text only after
 * Flush, and the upgrade and ability tests call Init after decoding to fill that collection. The
 * expected texts fix member names and order, so a failing comparison means that the stored format
 * changed.
 */
#include "engine/serialization/JsonCodec.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/AudioSave.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/InputSave.h"
#include "game/save/StageSave.h"
#include "game/save/UpgradesSave.h"
#include "game/save/VibrationSave.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using Engine::Serialization::JsonCodec;
using Fernhollow::CharactersSave;
using Fernhollow::CurrencySave;
using Fernhollow::InputSave;
using Fernhollow::StageSave;
using Fernhollow::Abilities::AbilitiesSave;
using Fernhollow::Abilities::AbilityType;
using Fernhollow::Audio::AudioSave;
using Fernhollow::Input::InputType;
using Fernhollow::Upgrades::UpgradesSave;
using Fernhollow::Upgrades::UpgradeType;
using Fernhollow::Vibration::VibrationSave;

namespace {
// Does not flush. For records with a working collection the caller has to call Flush first to see
// recent changes in the text.
std::string Encode(const Fernhollow::Save::ISave& record) { return JsonCodec::Dump(record.ToJson()); }

// Reads the text into a freshly constructed record, so a member that FromJson does not set keeps
// its default. The parse result is dereferenced unchecked, so the text must be valid JSON, and
// Init is left to the caller.
template <class T>
T Decode(const std::string& text)
{
    T record;
    record.FromJson(*JsonCodec::Parse(text));
    return record;
}
} // namespace

TEST(CurrencySave, AmountOperationsAndTheirEvents)
{
    // One operation on a balance of start. The events are the expected payloads in order, and an
    // empty list means that nothing may be raised.
    struct Case {
        const char* name;
        int start;
        std::function<bool(CurrencySave&)> act; // returns the operation's result
        bool result;
        int amount;
        std::vector<int> events;
    };
    const std::vector<Case> cases{
        {"deposit",
         5,
         [](CurrencySave& c) {
             c.Deposit(3);
             return true;
         },
         true,
         8,
         {8}},
        {"deposit of zero still raises",
         5,
         [](CurrencySave& c) {
             c.Deposit(0);
             return true;
         },
         true,
         5,
         {5}},
        {"withdraw",
         5,
         [](CurrencySave& c) {
             c.Withdraw(2);
             return true;
         },
         true,
         3,
         {3}},
        {"withdraw of more stops at zero",
         5,
         [](CurrencySave& c) {
             // 5 - 9 would be -4; the amount stops at 0 and the event reports that new amount, not
             // the sum taken.
             c.Withdraw(9);
             return true;
         },
         true,
         0,
         {0}},
        {"try withdraw of exactly the amount", 5, [](CurrencySave& c) { return c.TryWithdraw(5); }, true, 0, {0}},
        {"try withdraw of one more fails silently", 5, [](CurrencySave& c) { return c.TryWithdraw(6); }, false, 5, {}},
    };
    for (const Case& c : cases) {
        CurrencySave currency;
        // The opening deposit comes before the subscription, so its own event does not end up in
        // the list.
        currency.Deposit(c.start);
        std::vector<int> events;
        currency.onGoldAmountChanged.Subscribe([&events](int amount) { events.push_back(amount); });
        EXPECT_EQ(c.act(currency), c.result) << c.name;
        EXPECT_EQ(currency.Amount(), c.amount) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
    }
    CurrencySave rich;
    rich.Deposit(10);
    // The limit is inclusive: with 10 in hand a price of 10 passes and 11 does not.
    EXPECT_TRUE(rich.CanAfford(10));
    EXPECT_FALSE(rich.CanAfford(11));
}

TEST(CurrencySave, EncodesAsTheStoredText)
{
    EXPECT_EQ(Encode(CurrencySave{}), R"({"amount":0})");
    // Members the record does not know are ignored, whatever their kind.
    EXPECT_EQ(Decode<CurrencySave>(R"({"amount":1234,"unknown":[1,2]})").Amount(), 1234);
    // A value of the wrong kind keeps the default.
    EXPECT_EQ(Decode<CurrencySave>(R"({"amount":"lots"})").Amount(), 0);
}

TEST(CharactersSave, AFreshRecordOwnsCharacterZero)
{
    CharactersSave characters;
    EXPECT_TRUE(characters.HasCharacterBeenBought(0));
    EXPECT_FALSE(characters.HasCharacterBeenBought(1));
    EXPECT_EQ(characters.SelectedCharacterId(), 0);
    characters.Flush();
    EXPECT_EQ(Encode(characters), R"({"boughtCharacterIds":[0],"selectedCharacterId":0})");
}

TEST(CharactersSave, BuyingAndSelectingReachTheStoredText)
{
    auto characters = Decode<CharactersSave>(R"({"boughtCharacterIds":[0,2],"selectedCharacterId":2})");
    // Ownership can be asked for straight after decoding; this record needs no Init, unlike the
    // upgrades and abilities below.
    EXPECT_TRUE(characters.HasCharacterBeenBought(2));
    int selectedEvents = 0;
    characters.onSelectedCharacterChanged.Subscribe([&selectedEvents] { ++selectedEvents; });
    characters.AddBoughtCharacter(3);
    characters.AddBoughtCharacter(3); // no duplicate check
    characters.SetSelectedCharacterId(3);
    // Buying raises nothing, so the three calls above give a single event.
    EXPECT_EQ(selectedEvents, 1);
    // The working list reaches the stored array only at a flush.
    EXPECT_EQ(Encode(characters), R"({"boughtCharacterIds":[0,2],"selectedCharacterId":3})");
    // The selected id was already in the text before this call; only the list of bought characters
    // waits for the flush.
    characters.Flush();
    EXPECT_EQ(Encode(characters), R"({"boughtCharacterIds":[0,2,3,3],"selectedCharacterId":3})");
}

TEST(UpgradesSave, StoredEntriesLoadWithTheHigherLevelOfADuplicate)
{
    // Both orders are tried because a loader that keeps the first or the last entry would pass one
    // of them by luck.
    for (const char* text : {R"({"savedUpgrades":[{"upgradeType":1,"level":4},{"upgradeType":1,"level":2}]})",
                             R"({"savedUpgrades":[{"upgradeType":1,"level":2},{"upgradeType":1,"level":4}]})"}) {
        auto upgrades = Decode<UpgradesSave>(text);
        // Turns the stored entries into the map that the level queries read.
        upgrades.Init();
        EXPECT_EQ(upgrades.GetUpgradeLevel(UpgradeType::Health), 4) << text;
        // A type without an entry gives -1 because 0 is a real level that can be stored.
        EXPECT_EQ(upgrades.GetUpgradeLevel(UpgradeType::Revive), -1) << text;
    }
}

TEST(UpgradesSave, FlushStoresTheMapAndClearStoresAnEmptyArray)
{
    UpgradesSave upgrades;
    upgrades.Init();
    upgrades.SetUpgradeLevel(UpgradeType::Damage, 2);
    upgrades.Flush();
    EXPECT_EQ(Encode(upgrades), R"({"savedUpgrades":[{"upgradeType":3,"level":2}]})");
    // Level 0 is kept as an entry of its own, while the removed type vanishes from the array.
    upgrades.SetUpgradeLevel(UpgradeType::Armor, 0);
    upgrades.RemoveUpgrade(UpgradeType::Damage);
    upgrades.Flush();
    EXPECT_EQ(Encode(upgrades), R"({"savedUpgrades":[{"upgradeType":0,"level":0}]})");
    upgrades.Clear();
    // Clear acts on the map at once; the stored array is emptied by the next flush.
    EXPECT_EQ(upgrades.GetUpgradeLevel(UpgradeType::Armor), -1);
    upgrades.Flush();
    EXPECT_EQ(Encode(upgrades), R"({"savedUpgrades":[]})");
}

TEST(AbilitiesSave, LevelsOfTypesNeverSetAreMinusOne)
{
    // Type 1000 stands before type 6 here, and type 6 appears twice with levels 3 and 1, so both
    // the ordering and the duplicate rule are exercised.
    auto abilities = Decode<AbilitiesSave>(
        R"({"savedAbilities":[{"abilityType":1000,"level":0},{"abilityType":6,"level":3},{"abilityType":6,"level":1}]})");
    abilities.Init();
    EXPECT_EQ(abilities.GetAbilityLevel(AbilityType::WoodenWand), 0);
    EXPECT_EQ(abilities.GetAbilityLevel(AbilityType::Fireball), 3);
    EXPECT_EQ(abilities.GetAbilityLevel(AbilityType::Meteor), -1);
    // The types come back by ascending number (6, then 1000), not in the order they were stored.
    EXPECT_EQ(abilities.GetSavedAbilities(),
              (std::vector<AbilityType>{AbilityType::Fireball, AbilityType::WoodenWand}));
    abilities.SetAbilityLevel(AbilityType::Meteor, 0);
    abilities.RemoveAbility(AbilityType::WoodenWand);
    abilities.Flush();
    EXPECT_EQ(Encode(abilities), R"({"savedAbilities":[{"abilityType":6,"level":3},{"abilityType":206,"level":0}]})");
    abilities.Clear();
    // After Init an empty map is a real result and overwrites the array, in contrast to the flush
    // before Init in the next test.
    abilities.Flush();
    EXPECT_EQ(Encode(abilities), R"({"savedAbilities":[]})");
}

TEST(AbilitiesSave, AFlushBeforeInitKeepsTheStoredEntries)
{
    // A record fetched but not yet prepared by its owner must not wipe what was stored.
    auto abilities = Decode<AbilitiesSave>(R"({"savedAbilities":[{"abilityType":2,"level":1}]})");
    // No level has been loaded into the map yet, which looks the same as a cleared one, so the
    // record has to tell the two states apart.
    abilities.Flush();
    EXPECT_EQ(Encode(abilities), R"({"savedAbilities":[{"abilityType":2,"level":1}]})");
}

TEST(StageSave, MembersRoundTripInOrderAndSelectingRaisesTheEvent)
{
    StageSave stage;
    // An optional separates no event from an event carrying stage 0.
    std::optional<int> changed;
    stage.onSelectedStageChanged.Subscribe([&changed](int id) { changed = id; });
    stage.SetSelectedStageId(2);
    EXPECT_EQ(changed, 2);
    stage.SetMaxReachedStageId(3);
    stage.SetIsPlaying(true);
    stage.SetTime(61.25f);
    stage.SetResetStageData(true);
    stage.SetXPLEVEL(7);
    // 0.1 has no exact float value. The text has to be the short 0.1 and not the digits of the
    // float widened to double, and reading it back must give the same float.
    stage.SetXP(0.1f);
    stage.SetEnemiesKilled(321);
    stage.loadedBefore = true;
    const std::string text = Encode(stage);
    // The stored names differ from the accessors in places: ResetStageData is written as
    // resetAbilities.
    EXPECT_EQ(text,
              R"({"maxReachedStageId":3,"selectedStageId":2,"isPlaying":true,"time":61.25,)"
              R"("resetAbilities":true,"xpLevel":7,"xp":0.1,"enemiesKilled":321,"loadedBefore":true})");
    const auto back = Decode<StageSave>(text);
    EXPECT_EQ(back.MaxReachedStageId(), 3);
    EXPECT_EQ(back.SelectedStageId(), 2);
    EXPECT_TRUE(back.IsPlaying());
    EXPECT_EQ(back.Time(), 61.25f);
    EXPECT_TRUE(back.ResetStageData());
    EXPECT_EQ(back.XPLEVEL(), 7);
    EXPECT_EQ(back.XP(), 0.1f);
    EXPECT_EQ(back.EnemiesKilled(), 321);
    EXPECT_TRUE(back.loadedBefore);
    // Stage 2 is selected and stage 3 is the highest reached, so it is neither the first nor the
    // last one open.
    EXPECT_FALSE(back.IsFirstStageSelected());
    EXPECT_FALSE(back.IsMaxReachedStageSelected());
    // Clears the 2 left by the first record; otherwise the check for silence below would see the
    // old value.
    changed.reset();
    StageSave quiet;
    quiet.onSelectedStageChanged.Subscribe([&changed](int id) { changed = id; });
    quiet.SetMaxReachedStageId(4);
    EXPECT_FALSE(changed); // unlocking raises nothing
    // In a fresh record the selected stage and the highest reached stage are the same first stage,
    // so both questions are true.
    EXPECT_TRUE(StageSave{}.IsFirstStageSelected());
    EXPECT_TRUE(StageSave{}.IsMaxReachedStageSelected());
}

TEST(SettingsRecords, DefaultsAndStoredTexts)
{
    // Whole floats are written with a fraction, as 1.0, yet a plain integer such as the 0 below is
    // accepted when reading.
    EXPECT_EQ(Encode(AudioSave{}), R"({"soundVolume":1.0,"musicVolume":1.0})");
    EXPECT_EQ(Encode(VibrationSave{}), R"({"isVibrationEnabled":true})");
    EXPECT_EQ(Encode(InputSave{}), R"({"activeInput":0})");

    const auto audio = Decode<AudioSave>(R"({"soundVolume":0.35,"musicVolume":0})");
    EXPECT_EQ(audio.SoundVolume(), 0.35f);
    EXPECT_EQ(audio.MusicVolume(), 0.0f);
    EXPECT_FALSE(Decode<VibrationSave>(R"({"isVibrationEnabled":false})").IsVibrationEnabled());
    // Enum values are stored as numbers, so renumbering InputType would change the meaning of
    // existing saves.
    EXPECT_EQ(Decode<InputSave>(R"({"activeInput":4})").ActiveInput(), InputType::Gamepad);
}
