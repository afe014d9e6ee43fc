#pragma once

#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"

#include <string_view>

namespace Engine::Render {

// Per-renderer overrides of material properties, without copying the
// material: values set here win over the material's when the block is applied
// to a renderer (SpriteRenderer::SetPropertyBlock).
class MaterialPropertyBlock {
public:
    void SetColor(int id, Core::Color value) { properties.SetColor(id, value); }
    void SetColor(std::string_view property, Core::Color value) { SetColor(Material::PropertyToId(property), value); }
    void SetFloat(int id, float value) { properties.SetFloat(id, value); }
    void SetFloat(std::string_view property, float value) { SetFloat(Material::PropertyToId(property), value); }
    // Unset values read clear / 0.
    Core::Color GetColor(int id) const
    {
        Core::Color c = Core::Color::Clear();
        properties.TryGetColor(id, c);
        return c;
    }
    Core::Color GetColor(std::string_view property) const { return GetColor(Material::PropertyToId(property)); }
    float GetFloat(int id) const
    {
        float v = 0.0f;
        properties.TryGetFloat(id, v);
        return v;
    }
    float GetFloat(std::string_view property) const { return GetFloat(Material::PropertyToId(property)); }
    bool HasProperty(int id) const { return properties.Has(id); }
    void Clear() { properties.Clear(); }
    bool IsEmpty() const { return properties.Empty(); }

    const MaterialProperties& Properties() const { return properties; }

private:
    MaterialProperties properties;
};

} // namespace Engine::Render
