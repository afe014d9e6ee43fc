/*
 * Gives each easing test an empty world with one easing service in it, and steps the frame loop by
 * hand at a fixed 1/60 s, so that timings can be counted in frames. Statics are reset before the
 * service is created and again after the test, so nothing carries over to the next one.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/time/Clock.h"
#include "game/easing/EasingManager.h"
#include "support/GameStatics.h"

#include <gtest/gtest.h>

namespace EasingTesting {

inline constexpr float FRAME = 1.0f / 60.0f;

inline void Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        Engine::Core::FrameLoop::RunFrame(FRAME);
    }
}

inline Engine::Core::Transform* MakeObject(const char* name, Engine::Core::Vector3 position)
{
    Engine::Core::Transform* t = Engine::Core::GameObject::Create(name)->GetTransform();
    t->SetPosition(position);
    return t;
}

// A clean world with the easing service on its own object.
class EasingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetGameStatics();
        serviceObject = Engine::Core::GameObject::Create("Easing");
        service = serviceObject->AddComponent<Fernhollow::Easing::EasingManager>();
    }

    void TearDown() override
    {
        TestSupport::ResetGameStatics();
        // A test may have forced jobs to run inline; the switch is put back here for the tests
        // that follow.
        Engine::Jobs::JobSystem::SetForceInline(false);
    }

    Engine::Core::GameObject* serviceObject = nullptr;
    Fernhollow::Easing::EasingManager* service = nullptr;
};

} // namespace EasingTesting
