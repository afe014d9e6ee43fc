#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Fernhollow::Extensions {

namespace Detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
} // namespace Detail

// Uniform picks from collections, drawn from the engine's global generator so a
// seeded run picks the same things every time. No weights.
class EnumerableExtensions {
public:
    // The element at a random index; the list is unchanged. An empty list is a
    // caller error.
    template <class T>
    static T& Random(std::vector<T>& list)
    {
        return list[RandomIndex(list.size())];
    }
    template <class T>
    static const T& Random(const std::vector<T>& list)
    {
        return list[RandomIndex(list.size())];
    }
    // A temporary would leave the caller with a dangling element.
    template <class T>
    static const T& Random(std::vector<T>&& list) = delete;

    // Any other sequence (maps, sets, views): count it, draw a position, walk
    // to it. An empty sequence gives a default value (for a map, an empty key
    // and a zero value).
    template <std::ranges::forward_range R>
    requires(!Detail::IsVector<std::remove_cvref_t<R>>::value) static std::ranges::range_value_t<R> Random(
        const R& sequence)
    {
        using Value = std::ranges::range_value_t<R>;
        const auto count = static_cast<std::size_t>(std::ranges::distance(sequence));
        if (count == 0) {
            return Value{};
        }
        const auto r = static_cast<std::size_t>(Engine::Core::Random::Range(0, static_cast<int>(count)));
        auto it = std::ranges::begin(sequence);
        std::ranges::advance(it, static_cast<std::ranges::range_difference_t<R>>(r));
        return *it;
    }

    // The element at a random index, removed from the list (later elements move
    // down one place). An empty list is a caller error.
    template <class T>
    static T PopRandom(std::vector<T>& list)
    {
        const std::size_t index = RandomIndex(list.size());
        T element = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return element;
    }

private:
    static std::size_t RandomIndex(std::size_t count)
    {
        if (count == 0) {
            throw std::out_of_range("random pick from an empty list");
        }
        return static_cast<std::size_t>(Engine::Core::Random::Range(0, static_cast<int>(count)));
    }
};

} // namespace Fernhollow::Extensions
