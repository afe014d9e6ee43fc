/*
 * Gathers a sprite's transform, flips, size, colour and material into a SpriteInstance and hands
 * it to the painter. Submit and Bounds both go through FillInstance, so drawing and the reported
 * bounds use the same geometry. The material stays shared until Material() clones it, and Submit
 * looks for a mask only when the sprite is to show inside one.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInstance.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpritePainter.h"

namespace Engine::Render {

SpriteRenderer::SpriteRenderer() : material(RenderSystem::DefaultMaterial()) {}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(std::string_view name, std::string_view wantedBy)
{
    sprite = &RenderSystem::Sprites().Get(name, wantedBy);
}

Core::Vector2 SpriteRenderer::Size() const
{
    if (hasSize) {
        return size;
    }
    return sprite != nullptr ? sprite->Size() : Core::Vector2{};
}

void SpriteRenderer::SetSize(Core::Vector2 value)
{
    size = value;
    hasSize = true;
}

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Render::Material> m)
{
    material = m ? std::move(m) : RenderSystem::DefaultMaterial();
    ownsMaterial = false;
}

// Clones on the first call so that edits through the result can't reach other renderers sharing
// the material; ownsMaterial makes later calls return the same copy.
std::shared_ptr<Material> SpriteRenderer::Material()
{
    if (!ownsMaterial) {
        material = material->Clone();
        ownsMaterial = true;
    }
    return material;
}

void SpriteRenderer::SetMaterial(std::shared_ptr<Render::Material> m)
{
    // Null gets a clone of the default, because Material() will hand this pointer out for editing
    // without copying it again.
    material = m ? std::move(m) : RenderSystem::DefaultMaterial()->Clone();
    ownsMaterial = true;
}

void SpriteRenderer::SetMask(SpriteMask* m)
{
    mask = m != nullptr ? m->SelfRef<SpriteMask>() : Core::Ref<SpriteMask>();
    // Null also clears the flag, which lets ActiveMask search again.
    maskExplicit = m != nullptr;
}

// A mask found by searching is kept in `mask` and reused until that reference goes empty, when the
// search runs again. Ancestors are tried before the object's own mask.
SpriteMask* SpriteRenderer::ActiveMask()
{
    if (SpriteMask* m = mask.Get()) {
        return m;
    }
    if (maskExplicit) {
        return nullptr; // the chosen mask is gone
    }
    for (Core::Transform* t = GetTransform() != nullptr ? GetTransform()->Parent() : nullptr; t != nullptr;
         t = t->Parent()) {
        if (auto* found = t->GetGameObject()->GetComponentInChildren<SpriteMask>()) {
            mask = found->SelfRef<SpriteMask>();
            return found;
        }
    }
    if (auto* own = GetComponent<SpriteMask>()) {
        mask = own->SelfRef<SpriteMask>();
        return own;
    }
    return nullptr;
}

void SpriteRenderer::FillInstance(SpriteInstance& s) const
{
    s.sprite = sprite;
    const Core::Transform::Linear2D w = GetTransform()->WorldLinear2D();
    const float fx = flipX ? -1.0f : 1.0f;
    const float fy = flipY ? -1.0f : 1.0f;
    // Flips only change signs: if the transform already gives a = -2, flipX makes it 2 and the two
    // mirrorings cancel.
    s.a = w.a * fx;
    s.b = w.b * fx;
    s.c = w.c * fy;
    s.d = w.d * fy;
    s.tx = w.tx;
    s.ty = w.ty;
    s.size = hasSize ? size : Core::Vector2{};
    s.color = color;
    // Material and overrides are borrowed pointers, so the instance must not outlive this renderer
    // or a change of its material.
    s.material = material.get();
    s.overrides = overrides.IsEmpty() ? nullptr : &overrides.Properties();
    s.layerValue = LayerValue();
    s.order = SortingOrder();
}

Core::Rect SpriteRenderer::Bounds() const
{
    if (sprite == nullptr || GetTransform() == nullptr) {
        const Core::Vector3 p = GetTransform() != nullptr ? GetTransform()->Position() : Core::Vector3{};
        return {p.x, p.y, 0, 0};
    }
    SpriteInstance s;
    FillInstance(s);
    return SpritePainter::WorldBounds(s);
}

bool SpriteRenderer::Submit(RenderContext& ctx)
{
    if (sprite == nullptr) {
        return false;
    }
    SpriteInstance s;
    FillInstance(s);
    if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        SpriteMask* m = ActiveMask();
        if (m == nullptr || !m->IsActiveAndEnabled()) {
            // Unmasked "inside" sprites show nothing, but may still be in view.
            return SpritePainter::WorldBounds(s).Overlaps(ctx.view.WorldBounds());
        }
        s.clipped = true;
        s.clipWorld = m->WorldRect();
    }
    // Without ctx.draws the list is withheld, yet the result still tells whether the sprite is in
    // view.
    return ctx.painter.Paint(s, ctx.view, ctx.draws ? &ctx.list : nullptr);
}

} // namespace Engine::Render
