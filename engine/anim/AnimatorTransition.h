#pragma once

#include "engine/anim/AnimatorCondition.h"

#include <vector>

namespace Engine::Anim {

// A switch from one state (or from any state) to another, taken when every
// condition holds and, with an exit time, once the source state has played
// that far (normalised: 1 = one pass of its clip). Transitions are immediate;
// `duration` is kept for the data but nothing is cross-faded.
struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;

    int from = ANY_STATE;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    // Any-state transitions only: may restart the state it leads to.
    bool canTransitionToSelf = false;
};

} // namespace Engine::Anim
