#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMaskInteraction.h"

#include <memory>
#include <string_view>

namespace Engine::Render {

struct Sprite;
class SpriteMask;
struct SpriteInstance;

// Draws one sprite at its object's transform. A negative scale on the
// transform mirrors it, as do FlipX / FlipY.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* value) { sprite = value; }
    // By name from the render system's library; throws RenderError naming
    // the sprite and `wantedBy` when it is unknown.
    void SetSprite(std::string_view name, std::string_view wantedBy = {});

    Core::Color GetColor() const { return color; }
    void SetColor(Core::Color c) { color = c; }

    // Drawn size in local units: the sprite's own size unless set.
    Core::Vector2 Size() const;
    void SetSize(Core::Vector2 size);
    void ResetSize() { hasSize = false; }

    bool FlipX() const { return flipX; }
    void SetFlipX(bool v) { flipX = v; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool v) { flipY = v; }

    // The material drawn with (shared with other renderers until Material()).
    const std::shared_ptr<Render::Material>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Render::Material> m);
    // This renderer's own copy: made from the shared material on first call,
    // the same copy afterwards (until another material is set).
    std::shared_ptr<Render::Material> Material();
    // Sets a material that Material() will hand back as this renderer's own.
    void SetMaterial(std::shared_ptr<Render::Material> m);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = overrides; }
    bool HasPropertyBlock() const { return !overrides.IsEmpty(); }

    SpriteMaskInteraction MaskInteraction() const { return maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction = m; }
    // The mask to clip to; when unset, the first mask under this object's
    // nearest ancestor that has one (a health bar's fill finds its bar's mask).
    void SetMask(SpriteMask* mask);
    SpriteMask* ActiveMask();

    // World rectangle the sprite covers.
    Core::Rect Bounds() const;

    bool Submit(RenderContext& context) override;

private:
    void FillInstance(SpriteInstance& out) const;

    const Sprite* sprite = nullptr;
    Core::Color color = Core::Color::White();
    Core::Vector2 size{};
    bool hasSize = false;
    bool flipX = false;
    bool flipY = false;
    std::shared_ptr<Render::Material> material;
    bool ownsMaterial = false;
    MaterialPropertyBlock overrides;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    Core::Ref<SpriteMask> mask;
    bool maskExplicit = false;
};

} // namespace Engine::Render
