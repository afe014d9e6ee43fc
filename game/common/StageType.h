#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Fernhollow {

// The kind of playing field a stage is laid out on. The values are authored
// content, so they never change.
enum class StageType : std::int32_t {
    Endless = 0,
    VerticalEndless = 1,
    HorizontalEndless = 2,
    Rect = 3,
};

// The name used in content files ("Endless", ...); none for an unknown one.
constexpr std::optional<StageType> StageTypeFromName(std::string_view name)
{
    if (name == "Endless") {
        return StageType::Endless;
    }
    if (name == "VerticalEndless") {
        return StageType::VerticalEndless;
    }
    if (name == "HorizontalEndless") {
        return StageType::HorizontalEndless;
    }
    if (name == "Rect") {
        return StageType::Rect;
    }
    return std::nullopt;
}

} // namespace Fernhollow
