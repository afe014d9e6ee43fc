/*
 * Polls the load progress each frame and turns it into a bar width and a percentage, with every
 * change going through Show.
 */
#include "game/ui/menu/LoadingScreenBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/Strings.h"
#include "game/run/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Fernhollow::Menu {

// Rescales so that the hold point counts as full: 0.45 gives 0.5, and 0.9 or more gives 1.
float LoadingScreenBehavior::BarFill(std::optional<float> progress)
{
    if (!progress) {
        return 0.0f;
    }
    return std::clamp(*progress / ACTIVATION_PROGRESS, 0.0f, 1.0f);
}

void LoadingScreenBehavior::Awake()
{
    // A source set before Awake is kept.
    if (!progressSource) {
        progressSource = [] { return GameController::SceneLoadProgress(); };
    }
    if (label) {
        label->SetText(Localization::Text(LOADING_TEXT_KEY));
    }
    Show(0.0f);
}

void LoadingScreenBehavior::Update()
{
    // Never runs backwards: the unload before the load reads as "no load yet".
    Show(std::max(shown, BarFill(progressSource())));
}

void LoadingScreenBehavior::Show(float fill)
{
    shown = fill;
    if (progressBar) {
        const float width = fill * progressBarWidth;
        // With a full width of 922, a fill of 0.04 is 36.9 wide and hides the bar, while 0.05 is
        // 46.1 and shows it. The percentage goes on counting either way.
        progressBar->GetGameObject()->SetActive(width >= MIN_BAR_WIDTH);
        progressBar->GetRectTransform()->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal,
                                                                   width > MIN_BAR_WIDTH ? width : MIN_BAR_WIDTH);
    }
    if (percentLabel) {
        percentLabel->SetText(std::to_string(static_cast<int>(std::lround(fill * 100.0f))) + "%");
    }
}

} // namespace Fernhollow::Menu
