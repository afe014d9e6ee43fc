#pragma once

#include "engine/core/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Physics2D {

class Collider2D;

// The 2D physics service. It steps once per fixed step of the frame loop, on
// scaled game time:
//   1 transforms are copied into their bodies: a dynamic body whose transform
//     moved a little (an enemy walking) sweeps there during the step, so
//     touching neighbours stop it and crowds spread instead of stacking;
//     every other move teleports
//   2 the world steps; contacts found meanwhile are only recorded
//   3 bodies are copied back into their transforms
//   4 trigger contacts of crowd layers (SetCrowdLayer) are looked up at the
//     transforms
//   5 trigger leaves, then trigger enters, are delivered in collider id order
// Triggers work between any two bodies, static and kinematic ones included.
// Layers are the objects' Layer(); two colliders touch only when the matrix
// lets their layers collide (all pairs do by default). A body travels at most
// about 2 units per step (Box2D's limit). Main thread only.
class Physics2D {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    // World gravity; bodies feel it times their gravity scale. Zero by default.
    static Core::Vector2 Gravity();
    static void SetGravity(Core::Vector2 value);

    // The layer matrix; symmetric. Changing it ends contacts it now forbids
    // (their leaves come after the next step).
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static bool LayersCollide(int layerA, int layerB);
    // A crowd layer is for thousands of walkers that move by their
    // transforms: their bodies never enter the solver (no pushing, no being
    // pushed, velocities and forces have no effect) and their trigger
    // contacts are found by the engine's own grid after each step, so they
    // cost a step little however many there are. Contacts still follow the
    // matrix, and enter/leave callbacks arrive as for any trigger.
    static void SetCrowdLayer(int layer, bool crowd);
    static bool IsCrowdLayer(int layer);
    // Named layers (authored by the game); unnamed layers read as "".
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerName(int layer);
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Back to zero gravity, all layers colliding, no names.
    static void ResetSettings();

    // Colliders (triggers included) whose shape overlaps the circle or holds the
    // point, of the layers in the mask, in id order. They see the bodies as of
    // the last step or SyncTransforms.
    static std::vector<Collider2D*> OverlapCircle(Core::Vector2 center, float radius,
                                                  std::uint32_t layerMask = ALL_LAYERS);
    static std::vector<Collider2D*> OverlapPoint(Core::Vector2 point, std::uint32_t layerMask = ALL_LAYERS);

    // Copies every transform into its body now (the step does this itself).
    static void SyncTransforms();
    // One physics step of dt seconds with its callbacks; the frame loop calls
    // it on every fixed step. Tools and benchmarks may call it directly.
    static void Simulate(float dt);

    // True only inside the world's own step, when no callback may run.
    static bool IsWorldLocked();
    static std::size_t BodyCount();
    static std::size_t TriggerPairCount();
};

} // namespace Engine::Physics2D
