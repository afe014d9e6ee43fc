#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <optional>

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Fernhollow::Menu {

// Shows how far the scene behind the loading screen has loaded. The progress
// comes from the game controller's scene flow (GameController::SceneLoadProgress);
// a held-back load stops at 0.9, which the bar shows as full.
class LoadingScreenBehavior : public Engine::Core::Component {
public:
    static constexpr const char* LOADING_TEXT_KEY = "loading.text";
    static constexpr float ACTIVATION_PROGRESS = 0.9f;

    // Authored. The bar is a rounded image anchored at the left of its track;
    // it grows to the track's inner width.
    Engine::UI::Image* progressBar = nullptr;
    float progressBarWidth = 0.0f;
    Engine::UI::Text* label = nullptr;
    Engine::UI::Text* percentLabel = nullptr;

    // Where the progress is read from; the game controller's unless replaced (tests).
    std::function<std::optional<float>()> progressSource;

    // Narrower than this the rounded ends would overlap: the bar hides.
    static constexpr float MIN_BAR_WIDTH = 40.0f;

    // 0..1 as the bar shows it.
    float Shown() const { return shown; }

    // The bar's fill for a load progress: 0.9 and above is full.
    static float BarFill(std::optional<float> progress);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(float fill);

    float shown = 0.0f;
};

} // namespace Fernhollow::Menu
