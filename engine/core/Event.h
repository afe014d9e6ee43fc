/*
 * Calls its handlers in the order they subscribed. Removal only zeroes an entry's token, and
 * Compact erases such entries once no Invoke is running, so positions hold still during nested
 * raises. The depth counter tells whether a raise is under way.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::Core {

using EventToken = std::uint64_t;

// A multicast callback list. Handlers added or removed while it is being
// raised take effect from the next raise; a removed handler is not called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler)
    {
        // The first token is 1, which leaves 0 free to mark removed entries.
        const EventToken token = ++lastToken;
        handlers.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(EventToken token)
    {
        for (auto& h : handlers) {
            if (h.token == token) {
                h.token = 0;
                dirty = true;
            }
        }
        if (depth == 0) {
            Compact();
        }
    }

    void Invoke(Args... args)
    {
        ++depth;
        // The count is taken before the loop, so handlers appended by a running handler lie beyond
        // it. Indexing is needed because such an append can reallocate the vector.
        const std::size_t count = handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers[i].token != 0) {
                // Copy: the handler may unsubscribe itself while running.
                Handler h = handlers[i].handler;
                h(args...);
            }
        }
        // Only the outermost raise compacts; erasing in an inner one would shift entries under the
        // outer loop's index.
        if (--depth == 0) {
            Compact();
        }
    }

    void Clear()
    {
        for (auto& h : handlers) {
            h.token = 0;
        }
        dirty = true;
        if (depth == 0) {
            Compact();
        }
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto& h : handlers) {
            n += h.token != 0 ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    void Compact()
    {
        if (!dirty) {
            return;
        }
        std::erase_if(handlers, [](const Entry& e) { return e.token == 0; });
        dirty = false;
    }

    std::vector<Entry> handlers;
    EventToken lastToken = 0;
    int depth = 0;
    bool dirty = false;
};

} // namespace Engine::Core
