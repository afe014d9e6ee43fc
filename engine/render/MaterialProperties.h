#pragma once

#include "engine/core/Color.h"

#include <vector>

namespace Engine::Render {

// A small set of colour and float values keyed by property id. Materials and
// property blocks both hold one; there are only ever a handful of entries.
class MaterialProperties {
public:
    void SetColor(int id, Core::Color value);
    void SetFloat(int id, float value);
    bool TryGetColor(int id, Core::Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    bool Has(int id) const;
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    bool operator==(const MaterialProperties&) const = default;

private:
    struct Entry {
        int id;
        bool isColor;
        Core::Color color;
        float number;
        bool operator==(const Entry&) const = default;
    };
    Entry* FindEntry(int id);
    const Entry* FindEntry(int id) const;

    std::vector<Entry> entries;
};

} // namespace Engine::Render
