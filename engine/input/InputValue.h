#pragma once

#include <array>
#include <cmath>
#include <type_traits>

namespace Engine::Input {

// The value of a control or an action: a button or axis (1 float), a 2D or 3D
// vector, or a quaternion (x, y, z, w). Read it as the type the caller wants;
// vectors read as a scalar give their length, scalars read as a vector give (v, 0).
struct InputValue {
    std::array<float, 4> v{};
    int count = 1;

    // A control is "pressed" at or above this actuation unless a setting says otherwise.
    static constexpr float DEFAULT_PRESS_POINT = 0.5f;

    static constexpr InputValue Scalar(float x) { return {{x, 0.0f, 0.0f, 0.0f}, 1}; }
    static constexpr InputValue Vector2(float x, float y) { return {{x, y, 0.0f, 0.0f}, 2}; }
    static constexpr InputValue Vector3(float x, float y, float z) { return {{x, y, z, 0.0f}, 3}; }
    static constexpr InputValue Quaternion(float x, float y, float z, float w) { return {{x, y, z, w}, 4}; }
    static constexpr InputValue Zero(int count) { return {{0.0f, 0.0f, 0.0f, 0.0f}, count}; }

    float Magnitude() const
    {
        if (count <= 1) {
            return std::fabs(v[0]);
        }
        float sum = 0.0f;
        for (int i = 0; i < count && i < 4; ++i) {
            sum += v[i] * v[i];
        }
        return std::sqrt(sum);
    }

    bool IsZero() const
    {
        for (int i = 0; i < count && i < 4; ++i) {
            if (v[i] != 0.0f) {
                return false;
            }
        }
        return true;
    }

    bool operator==(const InputValue& o) const
    {
        if (count != o.count) {
            return false;
        }
        for (int i = 0; i < count && i < 4; ++i) {
            if (v[i] != o.v[i]) {
                return false;
            }
        }
        return true;
    }

    // bool: actuated at the default press point; arithmetic: the scalar (or a
    // vector's length); any type constructible from 2, 3 or 4 floats (vectors,
    // quaternions): the components, using the most the type accepts.
    template <class T>
    T As() const
    {
        if constexpr (std::is_same_v<T, bool>) {
            return Magnitude() >= DEFAULT_PRESS_POINT;
        } else if constexpr (std::is_arithmetic_v<T>) {
            return static_cast<T>(count <= 1 ? v[0] : Magnitude());
        } else if constexpr (requires { T{v[0], v[1], v[2], v[3]}; }) {
            return T{v[0], v[1], v[2], v[3]};
        } else if constexpr (requires { T{v[0], v[1], v[2]}; }) {
            return T{v[0], v[1], v[2]};
        } else {
            static_assert(
                requires {
                    T{v[0], v[1]};
                },
                "InputValue reads as bool, a number, or a type built from 2-4 floats");
            return T{v[0], v[1]};
        }
    }
};

} // namespace Engine::Input
