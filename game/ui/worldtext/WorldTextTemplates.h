#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "game/common/pools/ObjectTemplate.h"

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core
namespace Engine::UI {
class RectTransform;
}

namespace Fernhollow::UI {

class WorldSpaceTextManager;

// Builders for the floating damage numbers.
class WorldTextTemplates {
public:
    // About half a character's height on screen at the peak of its pop.
    static constexpr float LABEL_FONT_SIZE = 36.0f;
    static constexpr float LABEL_OUTLINE = 4.0f;
    // Warm white on a dark plum rim reads over grass, sand and enemies alike;
    // a heavy hit is larger, golden orange on a deep red rim.
    static constexpr Engine::Core::Color NORMAL_COLOR{1.0f, 0.96f, 0.82f, 1.0f};
    static constexpr Engine::Core::Color NORMAL_OUTLINE{0.16f, 0.05f, 0.12f, 1.0f};
    static constexpr Engine::Core::Color HEAVY_COLOR{1.0f, 0.66f, 0.12f, 1.0f};
    static constexpr Engine::Core::Color HEAVY_OUTLINE{0.36f, 0.03f, 0.03f, 1.0f};
    static constexpr float HEAVY_SCALE = 1.45f;

    // A label: a rectangle with a bold-looking outlined number, no pointer hits.
    static Engine::Core::GameObject* BuildDamageLabel(Engine::Core::Transform* parent);
    static Pool::ObjectTemplate DamageLabelTemplate();

    // The manager with the game's curves. Labels go into canvasRect; without
    // one, an overlay canvas of its own is made under the manager (drawn
    // below the other overlay canvases).
    static WorldSpaceTextManager* CreateWorldSpaceTextManager(Engine::Core::Transform* parent,
                                                              Engine::UI::RectTransform* canvasRect = nullptr);

    // Pop in past full size, settle, shrink away at the end.
    static Engine::Anim::AnimationCurve DefaultScaleCurve();
    // Rise quickly, then drift.
    static Engine::Anim::AnimationCurve DefaultPositionCurve();
    // Opaque, fading over the last third.
    static Engine::Anim::AnimationCurve DefaultAlphaCurve();
};

} // namespace Fernhollow::UI
