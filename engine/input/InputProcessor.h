#pragma once

#include "engine/input/InputValue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

struct InputSettings;

// A step applied to a binding's value before the action sees it.
//   normalizeVector2                     vector to unit length (zero stays zero)
//   invert                               negate
//   invertVector2  invertX, invertY      negate the chosen components (both by default)
//   scale          factor                multiply a scalar or vector
//   scaleVector2   x, y                  multiply components
//   clamp          min, max              clamp a scalar
//   axisDeadzone   min, max              scalar dead zone (0: the system default)
//   stickDeadzone  min, max              radial dead zone (0: the system default)
class InputProcessor {
public:
    enum class Type {
        NormalizeVector2,
        Invert,
        InvertVector2,
        Scale,
        ScaleVector2,
        Clamp,
        AxisDeadzone,
        StickDeadzone
    };

    // Parameters not given take their defaults; an unknown name or parameter fills `error`.
    static std::optional<InputProcessor> Make(std::string_view name, const std::map<std::string, float>& parameters,
                                              std::string& error);

    Type GetType() const { return type; }
    std::string_view Name() const;
    float Parameter(std::string_view name) const;
    InputValue Apply(InputValue value, const InputSettings& settings) const;

private:
    Type type = Type::Scale;
    std::map<std::string, float, std::less<>> parameters;
};

} // namespace Engine::Input
