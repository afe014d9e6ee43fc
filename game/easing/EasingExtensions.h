#pragma once

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/easing/EasingType.h"
#include "game/easing/IEasingCoroutine.h"

#include <memory>
#include <string_view>
#include <utility>

namespace Engine::Render {
class Material;
class MaterialPropertyBlock;
class SpriteRenderer;
} // namespace Engine::Render

namespace Engine::UI {
class CanvasGroup;
class Graphic;
class RectTransform;
} // namespace Engine::UI

namespace Engine::Audio {
class AudioSourceComponent;
}

namespace Fernhollow::Easing {

class PositionEasingJobAnimation;

// Ready-made tweens: each starts from the target's current value, read at
// creation, and writes every value back into the target. When the target is
// destroyed mid-tween the tween stops, without its completion callback.
// Transforms here; sprites and materials in EasingExtensionsRender.cpp, UI in
// EasingExtensionsUI.cpp, audio in EasingExtensionsAudio.cpp.
class EasingExtensions {
public:
    using Transform = Engine::Core::Transform;
    using Vector2 = Engine::Core::Vector2;
    using Vector3 = Engine::Core::Vector3;
    using Color = Engine::Core::Color;
    using Material = Engine::Render::Material;
    using MaterialPropertyBlock = Engine::Render::MaterialPropertyBlock;

    // World position.
    static std::shared_ptr<IEasingCoroutine> DoPosition(Transform* transform, Vector3 targetPosition, float duration,
                                                        float delay = 0.0f);
    // Follows a moving target: position = start + (target now - start) * value,
    // with value 0 -> 1; the last step lands on the target exactly.
    static std::shared_ptr<IEasingCoroutine> DoPosition(Transform* transform, Transform* targetTransform,
                                                        float duration, float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoLocalScale(Transform* transform, Vector3 targetScale, float duration,
                                                          float delay = 0.0f);
    // Job-driven flight of many objects at once; null when no easing service exists.
    static std::shared_ptr<PositionEasingJobAnimation> DoPositionJob(Transform* transform, Transform* targetTransform,
                                                                     float duration, float delay = 0.0f,
                                                                     bool useUnscaledTime = false,
                                                                     EasingType easingType = EasingType::Linear);

    // Colour alpha, the other channels kept.
    static std::shared_ptr<IEasingCoroutine> DoAlpha(Engine::UI::Graphic* graphic, float targetAlpha, float duration,
                                                     float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoAlpha(Engine::UI::CanvasGroup* canvasGroup, float targetAlpha,
                                                     float duration, float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoAlpha(Engine::Render::SpriteRenderer* spriteRenderer, float targetAlpha,
                                                     float duration, float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoVolume(Engine::Audio::AudioSourceComponent* audioSource,
                                                      float targetVolume, float duration, float delay = 0.0f);
    // Anchored 3D position; the target is (x, y) of targetPosition with the current z.
    static std::shared_ptr<IEasingCoroutine> DoAnchorPosition(Engine::UI::RectTransform* rect, Vector3 targetPosition,
                                                              float duration, float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoSizeDelta(Engine::UI::RectTransform* rect, Vector2 targetSizeDelta,
                                                         float duration, float delay = 0.0f);
    // A colour of a property block; applying the block to a renderer stays
    // with the caller. The tween holds the block weakly.
    static std::shared_ptr<IEasingCoroutine> DoColor(const std::shared_ptr<MaterialPropertyBlock>& block,
                                                     std::string_view property, Color color, float duration,
                                                     float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoColor(const std::shared_ptr<Material>& material,
                                                     std::string_view property, Color color, float duration,
                                                     float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoColor(const std::shared_ptr<Material>& material, int propertyId,
                                                     Color color, float duration, float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoFloat(const std::shared_ptr<Material>& material,
                                                     std::string_view property, float value, float duration,
                                                     float delay = 0.0f);
    static std::shared_ptr<IEasingCoroutine> DoFloat(const std::shared_ptr<Material>& material, int propertyId,
                                                     float value, float duration, float delay = 0.0f);

    static void StopIfExists(const std::shared_ptr<IEasingCoroutine>& handle);
    static bool ExistsAndActive(const std::shared_ptr<IEasingCoroutine>& handle);

    // The pattern every write-back tween follows. `write(value)` stores the
    // value in the target and returns false once the target is gone, which
    // stops the tween. TCoroutine is one of the EasingCoroutine<T> types.
    //   DoWrite<FloatEasingCoroutine>(from, to, duration, delay,
    //       [ref](float v) { if (auto* t = ref.Get()) { t->Set(v); return true; } return false; });
    template <class TCoroutine, class TValue, class Write>
    static std::shared_ptr<IEasingCoroutine> DoWrite(TValue from, TValue to, float duration, float delay, Write write)
    {
        // Filled right after creation; empty only while the first step runs.
        auto self = std::make_shared<std::weak_ptr<IEasingCoroutine>>();
        std::shared_ptr<IEasingCoroutine> handle = TCoroutine::Create(
            from, to, duration,
            [self, write = std::move(write)](TValue value) {
                if (!write(value)) {
                    if (auto h = self->lock()) {
                        h->Stop();
                    }
                }
            },
            delay);
        *self = handle;
        return handle;
    }
};

} // namespace Fernhollow::Easing
