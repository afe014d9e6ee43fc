/*
 * Assembles the chest window as one object tree and hands its parts to the behaviours that run it.
 * Build lays out the panel, heading and chest, calls BuildLine once per line, then adds the coin
 * counter, the skip layer and the take button, and lastly fills the window behaviour's fields.
 * Siblings made later lie over earlier ones, so the order of creation is also the drawing order.
 * Positions and timings set here are plain numbers that the behaviours read afterwards, which is
 * why the layout constants feed both the rects and the behaviour fields.
 */
#include "game/ui/chest/ChestWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/chest/ChestLineBehavior.h"
#include "game/ui/chest/ChestWindowBehavior.h"

namespace Fernhollow::UI {

using Engine::Core::Color;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::UI::RectTransform;

namespace {

// Five lines of 150 with four gaps of 28 take 862 of the 960 width, leaving 49 at each side.
// Widening a line, a gap or the line count has to stay within that.
constexpr Vector2 PANEL_SIZE{960.0f, 1040.0f};
constexpr Vector2 CHEST_SIZE{184.0f, 160.0f};
constexpr Vector2 LINE_SIZE{150.0f, 400.0f};
constexpr float LINE_SPACING = 28.0f;
constexpr float LINES_Y = -10.0f;
constexpr float ICON = 112.0f;
constexpr int ICONS_PER_LINE = 10;

// Makes one line in three layers under a slot: the masked line, the spark and the ability preview.
// The behaviour sits on the slot, so the line's own rect can change size without resizing the
// spark or the preview, which are its siblings and not its children.
ChestLineBehavior* BuildLine(RectTransform* parent, int index)
{
    // Centres the row on the panel: with five lines the step is 178, so index 0 lands at -356,
    // index 2 at 0 and index 4 at 356. Dividing by 2.0f keeps an even count centred too; four
    // lines would have their middle at 1.5.
    const float x = (static_cast<float>(index) - (ChestWindowBuilder::LINES - 1) / 2.0f) * (LINE_SIZE.x + LINE_SPACING);
    RectTransform* slot = UIKit::Rect(parent, "Line " + std::to_string(index + 1), {x, LINES_Y}, LINE_SIZE);
    // The line grows from its middle.
    RectTransform* line = UIKit::Rect(slot, "Line Rect", {}, LINE_SIZE);
    Engine::UI::Image* lineImage = UIKit::Panel(line, Color::White(), UIStyle::SPRITE_ROUNDED);
    lineImage->SetRaycastTarget(false);
    // Being 16 smaller than the line each way, the window leaves a rim of 8 through which the
    // line's image shows.
    RectTransform* window = UIKit::Rect(line, "Window", {}, {LINE_SIZE.x - 16.0f, LINE_SIZE.y - 16.0f});
    UIKit::Panel(window, UIStyle::SLOT, UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    // Clips the scrolling icons to the window, so they can wait above it and leave below it
    // unseen.
    window->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();

    auto* behavior = slot->GetGameObject()->AddComponent<ChestLineBehavior>();
    behavior->lineRect = line;
    behavior->lineImage = lineImage;
    // Half the line plus half an icon: 200 + 56 = 256. An icon centred there has its lower edge at
    // 200, past the window's edge at 192, so it is wholly hidden at the start and, mirrored, at
    // the end.
    behavior->lineStartPosition = {0.0f, LINE_SIZE.y / 2.0f + ICON / 2.0f};
    behavior->lineEndPosition = {0.0f, -LINE_SIZE.y / 2.0f - ICON / 2.0f};
    // The step between icon centres: 112 + 14 = 126 leaves a gap of 14.
    behavior->abilitiesSpacing = ICON + 14.0f;
    behavior->abilitiesSpeed = 1500.0f;
    // The icons are made once, without a sprite and inactive, and kept in the pool. The way from
    // 256 to -256 is 512 long and holds at most five icons 126 apart, so ten are more than can be
    // on it together.
    for (int i = 0; i < ICONS_PER_LINE; ++i) {
        RectTransform* icon = UIKit::Rect(window, "Scrolling Icon", {}, {ICON, ICON});
        Engine::UI::Image* image = UIKit::Picture(icon, {});
        image->SetPreserveAspect(true);
        icon->GetGameObject()->SetActive(false);
        behavior->abilityImagesPool.push_back(image);
    }

    RectTransform* spark = UIKit::Rect(slot, "Spark", {}, {LINE_SIZE.x + 60.0f, LINE_SIZE.x + 60.0f});
    UIKit::Picture(spark, UIStyle::SPRITE_SHINE, Color::White().WithAlpha(0.9f));
    spark->GetGameObject()->SetActive(false);
    behavior->sparkObject = spark->GetGameObject();

    // The frame, icon and title hang under the preview, so switching this one object shows or
    // hides the whole result.
    RectTransform* preview = UIKit::Rect(slot, "Ability Preview", {}, LINE_SIZE);
    RectTransform* frame = UIKit::Rect(preview, "Frame", {0.0f, 40.0f}, {ICON + 22.0f, ICON + 22.0f});
    UIKit::Panel(frame, UIStyle::PANEL_RAISED_LIGHT, UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    RectTransform* iconRect = UIKit::Rect(frame, "Icon", {}, {ICON, ICON});
    Engine::UI::Image* icon = UIKit::Picture(iconRect, {});
    icon->SetPreserveAspect(true);
    // At 174 wide the title is broader than its line but still under the 178 step, so neighbouring
    // titles do not touch.
    RectTransform* title = UIKit::Rect(preview, "Title", {0.0f, -110.0f}, {LINE_SIZE.x + 24.0f, 110.0f});
    Engine::UI::Text* titleText = UIKit::Label(title, "", UIStyle::FONT_SMALL, UIStyle::TEXT, UIStyle::OUTLINE_SMALL);
    auto* ability = preview->GetGameObject()->AddComponent<ChestAbilityBehavior>();
    ability->abilityIcon = icon;
    ability->abilityDescription = titleText;
    preview->GetGameObject()->SetActive(false);
    behavior->abilityPreview = ability;
    return behavior;
}

} // namespace

ChestWindowBehavior* ChestWindowBuilder::Build(Transform* parent)
{
    RectTransform* root = UIKit::Stretch(parent, "Chest Window");
    RectTransform* panel = UIKit::Rect(root, "Panel", {}, PANEL_SIZE);
    UIKit::WindowPanel(panel, UIStyle::PANEL);
    RectTransform* heading = UIKit::Rect(panel, "Heading", {0.0f, 440.0f}, {900.0f, 100.0f});
    UIKit::Label(heading, TextKey{HEADING}, UIStyle::FONT_TITLE, UIStyle::ACCENT, UIStyle::OUTLINE_LARGE);
    RectTransform* chest = UIKit::Rect(panel, "Chest", {0.0f, 300.0f}, CHEST_SIZE);
    Engine::UI::Image* chestImage = UIKit::Picture(chest, "game/chest_closed");

    auto* window = root->GetGameObject()->AddComponent<ChestWindowBehavior>();
    // Lines are added from left to right, so an index in the list is also a place in the row.
    for (int i = 0; i < LINES; ++i) {
        window->lines.push_back(BuildLine(panel, i));
    }

    // The coin counter under the lines, with its burst behind it.
    RectTransform* burst = UIKit::Rect(panel, "Coins Particle", {0.0f, -282.0f}, {420.0f, 130.0f});
    UIKit::Picture(burst, UIStyle::SPRITE_SHINE, UIStyle::ACCENT.WithAlpha(0.55f));
    burst->GetGameObject()->SetActive(false);
    RectTransform* coins = UIKit::Rect(panel, "Coins", {0.0f, -282.0f}, {320.0f, 80.0f});
    // Icon and value are anchored to the middle of the counter's left edge, so their x offsets
    // count from there.
    RectTransform* coinIcon = UIKit::Rect(coins, "Icon", {30.0f, 0.0f}, {64.0f, 64.0f}, {0.0f, 0.5f});
    Engine::UI::Image* coinImage = UIKit::Image(coinIcon, Color::White(), UIStyle::SPRITE_COIN);
    coinImage->SetRaycastTarget(false);
    RectTransform* coinValue = UIKit::Rect(coins, "Value", {150.0f, 2.0f}, {160.0f, 80.0f}, {0.0f, 0.5f});
    Engine::UI::Text* coinText =
        UIKit::Label(coinValue, "0", UIStyle::FONT_HUD_NUMBER, UIStyle::TEXT, UIStyle::OUTLINE_LARGE);
    coinText->SetWrap(false);
    auto* coinLabel = coins->GetGameObject()->AddComponent<ScalingLabelBehavior>();
    coinLabel->label = coinText;
    coinLabel->icon = coinImage;
    coinLabel->aligment = ScalingLabelBehavior::AligmentType::Center;

    // Over everything but the take button: a tap anywhere skips the reveal.
    RectTransform* background = UIKit::Rect(panel, "Skip", {}, {6000.0f, 6000.0f});
    // Alpha 0 keeps the layer invisible; it is there to give the button a surface for the tap. The
    // size reaches far past the 960 by 1040 panel.
    Engine::UI::Image* backgroundImage = UIKit::Image(background, Color::White().WithAlpha(0.0f));
    auto* backgroundButton = background->GetGameObject()->AddComponent<Engine::UI::Button>();
    backgroundButton->SetTargetGraphic(backgroundImage);
    backgroundButton->SetTransition(Engine::UI::Selectable::Transition::None);

    Engine::UI::Button* take = UIKit::Button(panel, "Take Button", TextKey{TAKE_LABEL}, {0.0f, -410.0f},
                                             {400.0f, 120.0f}, UIKit::ButtonLook::Primary);
    auto* takeGroup = take->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Hidden at first, while the skip layer below it starts active.
    take->GetGameObject()->SetActive(false);

    // The same 178 step that BuildLine places the lines with; the two have to change together.
    window->lineSpacing = LINE_SIZE.x + LINE_SPACING;
    window->windowRect = panel;
    window->chestImage = chestImage;
    window->coinsParticle = burst->GetGameObject();
    window->coinsLabel = coinLabel;
    window->openedPosition = {0.0f, 0.0f};
    // With the panel 1040 high, this puts its lower edge 1680 above the open position's centre.
    window->closedPosition = {0.0f, 2200.0f};
    window->backgroundButton = backgroundButton;
    window->takeButton = take;
    window->takeButtonCanvasGroup = takeGroup;
    // Warmer and brighter the bigger the chest; each line a little higher in pitch.
    window->colorTiers[0] = {UIStyle::ACCENT};
    window->colorTiers[1] = {Color::FromHex(0x5BC0EB), UIStyle::ACCENT, Color::FromHex(0x9BE564)};
    window->colorTiers[2] = {Color::FromHex(0xE4572E), Color::FromHex(0xF3A712), UIStyle::ACCENT,
                             Color::FromHex(0x9BE564), Color::FromHex(0x5BC0EB)};
    // One, three and five entries, matching the colour lists above tier by tier; the longest has
    // one for each of the five lines.
    window->pitchTiers[0] = {1.0f};
    window->pitchTiers[1] = {0.9f, 1.0f, 1.1f};
    window->pitchTiers[2] = {0.85f, 0.95f, 1.05f, 1.15f, 1.25f};
    // Switches off only the root. The spark, previews, icons, burst and take button have their own
    // inactive flags and stay hidden when the root is activated.
    root->GetGameObject()->SetActive(false);
    return window;
}

} // namespace Fernhollow::UI
