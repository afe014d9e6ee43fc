#pragma once

#include <filesystem>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Drops {

class ExperienceManager;

// The experience manager of the game scene with the XP curve of
// content/experience/experience.json.
class ExperienceTemplates {
public:
    static constexpr const char* CURVE_FILE = "experience/experience.json";

    // Throws Engine::Core::LoadError when the curve is broken. The in-game
    // screen's XP bar (ExperienceUI) is linked by whoever builds the screen.
    static ExperienceManager* CreateExperienceManager(Engine::Core::Transform* parent,
                                                      const std::filesystem::path& contentRoot);
};

} // namespace Fernhollow::Drops
