#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Engine::Core {

namespace {

struct Hook {
    FrameHookId id;
    int order;
    std::function<void()> fn;
};

struct State {
    std::array<std::vector<Hook>, static_cast<std::size_t>(FramePhase::Count)> phases;
    FrameHookId lastId = 0;
};

State& S()
{
    // Never destroyed: objects still alive at exit remove their hooks from static destructors.
    static State* state = new State;
    return *state;
}

} // namespace

FrameHookId FrameHooks::Add(FramePhase phase, std::function<void()> hook, int order)
{
    auto& list = S().phases[static_cast<std::size_t>(phase)];
    // Ids are shared by all phases, so Remove needs no phase.
    const FrameHookId id = ++S().lastId;
    Hook h{id, order, std::move(hook)};
    // Equal orders keep the order they were added: a new 0 in a list of 0, 0, 100 goes to index 2.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(at, std::move(h));
    return id;
}

void FrameHooks::Remove(FrameHookId id)
{
    for (auto& list : S().phases) {
        std::erase_if(list, [id](const Hook& h) { return h.id == id; });
    }
}

void FrameHooks::Run(FramePhase phase)
{
    // A hook may add or remove hooks; run over a copy of the list.
    const auto list = S().phases[static_cast<std::size_t>(phase)];
    // A hook removed by an earlier one still runs in this pass.
    for (const auto& h : list) {
        h.fn();
    }
}

void FrameHooks::Clear()
{
    // lastId is kept, so an old id cannot match a later hook.
    for (auto& list : S().phases) {
        list.clear();
    }
}

} // namespace Engine::Core
