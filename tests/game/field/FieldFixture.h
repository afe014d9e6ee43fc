/*
 * Builds the small world the field tests run in and the helpers they share. SetUp resets the
 * statics, registers templates without art, then creates the player, the camera that follows him
 * and a field manager still waiting for Init. A test calls Init with data such as TestFieldData,
 * moves things, runs Frames, and reads the result through Endless, GridChunks, View and Covers.
 * The fixture keeps plain pointers to these objects and deletes none of them itself; TearDown
 * leaves that to the reset.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bossfight/BossfightManager.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/field/EndlessFieldBehavior.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/field/PropBehavior.h"
#include "game/gameplay/field/StageChunkBehavior.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "support/GameStatics.h"

#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FieldTesting {

using namespace Engine::Core;
using namespace Fernhollow;
using namespace Fernhollow::Field;

inline constexpr float FRAME = 1.0f / 60.0f;
inline constexpr float CHUNK = 8.0f;
// 960 x 540 before any render target: half the view is 6 high and 10.67 wide.
inline constexpr float CAMERA_SIZE = 6.0f;

// A circular arena of radius 5 that records what it was asked.
class FakeFence : public Component, public IBossFenceBehavior {
public:
    float radius = 5.0f;
    Vector2 center{};
    int inits = 0;
    int spawns = 0;
    int removes = 0;
    // Mutable because ValidatePosition is const yet records each call.
    mutable int validations = 0;
    mutable Vector2 lastOffset{};

    void Init() override { ++inits; }
    void SpawnFence(Vector2 c) override
    {
        center = c;
        ++spawns;
    }
    void RemoveFence() override { ++removes; }
    bool ValidatePosition(Vector2 position, Vector2 offset) const override
    {
        ++validations;
        lastOffset = offset;
        // The larger side of the offset shrinks the circle: with radius 5 and offset (0.3, 0.3),
        // points nearer than 4.7 pass. The comparison is strict, so the rim itself is outside.
        return Vector2::Distance(center, position) < radius - std::max(offset.x, offset.y);
    }
    Vector2 GetIntersectionPoint(Vector2, Vector2 end, Vector2) const override { return end; }
    Vector2 GetRandomPointInside(float offset) const override
    {
        // The offset keeps the point away from the rim; the draw uses the shared Random, which
        // SetUp seeds.
        return center + Random::InsideUnitCircle() * (radius - offset);
    }
    Vector2 Center() const override { return center; }
};

inline GameObject* Root(const std::string& name, Transform* parent)
{
    GameObject* o = GameObject::Create(name);
    if (parent != nullptr) {
        o->GetTransform()->SetParent(parent, false);
    }
    return o;
}

// Chunks and props without art: only their drawn sizes matter here.
inline void RegisterTestTemplates()
{
    for (const char* name : {"Test Ground A", "Test Ground B"}) {
        // The captured pointer names a string literal, so it stays valid when the template is
        // built long after this loop.
        Templates::Register(name, [name](Transform* parent) {
            GameObject* o = Root(name, parent);
            auto* sprite = o->AddComponent<Engine::Render::SpriteRenderer>();
            sprite->SetSize({CHUNK, CHUNK});
            o->AddComponent<StageChunkBehavior>()->sprite = sprite;
            return o;
        });
    }
    for (const char* name : {"Test Prop", "Test Other Prop"}) {
        Templates::Register(name, [name](Transform* parent) {
            GameObject* o = Root(name, parent);
            auto* sprite = o->AddComponent<Engine::Render::SpriteRenderer>();
            sprite->SetSize({0.5f, 0.5f});
            o->AddComponent<PropBehavior>()->spriteRenderer = sprite;
            return o;
        });
    }
    Templates::Register("Test Fence", [](Transform* parent) {
        GameObject* o = Root("Test Fence", parent);
        o->AddComponent<FakeFence>();
        return o;
    });
}

inline StageFieldData TestFieldData(std::vector<StagePropData> props = {})
{
    StageFieldData data;
    data.legacyBackground = Pool::ObjectTemplate("Test Ground A");
    // Two grounds give the endless field two chunk pools, which the tests that count pool
    // instances rely on.
    data.backgrounds = {Pool::ObjectTemplate("Test Ground A"), Pool::ObjectTemplate("Test Ground B")};
    data.propChances = std::move(props);
    return data;
}

// A clean world with the easing service, a bare player, the game camera
// following it and a field manager (not yet initialised).
class FieldFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, since it clears what an earlier test left behind and would otherwise undo
        // the set-up below.
        TestSupport::ResetGameStatics();
        // A fixed seed makes the random rolls repeat from run to run.
        Random::InitState(1234);
        RegisterTestTemplates();
        GameObject::Create("Easing")->AddComponent<Easing::EasingManager>();
        TestSupport::RegisterUpgrades();
        player = GameObject::Create("Player")->AddComponent<Gameplay::PlayerBehavior>();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject->AddComponent<Engine::Render::Camera>()->SetOrthographicSize(CAMERA_SIZE);
        {
            // Holds back waking until the scope closes, so the camera manager already has its
            // target when it wakes.
            World::AwakeHold hold;
            camera = cameraObject->AddComponent<Gameplay::CameraManager>();
            camera->target = player->GetTransform();
        }
        manager = GameObject::Create("Field")->AddComponent<StageFieldManager>();
        registry = TestSupport::StageRegistry();
        // The registry has to name the same field, camera and boss fight objects as the fixture,
        // or game code and tests would look at different ones.
        registry->fieldManager = manager;
        registry->cameraManager = camera;
        bossfights = GameObject::Create("Bossfights")->AddComponent<Bossfight::BossfightManager>();
        registry->bossfightManager = bossfights;
    }

    void TearDown() override { TestSupport::ResetGameStatics(); }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // 60 calls make one second of game time.
            FrameLoop::RunFrame(FRAME);
        }
    }

    // Null when the current field is of another kind.
    EndlessFieldBehavior* Endless() const { return dynamic_cast<EndlessFieldBehavior*>(manager->Field()); }

    static Rect View()
    {
        using Gameplay::CameraManager;
        return Rect::MinMax(CameraManager::LeftBound(), CameraManager::BottomBound(), CameraManager::RightBound(),
                            CameraManager::TopBound());
    }

    std::vector<StageChunkBehavior*> GridChunks() const
    {
        std::vector<StageChunkBehavior*> all;
        // Flattened row by row from the top left, so the front element is the lone first chunk
        // until the grid grows. The current field must be an endless one, since Endless() is used
        // without a check.
        for (const auto& row : Endless()->Chunks()) {
            all.insert(all.end(), row.begin(), row.end());
        }
        return all;
    }

    // Every sample point of the rectangle lies on some chunk of the grid.
    bool Covers(const Rect& view) const
    {
        const auto chunks = GridChunks();
        // Samples every half unit, 0.01 inside the edges so that rounding at the border does not
        // count as a gap. A missing row or column is 8 units wide, far more than the spacing.
        // Chunk edges are inclusive, so a shared seam counts as covered.
        for (float x = view.XMin() + 0.01f; x <= view.XMax() - 0.01f; x += 0.5f) {
            for (float y = view.YMin() + 0.01f; y <= view.YMax() - 0.01f; y += 0.5f) {
                bool covered = false;
                for (const StageChunkBehavior* c : chunks) {
                    const Rect b = c->Bounds();
                    covered = covered || (x >= b.XMin() && x <= b.XMax() && y >= b.YMin() && y <= b.YMax());
                }
                if (!covered) {
                    return false;
                }
            }
        }
        return true;
    }

    Gameplay::PlayerBehavior* player = nullptr;
    Gameplay::CameraManager* camera = nullptr;
    StageFieldManager* manager = nullptr;
    StageController* registry = nullptr;
    Bossfight::BossfightManager* bossfights = nullptr;
};

} // namespace FieldTesting
