#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/MoveDirection.h"

namespace Engine::UI {

// A navigation move: the direction and the raw vector it came from.
class AxisEventData : public BaseEventData {
public:
    explicit AxisEventData(EventSystem* system) : BaseEventData(system) {}

    MoveDirection moveDir = MoveDirection::None;
    Core::Vector2 moveVector{};
};

} // namespace Engine::UI
