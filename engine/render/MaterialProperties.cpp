/*
 * Keeps one entry per property id in a flat vector, found by linear search. An entry holds either
 * a colour or a float, and the last setter called decides which. A read of the other kind fails
 * just like a read of an id that was never set.
 */
#include "engine/render/MaterialProperties.h"

namespace Engine::Render {

// The pointer is good only until the next push_back or Clear.
MaterialProperties::Entry* MaterialProperties::FindEntry(int id)
{
    for (auto& e : entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

const MaterialProperties::Entry* MaterialProperties::FindEntry(int id) const
{
    for (const auto& e : entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

void MaterialProperties::SetColor(int id, Core::Color value)
{
    if (Entry* e = FindEntry(id)) {
        e->isColor = true;
        e->color = value;
        return;
    }
    entries.push_back({id, true, value, 0.0f});
}

void MaterialProperties::SetFloat(int id, float value)
{
    if (Entry* e = FindEntry(id)) {
        e->isColor = false;
        e->number = value;
        return;
    }
    entries.push_back({id, false, Core::Color::Clear(), value});
}

// On failure `out` is left untouched, so callers can preload it with their default.
bool MaterialProperties::TryGetColor(int id, Core::Color& out) const
{
    const Entry* e = FindEntry(id);
    if (e == nullptr || !e->isColor) {
        return false;
    }
    out = e->color;
    return true;
}

bool MaterialProperties::TryGetFloat(int id, float& out) const
{
    const Entry* e = FindEntry(id);
    if (e == nullptr || e->isColor) {
        return false;
    }
    out = e->number;
    return true;
}

bool MaterialProperties::Has(int id) const { return FindEntry(id) != nullptr; }

} // namespace Engine::Render
