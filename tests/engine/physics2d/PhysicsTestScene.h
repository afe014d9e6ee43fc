/*
 * Builds small physics scenes for tests and records the trigger events that come out of them. A
 * test places objects with Make, adds shapes with Circle and listeners with Probe, then moves
 * things and calls Frames to let the engine react. Probes made through the fixture write to its
 * one log, so the order of events across objects can be compared as well as each probe's own
 * counts. Setup and teardown both reset the frame loop and the physics settings, which keeps one
 * test's changes out of the next.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PhysicsTest {

using Engine::Core::GameObject;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using namespace Engine::Physics2D;

constexpr float DT = 1.0f / 60.0f;

// Writes "<object> enter <other>" / "<object> exit <other>" into a shared log.
class TriggerProbe : public Engine::Core::Component, public Engine::Physics2D::TriggerListener2D {
public:
    // The log is held by reference, so it must outlive the probe.
    TriggerProbe(std::vector<std::string>& log) : log(log) {}
    std::function<void(Collider2D&)> onEnter;
    std::function<void(Collider2D&)> onExit;
    int enters = 0;
    int exits = 0;
    // Latches: once a callback has run with the world locked, it stays true for the life of the
    // probe.
    bool sawLockedWorld = false;

    void OnTriggerEnter2D(Collider2D& other) override
    {
        // Counter and log are updated before the hook runs, so onEnter already sees its own event
        // recorded.
        ++enters;
        sawLockedWorld = sawLockedWorld || Physics2D::IsWorldLocked();
        log.push_back(GetGameObject()->Name() + " enter " + other.GetGameObject()->Name());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override
    {
        ++exits;
        sawLockedWorld = sawLockedWorld || Physics2D::IsWorldLocked();
        log.push_back(GetGameObject()->Name() + " exit " + other.GetGameObject()->Name());
        if (onExit) {
            onExit(other);
        }
    }

private:
    std::vector<std::string>& log;
};

enum class Body { None, Static, Kinematic, Dynamic };

inline const char* BodyName(Body b)
{
    switch (b) {
    case Body::None:
        return "no body";
    case Body::Static:
        return "static";
    case Body::Kinematic:
        return "kinematic";
    case Body::Dynamic:
        return "dynamic";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

// One fixed step per frame, a clean world and default physics settings.
class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Core::FrameLoop::Reset();
        Engine::Time::Clock::SetFixedDeltaTime(DT);
        Physics2D::ResetSettings();
    }
    void TearDown() override
    {
        Engine::Core::FrameLoop::Reset();
        Physics2D::ResetSettings();
    }

    static void Frames(int n = 1)
    {
        // DT is also the fixed step set in SetUp, so Frames(30) simulates half a second in 30
        // steps.
        for (int i = 0; i < n; ++i) {
            Engine::Core::FrameLoop::RunFrame(DT);
        }
    }

    GameObject* Make(const std::string& name, Vector2 at, Body body = Body::None)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        if (body != Body::None) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            // Body::None was ruled out above, so what is left after Static and Kinematic is
            // Dynamic.
            rb->SetBodyType(body == Body::Static          ? RigidbodyType2D::Static
                                : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                          : RigidbodyType2D::Dynamic);
        }
        return o;
    }

    CircleCollider2D* Circle(GameObject* o, float radius, bool trigger)
    {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }

    TriggerProbe* Probe(GameObject* o) { return o->AddComponent<TriggerProbe>(log); }

    static void MoveTo(GameObject* o, Vector2 p) { o->GetTransform()->SetPosition(p); }
    static Vector2 PositionOf(GameObject* o) { return o->GetTransform()->Position().XY(); }

    std::string Log() const
    {
        std::string all;
        for (const auto& l : log) {
            all += l + "; ";
        }
        return all;
    }

    // Belongs to the fixture, so resetting the frame loop does not empty it; a test that runs
    // several scenes must clear it itself.
    std::vector<std::string> log;
};

} // namespace PhysicsTest
