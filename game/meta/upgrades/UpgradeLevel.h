#pragma once

#include <cstdint>

namespace Fernhollow::Upgrades {

// One level of a permanent upgrade: what it costs and the value it gives once bought.
class UpgradeLevel {
public:
    UpgradeLevel() = default;
    UpgradeLevel(std::int32_t cost, float value) : cost(cost), value(value) {}

    std::int32_t Cost() const { return cost; }
    float Value() const { return value; }

private:
    std::int32_t cost = 0;
    float value = 0.0f;
};

} // namespace Fernhollow::Upgrades
