/*
 * Maps property names to small integer ids and stores each material's values under those ids. One
 * process-wide registry hands out the ids, so an id means the same property in every material. The
 * setters write the property list and also refresh the separate fields that drawing reads for the
 * three shader properties.
 */
#include "engine/render/Material.h"

#include <deque>
#include <unordered_map>

namespace Engine::Render {

namespace {

struct PropertyRegistry {
    // With equal_to<>, this transparent hash lets find take a string_view without building a
    // std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> ids;
    // A deque, because appending never moves the strings already in it: views returned by
    // PropertyName stay valid as names are added.
    std::deque<std::string> names;

    PropertyRegistry()
    {
        // Fixed ids for the shader's own properties, in this order.
        Register(Material::COLOR_PROPERTY);
        Register(Material::OVERLAY_PROPERTY);
        Register(Material::DISSOLVE_PROPERTY);
    }
    int Register(std::string_view name)
    {
        if (auto it = ids.find(name); it != ids.end()) {
            return it->second;
        }
        // The id is the index the name is about to get: with three names stored, the next one gets
        // 3.
        const int id = static_cast<int>(names.size());
        names.emplace_back(name);
        ids.emplace(names.back(), id);
        return id;
    }
};

PropertyRegistry& Registry()
{
    static PropertyRegistry registry;
    return registry;
}

} // namespace

// An unknown name is registered here, so even a read by name can use up an id.
int Material::PropertyToId(std::string_view property) { return Registry().Register(property); }

std::string_view Material::PropertyName(int id)
{
    const auto& names = Registry().names;
    if (id < 0 || static_cast<std::size_t>(id) >= names.size()) {
        return {};
    }
    return names[static_cast<std::size_t>(id)];
}

// These literals rely on the order of the Register calls in the PropertyRegistry constructor;
// change both together.
int Material::ColorId() { return 0; }
int Material::OverlayId() { return 1; }
int Material::DissolveId() { return 2; }

Material::Material(std::string n) : name(std::move(n)) {}

std::shared_ptr<Material> Material::Create(std::string n) { return std::make_shared<Material>(std::move(n)); }

std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>(*this);
    // The suffix is added once, so a clone of a clone keeps the name it had.
    if (!name.ends_with(" (Instance)")) {
        copy->name = name + " (Instance)";
    }
    return copy;
}

void Material::SetColor(int id, Core::Color value)
{
    properties.SetColor(id, value);
    if (id == ColorId()) {
        tint = value;
    } else if (id == OverlayId()) {
        overlay = value;
    }
}

Core::Color Material::GetColor(int id) const
{
    Core::Color c;
    if (properties.TryGetColor(id, c)) {
        return c;
    }
    // Reached when the id is unset or currently holds a float.
    return id == ColorId() ? Core::Color::White() : Core::Color::Clear();
}

void Material::SetFloat(int id, float value)
{
    properties.SetFloat(id, value);
    if (id == DissolveId()) {
        dissolve = value;
    }
}

float Material::GetFloat(int id) const
{
    float v = 0.0f;
    properties.TryGetFloat(id, v);
    return v;
}

} // namespace Engine::Render
