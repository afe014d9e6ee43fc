#pragma once

namespace Fernhollow::Abilities {

// Base of every ability's level record. A level record holds the absolute
// values of its ability at that level; each ability has its own class.
class AbilityLevel {
public:
    virtual ~AbilityLevel() = default;

protected:
    AbilityLevel() = default;
    AbilityLevel(const AbilityLevel&) = default;
    AbilityLevel& operator=(const AbilityLevel&) = default;
};

} // namespace Fernhollow::Abilities
