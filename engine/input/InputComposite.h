#pragma once

#include "engine/input/ControlType.h"
#include "engine/input/InputValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

// A binding made of parts, each bound to its own controls.
//   "2DVector": parts up, down, left, right -> Vector2
//   "1DAxis":   parts negative, positive    -> Axis
// Modes of 2DVector: digitalNormalized (default: parts read as pressed or not, the
// result has length 1, so W+D gives (0.707, 0.707)), digital (pressed or not, not
// normalised: (1, 1)), analog (part values as they are).
struct InputComposite {
    enum class Type { Vector2, Axis };
    enum class Mode { DigitalNormalized, Digital, Analog };

    Type type = Type::Vector2;
    Mode mode = Mode::DigitalNormalized;

    static std::optional<Type> ParseType(std::string_view name);
    static std::optional<Mode> ParseMode(std::string_view name);
    static std::string_view TypeName(Type type);
    // The part names this composite takes, in evaluation order.
    static const std::vector<std::string_view>& PartNames(Type type);

    ControlType Produces() const { return type == Type::Vector2 ? ControlType::Vector2 : ControlType::Axis; }
    // `parts` holds one actuation per part name, in PartNames order.
    InputValue Combine(const std::vector<float>& parts, float pressPoint) const;
};

} // namespace Engine::Input
