#pragma once

#include <string>
#include <string_view>

namespace Engine::Render {

// Named sorting layers drawn in ascending value; "Default" (id 0, value 0)
// always exists. Within a layer, the renderer's order decides.
class SortingLayer {
public:
    static constexpr int DEFAULT_ID = 0;

    // Adds a layer (or moves an existing one) and returns its id.
    static int Define(std::string_view name, int value);
    // -1 for an unknown name.
    static int NameToId(std::string_view name);
    static std::string_view IdToName(int id);
    static int ValueOf(int id);
    // Drops every layer but "Default" (tests).
    static void Reset();
};

} // namespace Engine::Render
