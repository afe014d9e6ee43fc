/*
 * Turns names from the asset into composite types and modes, and merges the part values of a
 * composite into one value. Unknown names give an empty optional, which leaves the error to the
 * caller. Combine reads parts by position, so the order in PartNames and the indices in Combine
 * must change together.
 */
#include "engine/input/InputComposite.h"

#include "engine/input/ControlPath.h"

#include <cmath>

namespace Engine::Input {

std::optional<InputComposite::Type> InputComposite::ParseType(std::string_view name)
{
    if (ControlPath::EqualsIgnoreCase(name, "2DVector")) {
        return Type::Vector2;
    }
    if (ControlPath::EqualsIgnoreCase(name, "1DAxis")) {
        return Type::Axis;
    }
    return std::nullopt;
}

std::optional<InputComposite::Mode> InputComposite::ParseMode(std::string_view name)
{
    if (ControlPath::EqualsIgnoreCase(name, "digitalNormalized")) {
        return Mode::DigitalNormalized;
    }
    if (ControlPath::EqualsIgnoreCase(name, "digital")) {
        return Mode::Digital;
    }
    if (ControlPath::EqualsIgnoreCase(name, "analog")) {
        return Mode::Analog;
    }
    return std::nullopt;
}

std::string_view InputComposite::TypeName(Type type) { return type == Type::Vector2 ? "2DVector" : "1DAxis"; }

const std::vector<std::string_view>& InputComposite::PartNames(Type type)
{
    static const std::vector<std::string_view> vector2 = {"up", "down", "left", "right"};
    static const std::vector<std::string_view> axis = {"negative", "positive"};
    return type == Type::Vector2 ? vector2 : axis;
}

InputValue InputComposite::Combine(const std::vector<float>& parts, float pressPoint) const
{
    // A part missing from the list reads as zero. Outside analog mode a value at the press point
    // already counts as fully pressed.
    auto part = [&](std::size_t i) {
        const float v = i < parts.size() ? parts[i] : 0.0f;
        if (mode == Mode::Analog) {
            return v;
        }
        return v >= pressPoint ? 1.0f : 0.0f;
    };
    if (type == Type::Axis) {
        return InputValue::Scalar(part(1) - part(0));
    }
    float x = part(3) - part(2);
    float y = part(0) - part(1);
    if (mode == Mode::DigitalNormalized) {
        const float m = std::sqrt(x * x + y * y);
        // Opposite parts cancel, so left and right together give length 0; the test keeps that
        // from being divided by.
        if (m > 1e-6f) {
            x /= m;
            y /= m;
        }
    }
    return InputValue::Vector2(x, y);
}

} // namespace Engine::Input
