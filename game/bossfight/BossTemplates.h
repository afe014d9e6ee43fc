#pragma once

#include <filesystem>
#include <memory>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Bossfight {

class BossfightDatabase;
class BossfightManager;

// The boss fights as authored under content/bossfight/: one file per boss
// with its health-bar name, body, attack numbers and fence. Loading checks
// every field and sprite and registers the templates of each boss, its
// hazards and its fence.
class BossTemplates {
public:
    static constexpr const char* DATABASE_FILE = "bossfight/bossfights.json";
    static constexpr int BOSS_SORTING_ORDER = 5;
    // Spikes and hands come out of the ground under the boss; shots and swords fly over everything.
    static constexpr int GROUND_HAZARD_SORTING_ORDER = 3;
    static constexpr int HAZARD_SORTING_ORDER = 36;
    static constexpr int FENCE_SORTING_ORDER = 2;

    // Throws a load error naming the file and field on broken content.
    static std::shared_ptr<const BossfightDatabase> LoadContent(const std::filesystem::path& contentRoot);
    // The manager on its own object under parent.
    static BossfightManager* CreateBossfightManager(Engine::Core::Transform* parent,
                                                    std::shared_ptr<const BossfightDatabase> database);
};

} // namespace Fernhollow::Bossfight
