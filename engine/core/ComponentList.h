#pragma once

#include <cstddef>
#include <vector>

namespace Engine::Core {

// Unordered list of registered components, each knowing its own slot
// (`systemSlot`, NO_SLOT when absent) so removal is constant time. Removal
// during ForEach leaves a hole, closed once the pass ends; items added during
// a pass wait for the next one. Main thread only.
template <typename T>
class ComponentList {
public:
    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);

    void Add(T* item)
    {
        const std::size_t slot = item->systemSlot;
        if (slot < items.size() && items[slot] == item) {
            return;
        }
        item->systemSlot = items.size();
        items.push_back(item);
    }

    void Remove(T* item)
    {
        const std::size_t slot = item->systemSlot;
        if (slot >= items.size() || items[slot] != item) {
            return;
        }
        item->systemSlot = NO_SLOT;
        if (iterating) {
            items[slot] = nullptr;
            holes = true;
            return;
        }
        T* last = items.back();
        items[slot] = last;
        last->systemSlot = slot;
        items.pop_back();
    }

    template <typename Fn>
    void ForEach(Fn&& fn)
    {
        iterating = true;
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = items[i]) {
                fn(*item);
            }
        }
        iterating = false;
        if (holes) {
            std::size_t out = 0;
            for (T* item : items) {
                if (item != nullptr) {
                    item->systemSlot = out;
                    items[out++] = item;
                }
            }
            items.resize(out);
            holes = false;
        }
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const T* item : items) {
            n += item != nullptr ? 1 : 0;
        }
        return n;
    }

private:
    std::vector<T*> items;
    bool iterating = false;
    bool holes = false;
};

} // namespace Engine::Core
