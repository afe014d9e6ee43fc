/*
 * Keeps the run's XP and level and turns gained XP into level-ups. Init sets the level, the XP and
 * the requirement; AddXP then adds to the XP and either raises one level at once or starts
 * LevelUpRoutine when two or more are due. Both ways go through IncreaseLevel. Init has to come
 * before AddXP, because targetXP is 0 until then and any XP would count as a level.
 */
#include "game/gameplay/drops/ExperienceManager.h"

#include "engine/core/Log.h"
#include "game/audio/IAudioManager.h"
#include "game/common/PresetData.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/drops/ExperienceUI.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"

#include <limits>

namespace Fernhollow::Drops {

using Engine::Core::Log;

void ExperienceManager::OnDestroy() { Easing::EasingExtensions::StopIfExists(progressTimer); }

float ExperienceManager::GetXP(std::int32_t levelId) const
{
    if (!experienceData) {
        Log::Error("Experience manager has no experience curve; no level can be reached");
        return std::numeric_limits<float>::infinity();
    }
    return experienceData->GetXP(levelId);
}

void ExperienceManager::Init(const std::optional<PresetData>& testingPreset)
{
    Init(testingPreset ? &*testingPreset : nullptr);
}

void ExperienceManager::Init(const PresetData* testingPreset)
{
    // Cleared first, so a repeated Init without a save manager does not keep the earlier record.
    stageSave = nullptr;
    if (Save::ISaveManager* saves = GameController::SaveManager()) {
        stageSave = saves->GetSave<StageSave>("Stage");
    }
    if (stageSave == nullptr) {
        Log::Error("Experience manager has no stage save; level and XP are not kept");
    }
    xp = 0.0f;
    level = 0;
    // A preset wins over the saved run. It sets only the level, XP stays 0, and the record is not
    // written here.
    if (testingPreset != nullptr) {
        level = testingPreset->XPLevel();
    } else if (stageSave != nullptr) {
        // True means a new run: the record is zeroed to match the level and XP set above.
        if (stageSave->ResetStageData()) {
            stageSave->SetXPLEVEL(0);
            stageSave->SetXP(0.0f);
        } else {
            level = stageSave->XPLEVEL();
            xp = stageSave->XP();
        }
    }
    targetXP = GetXP(level);

    // A repeated Init replaces the pending bar update instead of leaving two.
    Easing::EasingExtensions::StopIfExists(progressTimer);
    // The bar's rectangle is laid out by then.
    auto self = SelfRef<ExperienceManager>();
    progressTimer = Easing::EasingManager::DoNextFrame([self] {
        if (ExperienceManager* manager = self.Get()) {
            manager->ShowProgress();
        }
    });
    if (experienceUI != nullptr) {
        experienceUI->SetLevelText(level + 1);
    }
}

void ExperienceManager::ShowProgress()
{
    if (experienceUI != nullptr) {
        // The test avoids dividing by a requirement of 0. An infinite requirement gives 0, an
        // empty bar.
        experienceUI->SetProgress(targetXP > 0.0f ? xp / targetXP : 0.0f);
    }
}

void ExperienceManager::AddXP(float amount)
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    xp += amount * (player != nullptr ? player->XPMultiplier() : 1.0f);
    if (stageSave != nullptr) {
        stageSave->SetXP(xp);
    }
    // A queue already running takes this XP too when its turn comes.
    if (!levelUpRoutine.IsRunning() && xp >= targetXP) {
        // Tests whether the XP covers this level and the next. With requirements of 10 and 13, 23
        // XP starts the queue, while 22 raises one level directly and leaves 12.
        if (xp >= targetXP + GetXP(level + 1)) {
            levelUpRoutine = StartRoutine(LevelUpRoutine());
        } else {
            IncreaseLevel();
        }
    }
    ShowProgress();
}

void ExperienceManager::IncreaseLevel()
{
    level += 1;
    // Must use the old requirement, so it comes before targetXP is replaced below.
    xp -= targetXP;
    if (stageSave != nullptr) {
        stageSave->SetXPLEVEL(level);
        stageSave->SetXP(xp);
    }
    targetXP = GetXP(level);
    if (experienceUI != nullptr) {
        experienceUI->SetLevelText(level + 1);
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(LEVEL_UP_HASH, 1.0f, 1.0f);
    }
    // Raised last, so listeners already see the new level, XP and requirement.
    onXpLevelChanged.Invoke(level);
}

Engine::Routines::Routine ExperienceManager::LevelUpRoutine()
{
    // Each level opens the level-up window, which stops game time: the wait
    // holds the next level back until the window has closed.
    while (xp >= targetXP) {
        IncreaseLevel();
        co_await Engine::Routines::Seconds{QUEUED_LEVEL_WAIT};
    }
    // Redraws the bar with the XP left over once the queue is done.
    ShowProgress();
}

} // namespace Fernhollow::Drops
