/*
 * Builds the small stage in which the drop tests run and gives them the means to drive it. Before
 * each test the fixture resets the shared state, registers simple drop templates, creates the
 * player and the managers, and enters them in the stage controller. Tests then advance time with
 * Frames or Seconds and read the outcome from the managers or from the recording classes, which
 * replace sound, saving and the chest. The templates must be registered before DropManager::Init
 * fills its pools from them.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/abilities/AbilityManager.h"
#include "game/audio/IAudioManager.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/drops/BombDropBehavior.h"
#include "game/gameplay/drops/ChestDropBehavior.h"
#include "game/gameplay/drops/CoinDropBehavior.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/gameplay/drops/FoodDropBehavior.h"
#include "game/gameplay/drops/GemBehavior.h"
#include "game/gameplay/drops/MagnetDropBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "game/save/StageSave.h"
#include "support/GameStatics.h"

#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DropsTesting {

using namespace Engine::Core;
using namespace Fernhollow;
using namespace Fernhollow::Drops;

// A fixed step makes the timing the same on every machine. Seconds rounds up and adds one frame,
// so Seconds(0.5) runs 30 + 1 = 31 frames.
inline constexpr float FRAME = 1.0f / 60.0f;

inline void Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        FrameLoop::RunFrame(FRAME);
    }
}

// Enough frames for at least `seconds` of game time to pass.
inline void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / FRAME)) + 1); }

// Keeps the saves in a member, so they vanish with the fixture and each test starts with new ones.
class MemorySaveManager : public Save::ISaveManager {
public:
    Save::SaveDatabase database;
    // Does nothing, so no test writes a save file.
    void Save(bool) override {}

protected:
    Save::SaveDatabase* DatabaseForRequests() override { return &database; }
};

// Records the sounds asked for.
class RecordingAudio : public Audio::IAudioManager {
public:
    // Hashes in the order they were asked for, repeats included.
    std::vector<int> played;

    const Audio::AudioDatabase* GetAudioDatabase() const override { return nullptr; }
    float SoundVolume() const override { return 1.0f; }
    void SetSoundVolume(float) override {}
    float MusicVolume() const override { return 1.0f; }
    void SetMusicVolume(float) override {}
    Audio::AudioSourceRef PlaySound(const std::shared_ptr<const Engine::Audio::AudioClip>&, float, float) override
    {
        return {};
    }
    Audio::AudioSourceRef PlaySound(int hash, float, float) override
    {
        // Only this overload records. A sound asked for by clip or by clip data does not show up
        // in Count.
        played.push_back(hash);
        return {};
    }
    Audio::AudioSourceRef PlaySound(const Audio::AudioClipData&, float, float) override { return {}; }
    Audio::AudioSourceRef PlayMusic(const Audio::AudioClipData&) override { return {}; }
    Audio::AudioSourceRef PlayMusic(int) override { return {}; }
    Audio::AudioSourceRef PlayMusic(Audio::SoundContainer&, float, float) override { return {}; }

    int Count(int hash) const
    {
        int n = 0;
        for (int h : played) {
            n += h == hash ? 1 : 0;
        }
        return n;
    }
};

// The ability manager with its chest counted instead of drawn.
class ChestCountingAbilityManager : public Abilities::AbilityManager {
public:
    int chests = 0;
    // Does not call the base, so the count is the only effect a chest has here.
    void ShowChest() override { ++chests; }
};

// Calls a function from its own per-frame step: created after the drop
// manager, it runs after the manager scheduled the frame's magnet job.
class DuringFrame : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override
    {
        if (action) {
            // Taken out and cleared before the call, so the action runs once. The action may also
            // set a new one for the next frame, which clearing afterwards would wipe out. A
            // moved-from std::function is not certain to be empty, hence the explicit clear.
            auto once = std::move(action);
            action = {};
            once();
        }
    }
};

inline GameObject* Root(const std::string& name, Transform* parent)
{
    GameObject* o = GameObject::Create(name);
    if (parent != nullptr) {
        o->GetTransform()->SetParent(parent, false);
    }
    return o;
}

// Registers a factory for a drop with component T. Callers have to name T, because it cannot be
// deduced from a lambda passed as a std::function.
template <class T>
void RegisterDrop(const std::string& name, std::function<void(T&)> configure, std::string sound,
                  std::string particle = "")
{
    // Captures by copy: the factory runs long after this function and its parameters are gone.
    Templates::Register(name, [name, configure, sound, particle](Transform* parent) {
        GameObject* o = Root(name, parent);
        o->AddComponent<Engine::Render::SpriteRenderer>()->SetSize({0.4f, 0.4f});
        T* drop = o->AddComponent<T>();
        drop->pickUpSoundName = sound;
        drop->particleDisableDelay = 0.5f;
        // Without a particle name the template stays unset and the kind gets no effect pool, as
        // the test with coins expects.
        if (!particle.empty()) {
            drop->pickUpParticle = Pool::ObjectTemplate(particle);
        }
        // Runs last, so it can override the common values set above.
        configure(*drop);
        return o;
    });
}

inline constexpr float GEM_XP = 2.0f;

// Drops without art: a gem of 2 XP, a coin of 1, food of 30 HP, a bomb, a
// magnet and a chest; gems and coins follow the magnet.
inline std::shared_ptr<const DropDatabase> RegisterTestDrops()
{
    Templates::Register("Test Sparkle", [](Transform* parent) {
        GameObject* o = Root("Test Sparkle", parent);
        Engine::Particles::ParticleSystemSettings settings;
        // Plays once and only when told to. An effect that started on creation would already play
        // while it waits in its pool.
        settings.looping = false;
        settings.playOnAwake = false;
        o->AddComponent<Engine::Particles::ParticleSystem>(settings);
        return o;
    });
    RegisterDrop<GemBehavior>(
        "Test Gem", [](GemBehavior& g) { g.xp = GEM_XP; }, "Gem Pick Up", "Test Sparkle");
    RegisterDrop<GemBehavior>(
        "Test Big Gem", [](GemBehavior& g) { g.xp = 100.0f; }, "Gem Pick Up");
    RegisterDrop<CoinDropBehavior>(
        "Test Coin", [](CoinDropBehavior& c) { c.amount = 1; }, "Coin Pick Up");
    RegisterDrop<FoodDropBehavior>(
        "Test Food", [](FoodDropBehavior& f) { f.hp = 30.0f; }, "Food Pick Up");
    RegisterDrop<BombDropBehavior>(
        "Test Bomb", [](BombDropBehavior&) {}, "Bomb Pick Up");
    RegisterDrop<MagnetDropBehavior>(
        "Test Magnet", [](MagnetDropBehavior&) {}, "Magnet Pick Up");
    RegisterDrop<ChestDropBehavior>(
        "Test Chest", [](ChestDropBehavior&) {}, "Chest Pick Up");
    // The columns are the kind, its template, whether a magnet pulls it, and its cooldown in
    // seconds. Food alone has a cooldown, which the cooldown test relies on. MediumGem is left out
    // on purpose: a test expects it to have no pool.
    std::vector<DropData> gems = {
        {DropType::SmallGem, Pool::ObjectTemplate("Test Gem"), true, 0.0f},
        {DropType::LargeGem, Pool::ObjectTemplate("Test Big Gem"), true, 0.0f},
        {DropType::Coin, Pool::ObjectTemplate("Test Coin"), true, 0.0f},
        {DropType::Food, Pool::ObjectTemplate("Test Food"), false, 2.0f},
        {DropType::Bomb, Pool::ObjectTemplate("Test Bomb"), false, 0.0f},
        {DropType::Magnet, Pool::ObjectTemplate("Test Magnet"), false, 0.0f},
        {DropType::Chest, Pool::ObjectTemplate("Test Chest"), false, 0.0f},
    };
    return std::make_shared<const DropDatabase>(std::move(gems));
}

// Level n needs 10 × 2^n XP, up to level 4; later levels need 160.
inline std::shared_ptr<const ExperienceData> TestCurve()
{
    ExperienceData curve({{2.0f, 10.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}});
    // Has to come before the copy below, which is const and can no longer be changed.
    curve.ApplyAuthoringRule();
    return std::make_shared<const ExperienceData>(curve);
}

// A clean world with the easing service, a save store, recorded sounds, the
// game controller (for the run's gold), a bare player at the origin, the
// experience manager and the drop manager.
class DropsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also done in TearDown. Doing it here as well protects the test from whatever ran earlier
        // in the process.
        ResetAll();
        // A fixed seed makes whatever is drawn from Random repeat from run to run.
        Random::InitState(777u);
        // The controller is given plain pointers to members of the fixture, which outlive the
        // reset in TearDown.
        GameController::RegisterSaveManager(&saves);
        GameController::RegisterAudioManager(&audio);
        TestSupport::RegisterUpgrades();
        // Must follow ResetAll, which clears all templates.
        database = RegisterTestDrops();
        GameObject::Create("Easing")->AddComponent<Easing::EasingManager>();
        player = GameObject::Create("Player")->AddComponent<Gameplay::PlayerBehavior>();
        stageSave = saves.GetSave<StageSave>("Stage");
        {
            // The hold lasts until the closing brace, by which time both managers have been given
            // their data.
            World::AwakeHold hold;
            experience = GameObject::Create("Experience")->AddComponent<ExperienceManager>();
            experience->experienceData = TestCurve();
            drops = GameObject::Create("Drops")->AddComponent<DropManager>();
            drops->database = database;
            abilities = GameObject::Create("Abilities")->AddComponent<ChestCountingAbilityManager>();
        }
        registry = TestSupport::StageRegistry();
        TestSupport::RegisterField(*registry);
        registry->experienceManager = experience;
        registry->dropManager = drops;
        registry->abilityManager = abilities;
        Frames(1); // the controller fetches the gold records
        stageSave->SetResetStageData(true);
        experience->Init(nullptr);
        // Needs the database assigned above, from which it makes one pool per kind.
        drops->Init();
        // The leftover belongs to the class and not to a coin, so it would carry over between
        // tests. Starting from 0.5, a first coin worth 1.5 would pay 2 instead of 1.
        CoinDropBehavior::SetLeftoverDifference(0.0f);
    }

    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        TestSupport::ResetGameStatics();
        Templates::Clear();
        // The time scale and the inline setting of the jobs are global, so a test that changes
        // them would otherwise affect the next one.
        Engine::Time::Clock::SetTimeScale(1.0f);
        Engine::Jobs::JobSystem::SetForceInline(false);
    }

    void MovePlayer(Vector2 p) { player->GetTransform()->SetPosition({p.x, p.y, 0.0f}); }

    // The player's magnet radius (0.75 × multiplier by default).
    void SetMagnetRadius(float radius) { player->RecalculateMagnetRadius(radius / player->defaultMagnetRadius); }

    // The action runs once, during the next frame. It often captures locals of the test by
    // reference, so that frame must run before they go out of scope.
    DuringFrame* Later(std::function<void()> action)
    {
        auto* d = GameObject::Create("During Frame")->AddComponent<DuringFrame>();
        d->action = std::move(action);
        return d;
    }

    // Counts drops that are lying about as well as those in flight, whereas DropCount leaves out
    // the ones already pulled. The kind must be in the test database, since the pool is used
    // without a null check.
    std::size_t ActiveInPool(DropType type) const
    {
        std::size_t n = 0;
        for (const auto& e : drops->PoolOf(type)->Entities()) {
            n += e && e->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return n;
    }

    int Gold() const { return GameController::TempGold()->Amount(); }

    // Everything gathered since level 0, the levels already spent included.
    float TotalXP() const
    {
        float total = experience->XP();
        for (std::int32_t level = 0; level < experience->Level(); ++level) {
            // Adds the cost of each level already passed. With 14 XP left at level 1, the total is
            // 14 + 10 = 24.
            total += experience->experienceData->GetXP(level);
        }
        return total;
    }

    MemorySaveManager saves;
    RecordingAudio audio;
    std::shared_ptr<const DropDatabase> database;
    StageSave* stageSave = nullptr;
    // The fixture does not delete these objects. The pointers are set anew by each SetUp and are
    // good until the next reset.
    Gameplay::PlayerBehavior* player = nullptr;
    ExperienceManager* experience = nullptr;
    DropManager* drops = nullptr;
    ChestCountingAbilityManager* abilities = nullptr;
    StageController* registry = nullptr;
};

} // namespace DropsTesting
