#pragma once

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/MaterialProperties.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Render {

// What a sprite is drawn with. Materials are shared by default (many
// renderers point at one); Clone makes a private copy whose changes touch
// only the renderers it is given to.
//
// The sprite shader reads three properties:
//   "_Color"   colour multiplied into the sprite (default white);
//   "_Overlay" colour blended over the sprite by its alpha: at alpha 1 the
//              sprite shows the overlay colour inside its own shape (default clear);
//   "_Disolve" 0 = whole, 1 = gone, eaten away by noise in between (default 0).
// Other properties are stored and read back for game code and tweens.
class Material {
public:
    static constexpr std::string_view COLOR_PROPERTY = "_Color";
    static constexpr std::string_view OVERLAY_PROPERTY = "_Overlay";
    static constexpr std::string_view DISSOLVE_PROPERTY = "_Disolve";

    // Stable for the process; the same name always gives the same id.
    static int PropertyToId(std::string_view name);
    static std::string_view PropertyName(int id);
    static int ColorId();
    static int OverlayId();
    static int DissolveId();

    explicit Material(std::string name = "Sprite");
    static std::shared_ptr<Material> Create(std::string name = "Sprite");
    // A private copy with the same values, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name; }
    BlendMode Blend() const { return blend; }
    void SetBlend(BlendMode mode) { blend = mode; }

    void SetColor(int id, Core::Color value);
    void SetColor(std::string_view property, Core::Color value) { SetColor(PropertyToId(property), value); }
    // Unset colours read clear (0, 0, 0, 0), except "_Color", which reads white.
    Core::Color GetColor(int id) const;
    Core::Color GetColor(std::string_view property) const { return GetColor(PropertyToId(property)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view property, float value) { SetFloat(PropertyToId(property), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view property) const { return GetFloat(PropertyToId(property)); }
    bool HasProperty(int id) const { return properties.Has(id); }
    bool HasProperty(std::string_view property) const { return HasProperty(PropertyToId(property)); }

    const MaterialProperties& Properties() const { return properties; }

    // The shader's inputs, cached so drawing reads no property list.
    Core::Color Tint() const { return tint; }
    Core::Color Overlay() const { return overlay; }
    float Dissolve() const { return dissolve; }

private:
    std::string name;
    BlendMode blend = BlendMode::Alpha;
    MaterialProperties properties;
    Core::Color tint = Core::Color::White();
    Core::Color overlay = Core::Color::Clear();
    float dissolve = 0.0f;
};

} // namespace Engine::Render
