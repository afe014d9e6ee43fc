/*
 * Creates the experience manager object and gives it the XP curve. The curve is loaded before any
 * object is made, so a LoadError leaves nothing half-built behind.
 */
#include "game/gameplay/drops/ExperienceTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/drops/ExperienceManager.h"

namespace Fernhollow::Drops {

ExperienceManager* ExperienceTemplates::CreateExperienceManager(Engine::Core::Transform* parent,
                                                                const std::filesystem::path& contentRoot)
{
    auto curve = std::make_shared<const ExperienceData>(ExperienceData::Load(contentRoot / CURVE_FILE));
    ExperienceManager* manager = nullptr;
    // The builder passes the new component out through the captured manager pointer, which is what
    // the method returns.
    Engine::Core::Templates::Instantiate(
        [&manager, &curve](Engine::Core::Transform* p) {
            // With a parent, the object is created in the parent's scene and then attached to it.
            auto* root = Engine::Core::GameObject::Create("Experience Manager",
                                                          p != nullptr ? p->GetGameObject()->GetScene() : nullptr);
            if (p != nullptr) {
                root->GetTransform()->SetParent(p, false);
            }
            manager = root->AddComponent<ExperienceManager>();
            manager->experienceData = curve;
            return root;
        },
        parent);
    return manager;
}

} // namespace Fernhollow::Drops
