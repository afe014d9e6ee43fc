/*
 * Builds the run's whole UI tree in code and hands back a GameUI whose fields point at the parts
 * other systems drive. Small helpers make rects, bars, counters and rows; the Build functions
 * assemble them into HUD pieces and windows, then copy the pointers into the behaviour components.
 * CreateGameUI runs them under one AwakeHold, because components are added first and given their
 * fields afterwards. Call order matters there, since siblings built later are drawn over earlier
 * ones and get the taps before them. The end screens sit on separate canvases beside the game
 * screen, not inside it.
 */
#include "game/ui/GameUIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputModule.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/ui/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/ui/AbilitiesWindowBehavior.h"
#include "game/abilities/ui/LevelUpWindowBuilder.h"
#include "game/gameplay/drops/ExperienceUI.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/input/IInputManager.h"
#include "game/input/InputAsset.h"
#include "game/input/JoystickBehavior.h"
#include "game/localization/Strings.h"
#include "game/run/GameController.h"
#include "game/ui/BackgroundTintUI.h"
#include "game/ui/BossfightHealthbarBehavior.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/CurrencyCounterBehavior.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/HurtVignetteUI.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/RunStoryBuilder.h"
#include "game/ui/RunStoryPanel.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/StageCompleteScreen.h"
#include "game/ui/StageFailedScreen.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UITimer.h"
#include "game/ui/chest/ChestWindowBuilder.h"
#include "game/ui/menu/LanguageRow.h"
#include "game/ui/menu/ScalerHelper.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

namespace Fernhollow::UI {

using Abilities::LevelUpWindowBuilder;
using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Text::HorizontalAlignment;
using Engine::UI::RectTransform;

// Gives a spawner or similar caller a plain function to report kills to, without making it depend
// on the label's type. The result can be kept longer than this GameUI, as it captures its own
// reference and not `this`.
std::function<void(std::int32_t)> GameUI::KillCounter() const
{
    // A Ref is captured in place of the raw pointer so that the callback can find out, on each
    // call, whether the label still exists. With no label the Ref is empty and the returned
    // function simply does nothing, so callers need no null check of their own.
    auto label = killsLabel ? killsLabel->SelfRef<ScalingLabelBehavior>() : Engine::Core::Ref<ScalingLabelBehavior>();
    return [label](std::int32_t kills) {
        if (ScalingLabelBehavior* counter = label.Get()) {
            counter->SetAmount(kills);
        }
    };
}

namespace {

constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr Vector2 TOP_RIGHT{1.0f, 1.0f};
constexpr Vector2 TOP_CENTER{0.5f, 1.0f};
constexpr Vector2 LEFT{0.0f, 0.5f};

// Handed to the tint component as its target strength and fade length; the image itself starts at
// alpha 0.
constexpr float TINT_ALPHA = 0.65f;
constexpr float TINT_SECONDS = 0.3f;
constexpr float END_SCREEN_DIM_ALPHA = 0.78f;
// Offset from the centre of the touch area, not from a corner. On a 1920 x 1080 layout the ring's
// centre lies 320 from the left edge and 290 from the bottom; on a 2400 wide layout it lies 560
// from the left, as the offset stays the same.
constexpr Vector2 JOYSTICK_REST{-640.0f, -250.0f};
constexpr Vector2 JOYSTICK_RING_SIZE{300.0f, 300.0f};
constexpr Vector2 JOYSTICK_KNOB_SIZE{128.0f, 128.0f};
constexpr Vector2 HUD_ICON_SIZE{60.0f, 60.0f};
constexpr float HUD_ICON_GAP = 16.0f;
constexpr Vector2 PAUSE_BUTTON_SIZE{128.0f, 128.0f};
// Shared by the toggle and the volume rows, so both kinds line up in the pause window's columns.
// The offsets inside VolumeRow are derived from this width, while those in ToggleRow are fixed or
// hang from the row's edges.
constexpr Vector2 TOGGLE_ROW_SIZE{640.0f, 100.0f};
constexpr Vector2 SWITCH_SIZE{132.0f, 70.0f};

// Makes a canvas of its own with the scaling shared by the game screen and the end screens, and
// returns its rect so that content can be parented to it. A higher sorting order puts the whole
// canvas in front of those with a lower one, whatever the order in which they were built.
RectTransform* CanvasRoot(Transform* parent, const std::string& name, int sortingOrder)
{
    RectTransform* rect = RectTransform::Create(name, parent);
    GameObject* object = rect->GetGameObject();
    auto* canvas = object->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = object->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(UIStyle::REFERENCE_RESOLUTION);
    scaler->SetMatchMode(Engine::UI::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // A match of 1 weighs the height alone. With a reference height of 1080, a screen 1440 tall
    // scales the layout by 1.33, and a wider screen gains layout units at the sides instead of
    // larger controls.
    scaler->SetMatchWidthOrHeight(1.0f);
    object->AddComponent<Menu::ScalerHelper>();
    return rect;
}

// Spans the parent's width at the top (or at `anchorY`), `height` tall.
RectTransform* Band(Transform* parent, const std::string& name, float anchorY, float y, float inset, float height)
{
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0.0f, anchorY}, {1.0f, anchorY});
    // The pivot follows the anchor, so `y` moves the matching edge. At anchorY 1 a `y` of -18
    // leaves 18 units above the band; at 0.5 `y` moves the band's middle.
    rect->SetPivot({0.5f, anchorY});
    // With the anchors stretched sideways, the size delta is added to the parent's width. An inset
    // of 40 gives -80, so a 1920 wide parent yields a band 1840 wide with 40 free at each side.
    rect->SetSizeDelta({-2.0f * inset, height});
    rect->SetAnchoredPosition({0.0f, y});
    return rect;
}

// A rounded track with a mask-cut fill and a centred label.
struct Bar {
    RectTransform* rect;
    // The behaviours that display progress receive this mask and not the fill, which stays
    // stretched inside it.
    Engine::UI::RectMask2D* mask;
    Engine::UI::Text* label;
};

// Turns an already placed rect into a bar, so the caller decides position and size and may add its
// own components to the same object. The label starts empty and has to be filled by the caller or
// by the behaviour that receives it.
Bar MakeBar(RectTransform* rect, Color fill, float labelSize)
{
    UIKit::Panel(rect, UIStyle::SLOT.WithAlpha(0.9f), UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    RectTransform* maskRect = UIKit::Stretch(rect, "Mask");
    // Leaves a 6 unit rim of the track visible around the fill: a bar 50 tall gets a mask 38 tall.
    maskRect->SetOffsetMin({6.0f, 6.0f});
    maskRect->SetOffsetMax({-6.0f, -6.0f});
    auto* mask = maskRect->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    RectTransform* fillRect = UIKit::Stretch(maskRect, "Fill");
    Engine::UI::Image* fillImage = UIKit::Panel(fillRect, fill, UIStyle::SPRITE_BAR_FILL);
    fillImage->SetPixelsPerUnitMultiplier(1.0f);
    fillImage->SetRaycastTarget(false);
    // Parented to the bar and not to the mask, so the text isn't cut off along with the fill.
    // Being created after the mask, it is also drawn over it.
    RectTransform* labelRect = UIKit::Stretch(rect, "Label");
    Engine::UI::Text* label = UIKit::Label(labelRect, "", labelSize, UIStyle::TEXT, UIStyle::OUTLINE_SMALL);
    label->SetWrap(false);
    return {rect, mask, label};
}

// An icon and a number kept side by side from the top-left corner.
template <class TLabel>
TLabel* Counter(Transform* parent, const std::string& name, Vector2 position, const char* icon)
{
    RectTransform* group = UIKit::Rect(parent, name, position, {320.0f, 70.0f}, TOP_LEFT, TOP_LEFT);
    // The icon is placed by its middle, so half its width puts its left edge on the group's left
    // edge.
    RectTransform* iconRect = UIKit::Rect(group, "Icon", {HUD_ICON_SIZE.x / 2.0f, 0.0f}, HUD_ICON_SIZE, LEFT);
    Engine::UI::Image* iconImage = UIKit::Image(iconRect, Color::White(), icon);
    iconImage->SetRaycastTarget(false);
    constexpr float LABEL_WIDTH = 120.0f;
    // The value is placed by its middle too: 60 for the icon, 16 for the gap and half of 120 give
    // 136, so the text box runs from 76 to 196 inside the 320 wide group.
    RectTransform* labelRect = UIKit::Rect(group, "Value", {HUD_ICON_SIZE.x + HUD_ICON_GAP + LABEL_WIDTH / 2.0f, 2.0f},
                                           {LABEL_WIDTH, 70.0f}, LEFT);
    Engine::UI::Text* text =
        UIKit::Label(labelRect, "0", UIStyle::FONT_HUD_NUMBER, UIStyle::TEXT, UIStyle::OUTLINE_LARGE);
    text->SetWrap(false);
    // TLabel can be any component that has `label`, `icon` and `aligment` members and accepts the
    // Left value used here. Fields peculiar to one type, such as the currency ID, are left for the
    // caller to set.
    auto* counter = group->GetGameObject()->AddComponent<TLabel>();
    counter->label = text;
    counter->icon = iconImage;
    counter->aligment = ScalingLabelBehavior::AligmentType::Left;
    return counter;
}

// `y` is measured from the middle of the panel to the middle of the title. The box is 800 wide, so
// anything placed beside it must begin more than 400 from the centre.
Engine::UI::Text* Title(RectTransform* panel, const LabelText& text, float y, Color color)
{
    RectTransform* rect = UIKit::Rect(panel, "Title", {0.0f, y}, {800.0f, 110.0f});
    return UIKit::Label(rect, text, UIStyle::FONT_TITLE, color, UIStyle::OUTLINE_LARGE);
}

Engine::UI::Text* Subtitle(RectTransform* panel, const LabelText& text, float y)
{
    RectTransform* rect = UIKit::Rect(panel, "Subtitle", {0.0f, y}, {800.0f, 60.0f});
    return UIKit::Label(rect, text, UIStyle::FONT_BODY, UIStyle::TEXT_MUTED, 0.0f);
}

// Has to be called before the panel is created: as the first child of the root it lies behind the
// panel, while later it would cover the panel and its buttons.
void Dim(RectTransform* root)
{
    RectTransform* dim = UIKit::Stretch(root, "Dim");
    // Also keeps taps away from the hidden HUD below.
    UIKit::Image(dim, UIStyle::TINT.WithAlpha(END_SCREEN_DIM_ALPHA));
}

// Builds a row that is one large button, with the switch as a mere picture on it. The caller
// stores the returned behaviour in its window and can reach the button through `toggleButton` to
// link it for navigation.
Menu::ToggleBehavior* ToggleRow(RectTransform* panel, const std::string& name, const LabelText& text, const char* icon,
                                Vector2 position)
{
    RectTransform* row = UIKit::Rect(panel, name, position, TOGGLE_ROW_SIZE);
    // Left white so that the colour set given to the button below decides the shade in each state.
    Engine::UI::Image* background = UIKit::Panel(row, Color::White(), UIStyle::SPRITE_ROUNDED);
    auto* button = row->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    button->SetColors(UIKit::TintColors(UIStyle::PANEL_RAISED));
    row->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();

    RectTransform* iconRect = UIKit::Rect(row, "Icon", {56.0f, 0.0f}, {60.0f, 60.0f}, LEFT);
    UIKit::Image(iconRect, Color::White(), icon)->SetRaycastTarget(false);
    RectTransform* labelRect = UIKit::Rect(row, "Label", {104.0f, 0.0f}, {320.0f, 80.0f}, LEFT, LEFT);
    UIKit::Label(labelRect, text, UIStyle::FONT_BUTTON, UIStyle::TEXT, UIStyle::OUTLINE_SMALL,
                 HorizontalAlignment::Left);
    // Anchor and pivot are both at the right edge, so the switch ends 28 short of it. In the 640
    // wide row it covers 480 to 612, and the label, from 104 to 424, stays clear of it.
    RectTransform* switchRect = UIKit::Rect(row, "Switch", {-28.0f, 0.0f}, SWITCH_SIZE, {1.0f, 0.5f}, {1.0f, 0.5f});
    Engine::UI::Image* switchImage = UIKit::Image(switchRect, Color::White(), UIStyle::SPRITE_TOGGLE_OFF);
    switchImage->SetRaycastTarget(false);

    auto* toggle = row->GetGameObject()->AddComponent<Menu::ToggleBehavior>();
    // The switch starts with the off sprite; both sprites are handed over so that the behaviour
    // can swap them on this one image.
    toggle->toggleImage = switchImage;
    toggle->onSprite = UIKit::FindSprite(UIStyle::SPRITE_TOGGLE_ON);
    toggle->offSprite = UIKit::FindSprite(UIStyle::SPRITE_TOGGLE_OFF);
    toggle->toggleButton = button;
    return toggle;
}

// Icon, label, the level's slider and its percentage, in a toggle row's place.
Menu::VolumeSliderBehavior* VolumeRow(RectTransform* panel, const std::string& name, const LabelText& text,
                                      const char* icon, Vector2 position)
{
    RectTransform* row = UIKit::Rect(panel, name, position, TOGGLE_ROW_SIZE);
    Engine::UI::Image* background = UIKit::Panel(row, Color::White(), UIStyle::SPRITE_ROUNDED);
    RectTransform* iconRect = UIKit::Rect(row, "Icon", {56.0f, 0.0f}, {60.0f, 60.0f}, LEFT);
    UIKit::Image(iconRect, Color::White(), icon)->SetRaycastTarget(false);
    RectTransform* labelRect = UIKit::Rect(row, "Label", {104.0f, 0.0f}, {110.0f, 80.0f}, LEFT, LEFT);
    UIKit::Label(labelRect, text, UIStyle::FONT_BUTTON, UIStyle::TEXT, UIStyle::OUTLINE_SMALL,
                 HorizontalAlignment::Left);
    const float half = TOGGLE_ROW_SIZE.x / 2.0f;
    // Measured from the row's middle: half is 320, so the track starts at -90, which is 230 from
    // the left edge. The label's box ends at 214, leaving 16 between them.
    const float trackLeft = -half + 230.0f;
    // Room for the knob at the top end before the percentage.
    const float trackRight = half - 170.0f;
    // The slider is placed by its middle, so both ends are turned into a centre and a length: from
    // -90 to 150 gives a centre of 30 and a width of 240. The percentage's box starts at 193,
    // which leaves 43 for the knob. Changing either end means checking the label or the percentage
    // next to it.
    Engine::UI::Slider* slider =
        UIKit::Slider(row, {(trackLeft + trackRight) / 2.0f, 0.0f}, {trackRight - trackLeft, 24.0f});
    // The whole row's background is the slider's target graphic, so the row changes shade as a
    // toggle row does, though only the slider itself is operated.
    slider->SetTargetGraphic(background);
    slider->SetColors(UIKit::TintColors(UIStyle::PANEL_RAISED));
    row->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();
    RectTransform* valueRect = UIKit::Rect(row, "Value", {-72.0f, 0.0f}, {110.0f, 70.0f}, {1.0f, 0.5f});
    Engine::UI::Text* value =
        UIKit::Label(valueRect, "100%", UIStyle::FONT_BODY, UIStyle::TEXT, UIStyle::OUTLINE_SMALL);

    auto* volume = row->GetGameObject()->AddComponent<Menu::VolumeSliderBehavior>();
    volume->slider = slider;
    volume->valueLabel = value;
    return volume;
}

// The canvas is passed in because the behaviour needs it as well as its own images. The ring is a
// child of the touch area and the knob a child of the ring, so moving the ring carries the knob
// along.
Input::JoystickBehavior* BuildJoystick(RectTransform* screen, Engine::UI::Canvas* canvas)
{
    // The whole screen is the touch area; the ring rests bottom left and
    // jumps under the finger that lands anywhere else.
    RectTransform* area = UIKit::Stretch(screen, "Joystick");
    // Fully transparent but kept as a raycast target: without this image the area would have
    // nothing for a touch to hit. The ring and knob are taken out of raycasting so that each touch
    // lands on the area, where the behaviour sits.
    Engine::UI::Image* areaImage = UIKit::Image(area, Color::Clear());
    areaImage->SetRaycastTarget(true);
    auto* group = area->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    RectTransform* ring = UIKit::Rect(area, "Background", JOYSTICK_REST, JOYSTICK_RING_SIZE);
    Engine::UI::Image* ringImage = UIKit::Image(ring, Color::White(), UIStyle::SPRITE_JOYSTICK_RING);
    ringImage->SetRaycastTarget(false);
    RectTransform* knob = UIKit::Rect(ring, "Handle", {}, JOYSTICK_KNOB_SIZE);
    Engine::UI::Image* knobImage = UIKit::Image(knob, Color::White(), UIStyle::SPRITE_JOYSTICK_KNOB);
    knobImage->SetRaycastTarget(false);
    auto* joystick = area->GetGameObject()->AddComponent<Input::JoystickBehavior>();
    joystick->canvas = canvas;
    joystick->canvasGroup = group;
    joystick->backgroundImage = ringImage;
    joystick->handleImage = knobImage;
    return joystick;
}

// Fills the timer, experience, kills and gold fields of `ui` and returns the group around them
// through `topGroup`, which the game screen needs later. KillCounter has a label to report to only
// after this has run.
void BuildTopUI(RectTransform* screen, GameUI& ui, Engine::UI::CanvasGroup*& topGroup)
{
    RectTransform* top = UIKit::Stretch(screen, "Top UI");
    topGroup = top->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Labels only: taps go through to the joystick.
    topGroup->SetBlocksRaycasts(false);

    Bar xp =
        MakeBar(Band(top, "Experience Bar", 1.0f, -18.0f, 40.0f, 50.0f), UIStyle::ACCENT, UIStyle::FONT_SMALL + 4.0f);
    // MakeBar leaves the label blank, so level 1 is written here and the bar reads correctly
    // before the first experience update.
    xp.label->SetText(Localization::Format(Drops::ExperienceUI::LEVEL_TEXT_FORMAT, {"1"}));
    auto* experience = xp.rect->GetGameObject()->AddComponent<Drops::ExperienceUI>();
    // This is the group of the whole top UI, not one for the bar alone, and the game screen gets
    // it too. Changing its alpha therefore affects the timer and both counters as well.
    experience->canvasGroup = topGroup;
    experience->rectMask = xp.mask;
    experience->levelText = xp.label;
    ui.experienceUI = experience;

    // The experience bar takes up 18 to 68 below the top edge, so the timer at 80 clears it. The
    // counters further down are 70 tall: kills run from 88 to 158 and gold starts at 164. A taller
    // bar means moving them all.
    RectTransform* timerRect = UIKit::Rect(top, "Timer", {0.0f, -80.0f}, {340.0f, 92.0f}, TOP_CENTER, TOP_CENTER);
    Engine::UI::Text* timerText =
        UIKit::Label(timerRect, "00:00", UIStyle::FONT_HUD_NUMBER + 20.0f, UIStyle::TEXT, UIStyle::OUTLINE_LARGE);
    timerText->SetWrap(false);
    auto* timer = timerRect->GetGameObject()->AddComponent<UITimer>();
    timer->timerText = timerText;
    ui.timer = timer;

    ui.killsLabel = Counter<ScalingLabelBehavior>(top, "Kills", {44.0f, -88.0f}, UIStyle::SPRITE_SKULL);
    ui.goldLabel = Counter<CurrencyCounterBehavior>(top, "Gold", {44.0f, -164.0f}, UIStyle::SPRITE_COIN);
    ui.goldLabel->currencyID = CurrencyCounterBehavior::RUN_GOLD_ID;
}

// Hangs from the top right corner, 40 in from the side and 88 down, level with the kill counter on
// the other side. Nothing is hooked to a click here; the returned button goes to the game screen.
Engine::UI::Button* BuildPauseButton(RectTransform* screen)
{
    RectTransform* rect =
        UIKit::Rect(screen, "Pause Button", {-40.0f, -88.0f}, PAUSE_BUTTON_SIZE, TOP_RIGHT, TOP_RIGHT);
    Engine::UI::Image* background = UIKit::Panel(rect, Color::White(), UIStyle::SPRITE_BUTTON);
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    button->SetColors(UIKit::ButtonColors(UIKit::ButtonLook::Secondary));
    // Tapped or reached with Escape / start, never by moving the selection:
    // a move inside an open window must not land on it.
    button->SetNavigationMode(Engine::UI::Navigation::Mode::None);
    RectTransform* icon = UIKit::Rect(rect, "Icon", {0.0f, 4.0f}, {60.0f, 60.0f});
    UIKit::Image(icon, Color::White(), UIStyle::SPRITE_PAUSE)->SetRaycastTarget(false);
    return button;
}

Engine::UI::CanvasGroup* BuildBossWarning(RectTransform* screen)
{
    RectTransform* band = Band(screen, "Boss Warning", 0.5f, 190.0f, 0.0f, 170.0f);
    auto* group = band->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // The band crosses the full width of the screen, so it must let touches through to the
    // joystick underneath while it is shown.
    group->SetBlocksRaycasts(false);
    UIKit::Image(band, UIStyle::INK.WithAlpha(0.8f))->SetRaycastTarget(false);
    // Mirrors the icon about the centre. At 430 with a width of 110 its inner edge is at 375, and
    // the label's box ends at 350, so 25 remain on either side.
    for (float side : {-1.0f, 1.0f}) {
        RectTransform* icon =
            UIKit::Rect(band, side < 0 ? "Warning Left" : "Warning Right", {side * 430.0f, 0.0f}, {110.0f, 110.0f});
        UIKit::Image(icon, Color::White(), UIStyle::SPRITE_WARNING)->SetRaycastTarget(false);
    }
    RectTransform* label = UIKit::Rect(band, "Label", {0.0f, 0.0f}, {700.0f, 150.0f});
    UIKit::Label(label, TextKey{"hud.bossWarning"}, UIStyle::FONT_TITLE + 12.0f, UIStyle::ACCENT,
                 UIStyle::OUTLINE_LARGE + 1.0f);
    // The object is switched off, not just faded, so whoever shows the warning has to activate it
    // through the returned group's object.
    band->GetGameObject()->SetActive(false);
    return group;
}

BossfightHealthbarBehavior* BuildBossHealthbar(RectTransform* screen)
{
    // An inset of 260 makes the bar 1400 wide on a 1920 layout, from 36 to 100 below the top edge.
    // It shares that strip with the top UI's experience bar and timer, so the two are laid out for
    // the same place.
    RectTransform* rect = Band(screen, "Boss Healthbar", 1.0f, -36.0f, 260.0f, 64.0f);
    auto* group = rect->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Hidden twice over, by alpha 0 and by the inactive object below. Showing it takes both steps,
    // activating it and raising the alpha.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    Bar bar = MakeBar(rect, UIStyle::DANGER, UIStyle::FONT_SMALL + 6.0f);
    auto* healthbar = rect->GetGameObject()->AddComponent<BossfightHealthbarBehavior>();
    healthbar->rectMask = bar.mask;
    healthbar->bossNameLabel = bar.label;
    healthbar->canvasGroup = group;
    rect->GetGameObject()->SetActive(false);
    return healthbar;
}

HurtVignetteUI* BuildHurtVignette(RectTransform* screen)
{
    RectTransform* rect = UIKit::Stretch(screen, "Hurt Vignette");
    Engine::UI::Image* image = UIKit::Image(rect, Color::White().WithAlpha(0.0f), UIStyle::SPRITE_HURT_VIGNETTE);
    // Stretched to the screen whatever its shape: the red hugs every edge.
    image->SetPreserveAspect(false);
    // The image covers the whole screen above the joystick, so as a raycast target it would
    // swallow every touch whenever it is enabled.
    image->SetRaycastTarget(false);
    // Only the image is disabled while the object stays active, so the behaviour on it can still
    // run and turn the image on when needed. The alpha of 0 set above means that enabling it
    // doesn't flash at full strength.
    image->SetEnabled(false);
    auto* vignette = rect->GetGameObject()->AddComponent<HurtVignetteUI>();
    vignette->image = image;
    return vignette;
}

// Starts transparent with its image disabled, and gets its final alpha and fade time through the
// component. Unlike the vignette, it isn't taken out of raycasting.
BackgroundTintUI* BuildTint(RectTransform* screen)
{
    RectTransform* rect = UIKit::Stretch(screen, "Background Tint");
    Engine::UI::Image* image = UIKit::Image(rect, UIStyle::TINT.WithAlpha(0.0f));
    image->SetEnabled(false);
    auto* tint = rect->GetGameObject()->AddComponent<BackgroundTintUI>();
    tint->image = image;
    tint->alpha = TINT_ALPHA;
    tint->duration = TINT_SECONDS;
    return tint;
}

// Builds the window inactive and fully wired. The manager is passed on to the two ability rows and
// may be null here as in CreateGameUI.
PauseWindowBehavior* BuildPauseWindow(RectTransform* screen, Abilities::AbilityManager* manager)
{
    RectTransform* root = UIKit::Stretch(screen, "Pause Window");
    auto* group = root->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Two columns of settings: what is heard and felt, and what is seen.
    RectTransform* panel = UIKit::Rect(root, "Panel", {}, {1400.0f, 960.0f});
    UIKit::WindowPanel(panel, UIStyle::PANEL);
    Title(panel, TextKey{"pause.title"}, 392.0f, UIStyle::TEXT);

    // Half the width of a row of five, to the left of the centre: a row with five entries ends up
    // centred in the panel. Both rows use the same start, so their slots stand one above the
    // other.
    const float rowLeft = -LevelUpWindowBuilder::RowWidth(5) / 2.0f;
    auto* activeRow = LevelUpWindowBuilder::BuildIndicatorsList(panel, "Active Abilities", true, {rowLeft, 250.0f},
                                                                UIKit::CENTER, manager);
    auto* passiveRow = LevelUpWindowBuilder::BuildIndicatorsList(panel, "Passive Abilities", false, {rowLeft, 128.0f},
                                                                 UIKit::CENTER, manager);

    // Kept off the screen's horizontal centre line: selection arrows re-parented
    // from a control centred exactly there are currently mislaid.
    constexpr float COLUMN_X = 335.0f;
    // Rows are 640 wide, so a column at -335 covers -655 to -15 and its twin 15 to 655, with 30
    // between them and 45 to the edge of the 1400 wide panel. Going down, each row is 112 below
    // the last, which leaves 12 between rows 100 tall.
    Menu::VolumeSliderBehavior* sound =
        VolumeRow(panel, "Sound Volume", TextKey{"settings.sound"}, UIStyle::SPRITE_SOUND, {-COLUMN_X, 12.0f});
    Menu::VolumeSliderBehavior* music =
        VolumeRow(panel, "Music Volume", TextKey{"settings.music"}, UIStyle::SPRITE_MUSIC, {-COLUMN_X, -100.0f});
    Menu::ToggleBehavior* vibration = ToggleRow(panel, "Vibration Toggle", TextKey{"settings.vibration"},
                                                UIStyle::SPRITE_VIBRATION, {-COLUMN_X, -212.0f});
    Menu::ToggleBehavior* damageNumbers = ToggleRow(panel, "Damage Numbers Toggle", TextKey{"settings.damageNumbers"},
                                                    UIStyle::SPRITE_DAMAGE_NUMBERS, {COLUMN_X, 12.0f});
    Menu::ToggleBehavior* screenShake = ToggleRow(panel, "Screen Shake Toggle", TextKey{"settings.screenShake"},
                                                  UIStyle::SPRITE_SCREEN_SHAKE, {COLUMN_X, -100.0f});
    Menu::ToggleBehavior* flashes =
        ToggleRow(panel, "Flashes Toggle", TextKey{"settings.flashes"}, UIStyle::SPRITE_WARNING, {COLUMN_X, -212.0f});

    Engine::UI::Button* exit = UIKit::Button(panel, "Exit Button", TextKey{"pause.exit"}, {-166.0f, -368.0f},
                                             {300.0f, 120.0f}, UIKit::ButtonLook::Secondary);
    Engine::UI::Button* resume = UIKit::Button(panel, "Continue Button", TextKey{"pause.continue"}, {166.0f, -368.0f},
                                               {300.0f, 120.0f}, UIKit::ButtonLook::Primary);

    // Up and down each column, across between the rows at the same height, and
    // from the bottom rows to the buttons below them.
    Engine::UI::Slider* soundRow = sound->slider;
    Engine::UI::Slider* musicRow = music->slider;
    Engine::UI::Button* vibrationRow = vibration->toggleButton;
    Engine::UI::Button* numbersRow = damageNumbers->toggleButton;
    Engine::UI::Button* shakeRow = screenShake->toggleButton;
    Engine::UI::Button* flashesRow = flashes->toggleButton;
    // The arguments are the neighbours up, down, left and right, with null for none. The slider
    // rows have nothing to the left or right, so the way to the right column is down to vibration
    // and across to flashes, or along the bottom buttons. Going back, left from the two upper
    // right rows leads straight to the sliders.
    soundRow->SetExplicitNavigation(nullptr, musicRow, nullptr, nullptr);
    musicRow->SetExplicitNavigation(soundRow, vibrationRow, nullptr, nullptr);
    vibrationRow->SetExplicitNavigation(musicRow, exit, nullptr, flashesRow);
    numbersRow->SetExplicitNavigation(nullptr, shakeRow, soundRow, nullptr);
    shakeRow->SetExplicitNavigation(numbersRow, flashesRow, musicRow, nullptr);
    flashesRow->SetExplicitNavigation(shakeRow, resume, vibrationRow, nullptr);
    exit->SetExplicitNavigation(vibrationRow, nullptr, nullptr, resume);
    resume->SetExplicitNavigation(flashesRow, nullptr, exit, nullptr);
    // The language choice beside the title, above the right column.
    Menu::LanguageRow* language = Menu::LanguageRow::Build(panel, {560.0f, 392.0f}, {200.0f, 84.0f}, true);
    language->button->SetExplicitNavigation(nullptr, numbersRow, nullptr, nullptr);
    // Repeats the link made for this row above, now that the language button exists to go up to.
    // The call sets all four directions at once, so down and left must be given again or they
    // would be lost.
    numbersRow->SetExplicitNavigation(language->button, shakeRow, soundRow, nullptr);

    auto* window = root->GetGameObject()->AddComponent<PauseWindowBehavior>();
    window->canvasGroup = group;
    window->continueButton = resume;
    window->exitButton = exit;
    // Active first, passive second, the same order the game screen gets for its own pair. These
    // are separate rows, made only for this window.
    window->pauseAbilitiesLists = {activeRow, passiveRow};
    window->soundSlider = sound;
    window->musicSlider = music;
    window->vibrationToggle = vibration;
    window->damageNumbersToggle = damageNumbers;
    window->screenShakeToggle = screenShake;
    window->flashesToggle = flashes;
    root->GetGameObject()->SetActive(false);
    return window;
}

// End screens: a wide panel with the run's story above the way out.
constexpr Vector2 END_PANEL_SIZE{1580.0f, 980.0f};
// The subtitle, centred at 334 and 60 tall, ends at 304, so the story begins 14 below it. Buttons
// 120 tall around -400 reach up to -340, which leaves the story 630 units of height.
constexpr float END_STORY_TOP = 290.0f;
constexpr float END_BUTTONS_Y = -400.0f;

// Wired like the failed screen below but with a single way out, so its one button is centred.
// Being on its own canvas, it stays visible when the game screen's canvas is disabled.
StageCompleteScreen* BuildStageComplete(Transform* parent)
{
    RectTransform* root = CanvasRoot(parent, "Stage Complete", GameUIFactory::END_SCREEN_SORTING_ORDER);
    auto* group = root->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Dim(root);
    RectTransform* panel = UIKit::Rect(root, "Panel", {}, END_PANEL_SIZE);
    UIKit::WindowPanel(panel, UIStyle::PANEL);
    Title(panel, TextKey{"end.completeTitle"}, 410.0f, UIStyle::ACCENT);
    Subtitle(panel, TextKey{"end.completeSubtitle"}, 334.0f);
    RunStoryPanel* story = RunStoryBuilder::Build(panel, END_STORY_TOP);
    Engine::UI::Button* button = UIKit::Button(panel, "Main Menu Button", TextKey{"end.mainMenu"},
                                               {0.0f, END_BUTTONS_Y}, UIStyle::BUTTON_SIZE, UIKit::ButtonLook::Primary);

    auto* screen = root->GetGameObject()->AddComponent<StageCompleteScreen>();
    screen->canvasGroup = group;
    screen->button = button;
    screen->story = story;
    root->GetGameObject()->SetActive(false);
    return screen;
}

StageFailedScreen* BuildStageFailed(Transform* parent)
{
    RectTransform* root = CanvasRoot(parent, "Stage Failed", GameUIFactory::END_SCREEN_SORTING_ORDER);
    auto* group = root->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Dim(root);
    RectTransform* panel = UIKit::Rect(root, "Panel", {}, END_PANEL_SIZE);
    UIKit::WindowPanel(panel, UIStyle::PANEL);
    Title(panel, TextKey{"end.failedTitle"}, 410.0f, UIStyle::TEXT);
    Subtitle(panel, TextKey{"end.failedSubtitle"}, 334.0f);
    RunStoryPanel* story = RunStoryBuilder::Build(panel, END_STORY_TOP);
    // Placed at -260 and 260 with a width of 480, the two buttons leave 40 between them. Both are
    // built whether or not a revive is owned, and the screen component receives both.
    Engine::UI::Button* revive = UIKit::Button(panel, "Revive Button", TextKey{"end.revive"}, {-260.0f, END_BUTTONS_Y},
                                               {480.0f, 120.0f}, UIKit::ButtonLook::Primary);
    Engine::UI::Button* exit = UIKit::Button(panel, "Exit Button", TextKey{"end.mainMenu"}, {260.0f, END_BUTTONS_Y},
                                             {480.0f, 120.0f}, UIKit::ButtonLook::Secondary);

    auto* screen = root->GetGameObject()->AddComponent<StageFailedScreen>();
    screen->canvasGroup = group;
    screen->reviveButton = revive;
    screen->exitButton = exit;
    screen->story = story;
    root->GetGameObject()->SetActive(false);
    return screen;
}

// Returns the event system that is already current, leaving its parent and bindings as they are,
// so building the UI again doesn't add a second one. Only a newly made one is placed under `root`.
Engine::UI::EventSystem* EnsureEventSystem(Transform* root)
{
    if (Engine::UI::EventSystem* current = Engine::UI::EventSystem::Current()) {
        return current;
    }
    GameObject* object = GameObject::Create("Event System");
    object->GetTransform()->SetParent(root, false);
    auto* events = object->AddComponent<Engine::UI::EventSystem>();
    auto* module = object->AddComponent<Engine::UI::UIInputModule>();
    Input::IInputManager* input = GameController::InputManager();
    // Either the input manager or its asset may be null. The module is then left without bound
    // actions, and the event system is still returned.
    if (Input::InputAsset* asset = input ? input->InputAsset() : nullptr) {
        module->BindActions(asset->UI().Navigate(), asset->UI().Submit(), asset->UI().Cancel());
    }
    return events;
}

} // namespace

GameUI GameUIFactory::CreateGameUI(Abilities::AbilityManager* abilityManager, Transform* parent)
{
    ButtonClickSound::Install();
    GameUI ui;
    // Every authored field goes in before anything wakes up.
    Engine::Core::World::AwakeHold hold;
    GameObject* root = GameObject::Create("Game UI", parent ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent) {
        root->GetTransform()->SetParent(parent, false);
    }
    ui.root = root;
    ui.eventSystem = EnsureEventSystem(root->GetTransform());

    RectTransform* screen = CanvasRoot(root->GetTransform(), "Game Screen", GAME_SCREEN_SORTING_ORDER);
    // CanvasRoot returns only the rect, so the canvas is fetched back from the object; the
    // joystick needs it on the next step.
    ui.canvas = screen->GetGameObject()->GetComponent<Engine::UI::Canvas>();

    // Back to front: what is built later lies on top and takes the taps first.
    ui.joystick = BuildJoystick(screen, ui.canvas);
    ui.hurtVignette = BuildHurtVignette(screen);
    // Filled by BuildTopUI and passed to the game screen further down, so that call must stay
    // between the two.
    Engine::UI::CanvasGroup* topGroup = nullptr;
    BuildTopUI(screen, ui, topGroup);
    Engine::UI::Button* pauseButton = BuildPauseButton(screen);
    Engine::UI::CanvasGroup* warning = BuildBossWarning(screen);
    ui.bossHealthbar = BuildBossHealthbar(screen);
    // Lies over the joystick and HUD but under everything built after it, so the ability rows and
    // the windows keep their full brightness while the rest is dimmed. A new HUD piece goes before
    // this line, a new window after it.
    ui.backgroundTint = BuildTint(screen);
    // The rows of held abilities beside the level-up window, left of its panel.
    auto* activeRow = LevelUpWindowBuilder::BuildIndicatorsList(screen, "Active Abilities", true, {40.0f, 90.0f}, LEFT,
                                                                abilityManager);
    auto* passiveRow = LevelUpWindowBuilder::BuildIndicatorsList(screen, "Passive Abilities", false, {40.0f, -60.0f},
                                                                 LEFT, abilityManager);
    ui.abilitiesWindow = LevelUpWindowBuilder::Build(screen, abilityManager);
    ui.chestWindow = ChestWindowBuilder::Build(screen);
    ui.pauseWindow = BuildPauseWindow(screen, abilityManager);

    // Added last to the canvas object because it collects pointers to nearly everything built
    // above; moved any earlier, it would be given nulls.
    auto* gameScreen = screen->GetGameObject()->AddComponent<GameScreenBehavior>();
    gameScreen->blackgroundTint = ui.backgroundTint;
    gameScreen->joystick = ui.joystick;
    gameScreen->abilitiesWindow = ui.abilitiesWindow;
    gameScreen->chestWindow = ui.chestWindow;
    gameScreen->abilitiesLists = {activeRow, passiveRow};
    gameScreen->topUI = topGroup;
    gameScreen->pauseButton = pauseButton;
    gameScreen->pauseWindow = ui.pauseWindow;
    gameScreen->bossfightWarning = warning;
    gameScreen->bossHealthbar = ui.bossHealthbar;
    ui.gameScreen = gameScreen;

    // Parented to the root and not to `screen`, which keeps them independent of the game screen's
    // canvas.
    ui.stageCompleteScreen = BuildStageComplete(root->GetTransform());
    ui.stageFailedScreen = BuildStageFailed(root->GetTransform());

    // Comes after the windows are wired, so the manager is never handed a half filled game screen.
    // Without a manager the step is skipped.
    if (abilityManager) {
        abilityManager->SetWindows(gameScreen);
    }
    return ui;
}

} // namespace Fernhollow::UI
