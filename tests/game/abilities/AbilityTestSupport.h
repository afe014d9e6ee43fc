/*
 * Sets up a small controlled game world in which ability code runs frame by frame while tests read
 * back what it did. AbilityWorld resets the global state, registers an in-memory save service and
 * recording audio, and fills a stage registry; CreateManager then adds the manager together with
 * recording windows. Make and MakeDatabase turn short sketches into ability data whose template
 * creates a FakeAbilityBehavior, which logs upgrades and clears. Frames and RunFor move time
 * forward. Saved records have to be changed before CreateManager.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/IAbilityBehavior.h"
#include "game/abilities/IAbilityWindows.h"
#include "game/audio/IAudioManager.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/save/AbilitiesSave.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "game/save/StageSave.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"

#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace AbilityTesting {

using namespace Fernhollow::Abilities;

// Sixty frames of this length make about one second of game time at time scale 1.
inline constexpr float FRAME = 1.0f / 60.0f;

// Counts frames rather than time, so it also ends when the time scale is 0.
inline void Frames(int count, float delta = FRAME)
{
    for (int i = 0; i < count; ++i) {
        Engine::Core::FrameLoop::RunFrame(delta);
    }
}

// Runs frames until at least `seconds` of game time have passed.
inline void RunFor(double seconds)
{
    // The clock has to be running, since the loop ends only when game time reaches this point. The
    // 1e-9 below keeps a tiny rounding error in the summed frame times from costing an extra
    // frame.
    const double end = Engine::Time::Clock::Now() + seconds;
    while (Engine::Time::Clock::Now() + 1e-9 < end) {
        Engine::Core::FrameLoop::RunFrame(FRAME);
    }
}

using ServiceDoubles::MemorySaveManager;

// Records every sound played, with the game time it was played at.
class RecordingAudio : public Fernhollow::Audio::IAudioManager {
public:
    struct Played {
        int hash;
        double time;
    };
    std::vector<Played> played;

    int Count(int hash) const
    {
        int n = 0;
        for (const Played& p : played) {
            n += p.hash == hash ? 1 : 0;
        }
        return n;
    }
    // Gives the times in the order the sounds were played, so tests can check the gaps between
    // them.
    std::vector<double> Times(int hash) const
    {
        std::vector<double> times;
        for (const Played& p : played) {
            if (p.hash == hash) {
                times.push_back(p.time);
            }
        }
        return times;
    }

    const Fernhollow::Audio::AudioDatabase* GetAudioDatabase() const override { return nullptr; }
    float SoundVolume() const override { return 1.0f; }
    void SetSoundVolume(float) override {}
    float MusicVolume() const override { return 1.0f; }
    void SetMusicVolume(float) override {}
    Fernhollow::Audio::AudioSourceRef PlaySound(const std::shared_ptr<const Engine::Audio::AudioClip>&, float,
                                                float) override
    {
        return {};
    }
    // Only sounds asked for by hash are logged. The overloads for clips and clip data, and music,
    // leave nothing in played.
    Fernhollow::Audio::AudioSourceRef PlaySound(int hash, float, float) override
    {
        played.push_back({hash, Engine::Time::Clock::Now()});
        return {};
    }
    Fernhollow::Audio::AudioSourceRef PlaySound(const Fernhollow::Audio::AudioClipData&, float, float) override
    {
        return {};
    }
    Fernhollow::Audio::AudioSourceRef PlayMusic(const Fernhollow::Audio::AudioClipData&) override { return {}; }
    Fernhollow::Audio::AudioSourceRef PlayMusic(int) override { return {}; }
    Fernhollow::Audio::AudioSourceRef PlayMusic(Fernhollow::Audio::SoundContainer&, float, float) override
    {
        return {};
    }
};

// Keeps what the manager asked the windows to show.
class RecordingWindows : public IAbilityWindows {
public:
    // The flag tells a level-up offer from the weapon choice, which arrives through the same call
    // with false.
    struct Panel {
        std::vector<AbilityData*> abilities;
        bool isLevelUp;
    };
    // The selected list can name the same ability several times, once per grant, while available
    // is the pool it was drawn from.
    struct Chest {
        int tier;
        std::vector<AbilityData*> available;
        std::vector<AbilityData*> selected;
    };
    std::vector<Panel> panels;
    std::vector<Chest> chests;

    void ShowAbilitiesPanel(const std::vector<AbilityData*>& abilities, bool isLevelUp) override
    {
        // The list is copied, so a recorded panel does not change with later offers. The entries
        // are still raw pointers and need the database to stay alive.
        panels.push_back({abilities, isLevelUp});
    }
    void ShowChestWindow(int tierId, const std::vector<AbilityData*>& abilities,
                         const std::vector<AbilityData*>& selectedAbilities) override
    {
        chests.push_back({tierId, abilities, selectedAbilities});
    }
};

// One number per level, so tests can make abilities of any type.
struct TestLevel : AbilityLevel {
    float value = 0.0f;
    // Hands the visitor the field's name and a reference to it, so the visitor can read or write
    // the value.
    template <class V>
    void VisitFields(V&& visit)
    {
        visit("value", value);
    }
};

class TestAbilityData : public GenericAbilityData<TestLevel> {
public:
    explicit TestAbilityData(AbilityType type, bool weapon = false) : GenericAbilityData(type, weapon) {}
};

// Make and RegisterFakeTemplate must use the same name, or the sketched abilities would count as
// not implemented.
inline constexpr const char* FAKE_TEMPLATE = "Test Fake Ability";

// A stand-in ability: follows its data's upgrades and counts what happens to it.
class FakeAbilityBehavior : public Engine::Core::Component, public IAbilityBehavior {
public:
    // Static because a cleared behaviour is destroyed and could not be asked afterwards. It is
    // shared by all instances, so SetUp sets it back to 0.
    static inline int clears = 0;
    // Shared ownership keeps the event alive until the behaviour has unsubscribed, even if the
    // database goes first.
    std::shared_ptr<AbilityData> data;
    int level = -1;
    // Holds the level of every upgrade event in order, repeats included. The level given to Init
    // is not part of it.
    std::vector<int> upgrades;
    Engine::Core::EventToken token = 0;

    AbilityType GetAbilityType() const override { return data->Type(); }
    AbilityData* GetAbilityData() const override { return data.get(); }
    int GetLevelId() const override { return level; }
    Engine::Core::Component& AsComponent() override { return *this; }
    void Init(AbilityData& d, int l) override
    {
        // shared_from_this works only on data already owned by a shared pointer, as the data from
        // Make is.
        data = d.shared_from_this();
        level = l;
        // The callback captures this, so the subscription must end before the component does.
        token = data->onAbilityUpgraded.Subscribe([this](int id) {
            level = id;
            upgrades.push_back(id);
        });
    }
    void Clear() override
    {
        ++clears;
        // Unsubscribing comes first, so an upgrade raised before the object is gone no longer
        // reaches it.
        data->onAbilityUpgraded.Unsubscribe(token);
        Engine::Core::Destroy(GetGameObject());
    }

protected:
    void OnDestroy() override
    {
        // Covers objects destroyed without Clear, such as at the end of a test. The data is null
        // if Init never ran, and then there is nothing to unsubscribe.
        if (data) {
            data->onAbilityUpgraded.Unsubscribe(token);
        }
    }
};

inline void RegisterFakeTemplate()
{
    Engine::Core::Templates::Register(FAKE_TEMPLATE, [](Engine::Core::Transform* parent) {
        auto* object = Engine::Core::GameObject::Create("Fake Ability");
        // The parent may be null, in which case the object stays at the top level.
        if (parent != nullptr) {
            object->GetTransform()->SetParent(parent, false);
        }
        object->AddComponent<FakeAbilityBehavior>();
        return object;
    });
}

// Meant for designated initialisers, which must name the fields in the order declared here. What a
// test leaves out makes a plain active ability with five levels.
struct Sketch {
    AbilityType type;
    bool active = true;
    // The number of levels, not the last level: 5 means levels 0 to 4.
    int levels = 5;
    bool evolution = false;
    bool endgame = false;
    bool weapon = false;
    std::vector<EvolutionRequirement> requirements = {};
    // False: named after a template nobody registered (a family still to come).
    bool implemented = true;
};

inline std::shared_ptr<AbilityData> Make(const Sketch& sketch)
{
    // The weapon flag goes through the constructor, while the other properties are set as fields
    // afterwards.
    auto data = std::make_shared<TestAbilityData>(sketch.type, sketch.weapon);
    data->title = "test";
    data->isActiveAbility = sketch.active;
    data->isEvolution = sketch.evolution;
    data->isEndgameAbility = sketch.endgame;
    data->evolutionRequirements = sketch.requirements;
    data->abilityTemplate =
        Fernhollow::Pool::ObjectTemplate(sketch.implemented ? FAKE_TEMPLATE : "Test Missing Ability");
    for (int i = 0; i < sketch.levels; ++i) {
        TestLevel level;
        // The value equals the level's index, so the levels can be told apart.
        level.value = static_cast<float>(i);
        data->levels.push_back(level);
    }
    return data;
}

inline std::shared_ptr<AbilitiesDatabase> MakeDatabase(const std::vector<Sketch>& sketches)
{
    auto database = std::make_shared<AbilitiesDatabase>();
    for (const Sketch& sketch : sketches) {
        // Keeps the order of the sketches, which the tests rely on when they compare lists of
        // offered abilities.
        database->abilities.push_back(Make(sketch));
    }
    return database;
}

// Keeps order and repeats, so that lists can be compared by type, including chests that grant one
// ability several times.
inline std::vector<AbilityType> Types(const std::vector<AbilityData*>& list)
{
    std::vector<AbilityType> types;
    for (const AbilityData* d : list) {
        types.push_back(d->Type());
    }
    return types;
}

// A spawner whose closest enemy stands where the test puts it (none until then).
class TargetSpawner : public Fernhollow::Enemy::EnemiesSpawner {
public:
    void PutEnemyAt(Engine::Core::Vector2 position)
    {
        // The enemy is created on first use and only moved afterwards, so pointers handed out
        // earlier stay the same.
        if (!target) {
            target = Engine::Core::GameObject::Create("Target Enemy")->AddComponent<Fernhollow::Enemy::EnemyBehavior>();
        }
        target->GetTransform()->SetPosition({position.x, position.y, 0.0f});
    }
    // Ignores the position asked about; the result is null until PutEnemyAt has been called.
    Fernhollow::Enemy::EnemyBehavior* GetClosestEnemy(Engine::Core::Vector2) override { return target; }

private:
    Fernhollow::Enemy::EnemyBehavior* target = nullptr;
};

// A clean world with a save service, an easing service, a recording audio
// service and a stage registry holding an experience manager and a spawner
// that aims where the test says; the stage record says "new run" unless a
// test changes it before CreateManager.
class AbilityWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to come first, as everything registered below would otherwise be wiped
        // again.
        TestSupport::ResetGameStatics();
        Engine::Time::Clock::SetTimeScale(1.0f);
        // A fixed seed makes random choices repeatable; tests that need other sequences seed again
        // themselves.
        Engine::Core::Random::InitState(1234);
        FakeAbilityBehavior::clears = 0;
        // The services are registered by address and live in the fixture, so they must not outlast
        // it.
        Fernhollow::GameController::RegisterSaveManager(&saves);
        Fernhollow::GameController::RegisterAudioManager(&audio);
        TestSupport::RegisterUpgrades();
        Engine::Core::GameObject::Create("Easing")->AddComponent<Fernhollow::Easing::EasingManager>();
        RegisterFakeTemplate();
        StageRecord().SetResetStageData(true);
        registry = TestSupport::StageRegistry();
        TestSupport::RegisterField(*registry);
        experience =
            Engine::Core::GameObject::Create("Experience")->AddComponent<Fernhollow::Drops::ExperienceManager>();
        // The registry is filled with the same objects the fixture keeps, so a test can raise
        // events or move the enemy directly.
        registry->experienceManager = experience;
        spawner = Engine::Core::GameObject::Create("Spawner")->AddComponent<TargetSpawner>();
        registry->spawner = spawner;
    }

    void TearDown() override
    {
        // Drops the global state while the fixture's services still exist, since they are
        // destroyed after TearDown.
        TestSupport::ResetGameStatics();
        Engine::Time::Clock::SetTimeScale(1.0f);
    }

    // Returns the record itself, not a copy, so a change made here goes straight into the save
    // database.
    Fernhollow::StageSave& StageRecord() { return saves.database.GetSave<Fernhollow::StageSave>("Stage"); }
    AbilitiesSave& AbilitiesRecord() { return saves.database.GetSave<AbilitiesSave>("Abilities Save"); }

    // The database and windows are set only after the component is added, so tests use the manager
    // only once this returns. A second call replaces the stored pointer, as tests that rebuild the
    // world in a loop do.
    AbilityManager* CreateManager(std::shared_ptr<AbilitiesDatabase> database)
    {
        auto* object = Engine::Core::GameObject::Create("Ability Manager");
        manager = object->AddComponent<AbilityManager>();
        manager->abilitiesDatabase = std::move(database);
        manager->SetWindows(&windows);
        return manager;
    }

    // A player whose one character has 100 HP and 10 damage.
    Fernhollow::Gameplay::PlayerBehavior* CreatePlayer()
    {
        using namespace Fernhollow::Gameplay;
        std::vector<CharacterData> characters;
        characters.emplace_back("测试", 0, "", Fernhollow::Pool::ObjectTemplate(), false, AbilityType::WoodenWand,
                                100.0f, 10.0f, CharacterVisualData{});
        auto database = std::make_shared<CharactersDatabase>(std::move(characters));
        // The hold stays in scope until the function returns, so charactersDatabase is already set
        // when it ends.
        Engine::Core::World::AwakeHold hold;
        auto* object = Engine::Core::GameObject::Create("Player");
        auto* player = object->AddComponent<PlayerBehavior>();
        player->charactersDatabase = database;
        return player;
    }

    MemorySaveManager saves;
    // Raw pointers to objects living in the world; they go stale on a reset, and the next SetUp or
    // CreateManager replaces them.
    Fernhollow::StageController* registry = nullptr;
    Fernhollow::Drops::ExperienceManager* experience = nullptr;
    TargetSpawner* spawner = nullptr;
    RecordingAudio audio;
    RecordingWindows windows;
    AbilityManager* manager = nullptr;
};

} // namespace AbilityTesting
