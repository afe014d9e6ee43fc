/*
 * Creates the loading screen's canvas from back to front: an opaque backdrop that also takes the
 * pointer, the dimmed picture, the title, then the progress parts. The loading behaviour goes on
 * the canvas root and is given its bar, label and percentage as each is made.
 */
#include "game/ui/menu/LoadingScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/menu/LoadingScreenBehavior.h"
#include "game/ui/menu/ScalerHelper.h"
#include "game/ui/menu/SpinnerBehavior.h"

namespace Fernhollow::Menu {

using Engine::Core::Color;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Style = UI::UIStyle;
using UI::UIKit;

LoadingScreenBehavior* LoadingScreenBuilder::Build()
{
    // Must come before the components and last until the return: LoadingScreenBehavior's Awake
    // works on the bar, label and percentage, which are assigned only after the component has been
    // added.
    Engine::Core::World::AwakeHold hold;
    RectTransform* root = RectTransform::Create("Loading Screen Canvas");
    auto* canvas = root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(CANVAS_SORTING_ORDER);
    auto* scaler = root->GetGameObject()->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Style::REFERENCE_RESOLUTION);
    scaler->SetMatchWidthOrHeight(1.0f);
    root->GetGameObject()->AddComponent<ScalerHelper>();

    // Opaque and above the menu: it hides the scenes being swapped behind it.
    UIKit::Picture(UIKit::Stretch(root, "Backdrop"), {}, Style::INK)->SetRaycastTarget(true);
    UIKit::Backdrop(UIKit::Stretch(root, "Background"), Style::SPRITE_MENU_BACKGROUND, Color(0.5f, 0.52f, 0.58f, 1.0f));

    // The fern and both names are placed relative to this rect, so moving it moves the whole
    // title.
    RectTransform* title = UIKit::Rect(root, "Title", {0.0f, 90.0f}, {900.0f, 260.0f});
    UIKit::Picture(UIKit::Rect(title, "Fern", {-250.0f, 0.0f}, {190.0f, 190.0f}), Style::SPRITE_MENU_FERN);
    UIKit::LineLabel(UIKit::Rect(title, "Name", {60.0f, 20.0f}, {440.0f, 170.0f}), UI::TextKey{"game.title"}, 150.0f,
                     Style::ACCENT_LIGHT, 8.0f);
    UIKit::LineLabel(UIKit::Rect(title, "Latin Name", {60.0f, -90.0f}, {440.0f, 50.0f}), UI::TextKey{"game.subtitle"},
                     Style::FONT_SMALL, Style::TEXT_MUTED, Style::OUTLINE_SMALL);

    auto* behavior = root->GetGameObject()->AddComponent<LoadingScreenBehavior>();

    RectTransform* track = UIKit::Rect(root, "Progress Track", {0.0f, -300.0f}, {940.0f, 56.0f});
    UIKit::Panel(track, Style::SLOT, Style::SPRITE_ROUNDED)->SetRaycastTarget(false);
    constexpr float INSET = 9.0f;
    // 940 less 9 at each end is 922. The fill's height of 38 in the 56 high track leaves the same
    // 9 above and below.
    const float innerWidth = 940.0f - 2.0f * INSET;
    // Anchor and pivot are both at the left middle, so a change of width moves only the right end
    // and the bar grows rightwards.
    RectTransform* fillRect =
        UIKit::Rect(track, "Progress Fill", {INSET, 0.0f}, {innerWidth, 38.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
    Image* fill = UIKit::Panel(fillRect, Style::ACCENT, Style::SPRITE_ROUNDED);
    fill->SetRaycastTarget(false);
    // The width that stands for a fill of 1; it has to match the space inside the track.
    behavior->progressBarWidth = innerWidth;
    behavior->progressBar = fill;

    RectTransform* labelRect = UIKit::Rect(root, "Loading Label", {-40.0f, -225.0f}, {500.0f, 70.0f});
    behavior->label = UIKit::LineLabel(labelRect, UI::TextKey{LoadingScreenBehavior::LOADING_TEXT_KEY},
                                       Style::FONT_HEADING, Style::TEXT, Style::OUTLINE_SMALL);
    RectTransform* spinner = UIKit::Rect(root, "Spinner", {-250.0f, -225.0f}, {56.0f, 56.0f});
    UIKit::Picture(spinner, Style::SPRITE_MENU_SPINNER, Style::ACCENT_LIGHT);
    spinner->GetGameObject()->AddComponent<SpinnerBehavior>();
    // The box ends at 400 + 70 = 470, level with the track's right end, and right alignment keeps
    // the percent sign there as digits are added.
    behavior->percentLabel =
        UIKit::LineLabel(UIKit::Rect(root, "Percent", {400.0f, -225.0f}, {140.0f, 60.0f}), "0%", Style::FONT_BODY,
                         Style::TEXT_MUTED, Style::OUTLINE_SMALL, Engine::Text::HorizontalAlignment::Right);
    return behavior;
}

} // namespace Fernhollow::Menu
