/*
 * Builds a player around recording doubles, so a test can drive it frame by frame and then read
 * what reached each double. PlayerFixture resets the process-wide state, registers its own members
 * as the services and resets again in TearDown. MakePlayer stores the selected character, builds a
 * FakeDatabase and runs the first frame; Fake then returns the FakeCharacter behind that player.
 * From there a test sets the scripted movement or calls the player, advances time with Frames and
 * reads the counters. A derived fixture with its own SetUp has to call this one first, because
 * MakePlayer relies on the registered services.
 */
#pragma once

// Shared by the player, projectile and floating-text tests: a clean world
// with the easing service, a save store in memory, scripted movement input,
// the game's sprites loaded, and a stand-in character that records what the
// player asks of it.

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "game/audio/IAudioManager.h"
#include "game/audio/IVibrationManager.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/gameplay/player/ICharacterBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/input/IInputManager.h"
#include "game/run/GameController.h"
#include "game/save/CharactersSave.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"
#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PlayerTesting {

inline constexpr float FRAME = 1.0f / 60.0f;
// The player projectiles' layer (ProjectileTemplates::PLAYER_PROJECTILE_LAYER).
inline constexpr int PLAYER_PROJECTILE_LAYER = 8;
inline const char* CONTENT = FERNHOLLOW_CONTENT_DIR;

// Advances the whole engine in fixed steps, so a test's timing does not depend on the machine: 30
// frames at the default delta are half a second. A count of zero or less runs nothing.
inline void Frames(int count, float delta = FRAME)
{
    for (int i = 0; i < count; ++i) {
        Engine::Core::FrameLoop::RunFrame(delta);
    }
}

inline void LoadGameSprites()
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    // One sprite stands for the whole folder: if it is found, the folder is not read again. A test
    // that adds this sprite by itself would therefore keep the others from loading.
    if (sprites.Find("player/shadow") == nullptr) {
        sprites.LoadFolder(std::string(CONTENT) + "/sprites");
    }
}

using ServiceDoubles::MemorySaveManager;
using ServiceDoubles::RecordingAudio;

class ScriptedInput : public Fernhollow::Input::IInputManager {
public:
    // Written directly by the test and returned unchanged, so a vector longer than 1 reaches the
    // player as it is.
    Engine::Core::Vector2 movement{};

    Fernhollow::Input::InputType ActiveInput() const override { return Fernhollow::Input::InputType::Keyboard; }
    Fernhollow::Input::InputAsset* InputAsset() const override { return nullptr; }
    Engine::Core::Vector2 MovementValue() const override { return movement; }
    Fernhollow::Input::JoystickBehavior* Joystick() const override { return nullptr; }
    Fernhollow::Input::HighlightsParentBehavior* Highlights() const override { return nullptr; }
    // The handler is dropped and every caller gets token 0, so code under test is not told of an
    // input change through this double.
    Engine::Core::EventToken AddOnInputChanged(InputChangedHandler) override { return 0; }
    void RemoveOnInputChanged(Engine::Core::EventToken) override {}
    void RegisterJoystick(Fernhollow::Input::JoystickBehavior*) override {}
    void RemoveJoystick() override {}
};

class RecordingVibration : public Fernhollow::Vibration::IVibrationManager {
public:
    int light = 0;
    int strong = 0;
    bool IsVibrationEnabled() const override { return true; }
    void SetVibrationEnabled(bool) override {}
    void Vibrate(float, float) override {}
    void LightVibration() override { ++light; }
    void MediumVibration() override {}
    void StrongVibration() override { ++strong; }
};

// Records every call of the player; no sprites, no animator.
class FakeCharacter : public Engine::Core::Component, public Fernhollow::Gameplay::ICharacterBehavior {
public:
    // Stays null when FakeDatabase is called without a centre, and CenterTransform then returns
    // null; that is how a test covers a character that has none.
    Engine::Core::Transform* center = nullptr;
    // Starts negative so that a test can tell "SetSpeed was not called" from a speed of 0.
    float speed = -1.0f;
    int sortingOrder = 0;
    int flashes = 0;
    int defeats = 0;
    int revives = 0;

    Engine::Core::Transform* Transform() const override { return GetTransform(); }
    Engine::Core::Transform* CenterTransform() const override { return center; }
    void SetSpeed(float value) override { speed = value; }
    void SetLocalScale(Engine::Core::Vector3 scale) override { GetTransform()->SetLocalScale(scale); }
    void SetSortingOrder(int order) override { sortingOrder = order; }
    void PlayReviveAnimation() override { ++revives; }
    void PlayDefeatAnimation() override { ++defeats; }
    // Finishes the flash at once: onFinish runs inside this call, before it returns, so whatever
    // the player does after a flash needs no extra frames. The check is needed because calling an
    // empty std::function throws.
    void FlashHit(std::function<void()> onFinish) override
    {
        ++flashes;
        if (onFinish) {
            onFinish();
        }
    }
};

// Characters whose template is a FakeCharacter, optionally with a centre.
inline std::shared_ptr<Fernhollow::Gameplay::CharactersDatabase>
FakeDatabase(std::vector<std::pair<float, float>> hpAndDamage, bool withCenter = true)
{
    using namespace Fernhollow::Gameplay;
    std::vector<CharacterData> records;
    int index = 0;
    for (auto [hp, damage] : hpAndDamage) {
        // Numbered from 0 in the order of the pairs, so the second pair becomes "Fake Character
        // 1".
        const std::string name = "Fake Character " + std::to_string(index++);
        // Captures by value because the factory is kept in the record and runs long after this
        // loop and function have ended.
        Fernhollow::Pool::ObjectTemplate objectTemplate(name, [name, withCenter](Engine::Core::Transform* parent) {
            auto* object = Engine::Core::GameObject::Create(name);
            object->GetTransform()->SetParent(parent, false);
            auto* fake = object->AddComponent<FakeCharacter>();
            if (withCenter) {
                auto* center = Engine::Core::GameObject::Create("Center");
                center->GetTransform()->SetParent(object->GetTransform(), false);
                center->GetTransform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
                fake->center = center->GetTransform();
            }
            return object;
        });
        records.emplace_back(name, 0, "player/fern/icon", objectTemplate, false,
                             Fernhollow::Abilities::AbilityType::WoodenWand, hp, damage, CharacterVisualData{});
    }
    return std::make_shared<CharactersDatabase>(std::move(records));
}

// A clean world with every service the player reaches registered: the
// process-wide doubles, an upgrades service with nothing bought, and a stage
// registry holding a field manager without ground and the boss fights.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, since a reset after the registrations below would undo them.
        TestSupport::ResetGameStatics();
        // Collision settings are shared by the whole process. They go back to their defaults
        // before the two layer pairs are switched off, otherwise pairs set by an earlier test
        // would still apply.
        Engine::Physics2D::Physics2D::ResetSettings();
        // As the game scene sets it: player projectiles touch enemies, not the player or each other.
        Engine::Physics2D::Physics2D::SetLayerCollision(Fernhollow::Gameplay::PlayerTemplates::PLAYER_LAYER,
                                                        PLAYER_PROJECTILE_LAYER, false);
        Engine::Physics2D::Physics2D::SetLayerCollision(PLAYER_PROJECTILE_LAYER, PLAYER_PROJECTILE_LAYER, false);
        Engine::Jobs::JobSystem::SetForceInline(false);
        LoadGameSprites();
        Engine::Core::GameObject::Create("Easing")->AddComponent<Fernhollow::Easing::EasingManager>();
        // The four doubles are registered by address and belong to the fixture. GoogleTest calls
        // TearDown before it destroys the fixture, so the reset there happens while they still
        // exist.
        Fernhollow::GameController::RegisterSaveManager(&saves);
        Fernhollow::GameController::RegisterInputManager(&input);
        Fernhollow::GameController::RegisterAudioManager(&audio);
        Fernhollow::GameController::RegisterVibrationManager(&vibration);
        upgrades = TestSupport::RegisterUpgrades();
        registry = TestSupport::StageRegistry();
        // Needs the registry from the line above, so these two calls cannot change places.
        field = TestSupport::RegisterField(*registry);
    }

    void TearDown() override
    {
        TestSupport::ResetGameStatics();
        // A test may leave the clock stopped, as the defeat test does for a while; a scale of 0
        // must not carry over into the next test.
        Engine::Time::Clock::SetTimeScale(1.0f);
    }

    Fernhollow::CharactersSave& Characters() { return *saves.GetSave<Fernhollow::CharactersSave>("Characters"); }

    // The player as the scene builds it, around a fake character; one frame
    // is run so its first-frame hooks have happened.
    Fernhollow::Gameplay::PlayerBehavior*
    MakePlayer(std::vector<std::pair<float, float>> hpAndDamage = {{100.0f, 10.0f}}, int selected = 0,
               bool withCenter = true)
    {
        // Stored before the player is created, so that both its creation and its first frame find
        // the choice in place.
        Characters().SetSelectedCharacterId(selected);
        // The fixture keeps a share of the database. A second MakePlayer call in one test replaces
        // it.
        database = FakeDatabase(std::move(hpAndDamage), withCenter);
        auto* player = Fernhollow::Gameplay::PlayerTemplates::CreatePlayer(nullptr, database, CONTENT);
        Frames(1);
        return player;
    }

    FakeCharacter* Fake(Fernhollow::Gameplay::PlayerBehavior* player)
    {
        // Gives null when the player carries some other kind of character, for example one from
        // the shipped database.
        return dynamic_cast<FakeCharacter*>(player->Character());
    }

    // GoogleTest builds a new fixture object for each test, so saves, input and counters start
    // fresh every time.
    MemorySaveManager saves;
    ScriptedInput input;
    RecordingAudio audio;
    RecordingVibration vibration;
    std::shared_ptr<Fernhollow::Gameplay::CharactersDatabase> database;
    // This pointer and the two below are null until SetUp fills them, and the fixture does not
    // delete them.
    Fernhollow::UpgradesManager* upgrades = nullptr;
    Fernhollow::StageController* registry = nullptr;
    Fernhollow::Field::StageFieldManager* field = nullptr;
};

} // namespace PlayerTesting
