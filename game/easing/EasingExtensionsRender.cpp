/*
 * Starts tweens on sprite alpha and on the color and float properties of materials and property
 * blocks. The current value is read as the start of the range, then DoWrite gets the range, the
 * timing and a lambda that writes one eased value. The lambda holds its target through a Ref or
 * weak_ptr, looks it up on each write and returns false once it is gone. Overloads that take a
 * property name resolve it to an id up front.
 */
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "game/easing/ColorEasingCoroutine.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/FloatEasingCoroutine.h"

namespace Fernhollow::Easing {

using Engine::Core::Ref;
using Engine::Render::SpriteRenderer;

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoAlpha(SpriteRenderer* spriteRenderer, float targetAlpha,
                                                            float duration, float delay)
{
    Ref<SpriteRenderer> ref = spriteRenderer ? spriteRenderer->SelfRef<SpriteRenderer>() : nullptr;
    // The start is read at the call, before any delay has run, so an alpha set during the delay
    // does not change it. With a null renderer the 0 is only a filler: the ref is empty too, so
    // the lambda returns before it writes.
    const float from = spriteRenderer ? spriteRenderer->GetColor().a : 0.0f;
    return DoWrite<FloatEasingCoroutine>(from, targetAlpha, duration, delay, [ref](float value) {
        SpriteRenderer* r = ref.Get();
        if (!r) {
            return false;
        }
        // Red, green and blue are read afresh on each write, so a tint changed elsewhere during
        // the fade is kept.
        r->SetColor(r->GetColor().WithAlpha(value));
        return true;
    });
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoColor(const std::shared_ptr<MaterialPropertyBlock>& block,
                                                            std::string_view property, Color color, float duration,
                                                            float delay)
{
    // The lambda captures the id and not the string_view, whose characters may be gone by the time
    // a later write runs.
    const int id = Material::PropertyToId(property);
    // A shared_ptr captured here would keep the block alive until the tween ended.
    std::weak_ptr<MaterialPropertyBlock> weak = block;
    const Color from = block ? block->GetColor(id) : Color::Clear();
    return DoWrite<ColorEasingCoroutine>(from, color, duration, delay, [weak, id](Color value) {
        auto b = weak.lock();
        if (!b) {
            return false;
        }
        b->SetColor(id, value);
        return true;
    });
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoColor(const std::shared_ptr<Material>& material,
                                                            std::string_view property, Color color, float duration,
                                                            float delay)
{
    return DoColor(material, Material::PropertyToId(property), color, duration, delay);
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoColor(const std::shared_ptr<Material>& material, int propertyId,
                                                            Color color, float duration, float delay)
{
    std::weak_ptr<Material> weak = material;
    const Color from = material ? material->GetColor(propertyId) : Color::Clear();
    return DoWrite<ColorEasingCoroutine>(from, color, duration, delay, [weak, propertyId](Color value) {
        // The locked pointer keeps the material alive for the length of this one write.
        auto m = weak.lock();
        if (!m) {
            return false;
        }
        m->SetColor(propertyId, value);
        return true;
    });
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoFloat(const std::shared_ptr<Material>& material,
                                                            std::string_view property, float value, float duration,
                                                            float delay)
{
    return DoFloat(material, Material::PropertyToId(property), value, duration, delay);
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoFloat(const std::shared_ptr<Material>& material, int propertyId,
                                                            float value, float duration, float delay)
{
    std::weak_ptr<Material> weak = material;
    // A null material starts from 0, which the lambda never writes because its weak pointer cannot
    // be locked.
    const float from = material ? material->GetFloat(propertyId) : 0.0f;
    return DoWrite<FloatEasingCoroutine>(from, value, duration, delay, [weak, propertyId](float v) {
        auto m = weak.lock();
        if (!m) {
            return false;
        }
        m->SetFloat(propertyId, v);
        return true;
    });
}

} // namespace Fernhollow::Easing
