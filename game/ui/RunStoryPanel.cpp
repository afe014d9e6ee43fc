/*
 * Writes a RunSummary into the panel's widgets. Fill sets the four run figures, sorts a copy of
 * the held abilities by damage and pairs them with the existing rows by index, taking icon and
 * title from the ability data that the stage's ability manager returns. Each widget pointer may be
 * null and is then skipped.
 */
#include "game/ui/RunStoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/localization/ContentNames.h"
#include "game/localization/Strings.h"
#include "game/run/RunSummary.h"
#include "game/run/StageController.h"
#include "game/ui/TextFit.h"
#include "game/ui/UITimer.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::UI {

std::string RunStoryPanel::LevelText(int levelIndex)
{
    return Localization::Format(LEVEL_FORMAT_KEY, {std::to_string(levelIndex + 1)});
}

std::string RunStoryPanel::DamageText(double damage)
{
    // Negative damage counts as 0 and halves round up, so 12.5 gives "13" and -3 gives "0".
    return std::to_string(static_cast<long long>(std::llround(std::max(damage, 0.0))));
}

void RunStoryPanel::Fill(const RunSummary& summary)
{
    if (timeText) {
        timeText->SetText(UITimer::Format(summary.time));
    }
    if (levelText) {
        levelText->SetText(std::to_string(summary.level));
    }
    if (killsText) {
        killsText->SetText(std::to_string(summary.kills));
    }
    if (goldText) {
        goldText->SetText(std::to_string(summary.gold));
    }

    // Sorted as a copy, since the summary is const and keeps its own order.
    std::vector<RunSummary::Ability> held = summary.abilities;
    // Largest first; equal damage keeps the order the abilities were taken in.
    std::stable_sort(held.begin(), held.end(),
                     [](const RunSummary::Ability& a, const RunSummary::Ability& b) { return a.damage > b.damage; });
    Abilities::AbilityManager* manager = StageController::AbilityManager();
    // The rows set the limit. With ten rows and three abilities, rows 3 to 9 are hidden; with
    // twelve abilities, the two that sort last are left out.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        AbilityRow& row = rows[i];
        const bool used = i < held.size();
        if (row.root) {
            row.root->SetActive(used);
        }
        if (!used) {
            continue;
        }
        const RunSummary::Ability& ability = held[i];
        // Without a manager or data for the type, the icon is cleared and the name stored in the
        // summary is shown instead of the localized title.
        const Abilities::AbilityData* data = manager ? manager->GetAbilityData(ability.type) : nullptr;
        if (row.icon) {
            row.icon->SetSprite(data ? data->Icon() : nullptr);
        }
        if (row.name) {
            TextFit::Show(row.name, data ? Localization::ContentNames::AbilityTitle(*data) : ability.name);
        }
        if (row.level) {
            row.level->SetText(LevelText(ability.level));
        }
        if (row.damage) {
            row.damage->SetText(DamageText(ability.damage));
        }
    }
    if (emptyText) {
        emptyText->GetGameObject()->SetActive(held.empty());
    }
}

} // namespace Fernhollow::UI
