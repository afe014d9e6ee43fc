/*
 * Keeps one process-wide table of named layers, in which a layer's id is its index and its value
 * is a separate number to sort by. Lookups scan the table linearly. Entries are appended or
 * changed in place, so an id keeps its meaning until Reset.
 */
#include "engine/render/SortingLayer.h"

#include <vector>

namespace Engine::Render {

namespace {

struct Layer {
    std::string name;
    int value;
};

std::vector<Layer>& Layers()
{
    static std::vector<Layer> layers{{"Default", 0}};
    return layers;
}

} // namespace

int SortingLayer::Define(std::string_view name, int value)
{
    auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) {
            // A repeated name changes only the value; the id stays, so holders of it follow the
            // move.
            layers[i].value = value;
            return static_cast<int>(i);
        }
    }
    layers.push_back({std::string(name), value});
    return static_cast<int>(layers.size() - 1);
}

int SortingLayer::NameToId(std::string_view name)
{
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view SortingLayer::IdToName(int id)
{
    const auto& layers = Layers();
    return id >= 0 && static_cast<std::size_t>(id) < layers.size()
        ? std::string_view(layers[static_cast<std::size_t>(id)].name)
        : std::string_view();
}

int SortingLayer::ValueOf(int id)
{
    const auto& layers = Layers();
    return id >= 0 && static_cast<std::size_t>(id) < layers.size() ? layers[static_cast<std::size_t>(id)].value : 0;
}

// Shrinks to index 0, the entry the table starts with; ids above 0 then read as value 0 until
// defined again.
void SortingLayer::Reset() { Layers().resize(1); }

} // namespace Engine::Render
