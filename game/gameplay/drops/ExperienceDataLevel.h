#pragma once

namespace Fernhollow::Drops {

// One level of the XP curve: the XP needed to leave it, and the factor that
// made it from the level before.
struct ExperienceDataLevel {
    float multiplier = 0.0f;
    float xp = 0.0f;
};

} // namespace Fernhollow::Drops
