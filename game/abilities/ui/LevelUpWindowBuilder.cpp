/*
 * Creates the objects of the level-up window, its cards and the rows of held abilities, and hands
 * the created widgets to the behaviours through their public fields. Build and BuildIndicatorsList
 * create their objects at once and leave them inactive. Cards and slots are passed on as templates
 * instead, whose functions run BuildCard or BuildIndicator under a given parent. The manager
 * pointer is handed through unchanged to the window, the list and each card.
 */
#include "game/abilities/ui/LevelUpWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/ui/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/ui/AbilitiesWindowBehavior.h"
#include "game/abilities/ui/AbilityCardBehavior.h"
#include "game/abilities/ui/AbilityIndicatorBehavior.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"

namespace Fernhollow::Abilities {

using Engine::Core::Color;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Text::HorizontalAlignment;
using Engine::Text::VerticalAlignment;
using Engine::UI::RectTransform;
using UI::UIKit;
using UI::UIStyle;

namespace {

constexpr Vector2 PANEL_SIZE{960.0f, 960.0f};
// A card is 860 wide, so the holder's 880 leaves 10 units on either side of a centred one.
constexpr Vector2 HOLDER_SIZE{880.0f, 780.0f};
constexpr float HEADING_Y = 408.0f;
constexpr float HOLDER_Y = -48.0f;
constexpr Vector2 ICON_FRAME_SIZE{176.0f, 176.0f};
constexpr Vector2 ICON_SIZE{132.0f, 132.0f};
constexpr Vector2 BADGE_SIZE{196.0f, 62.0f};
constexpr Vector2 SHINE_SIZE{200.0f, 260.0f};
constexpr Vector2 EVOLUTION_SIZE{78.0f, 78.0f};
// The icon frame starts at 28 and is 176 wide, so it ends at 204; the texts begin 32 units after
// it. A change to the frame's place or width has to be carried over here.
constexpr float TEXT_LEFT = 236.0f;
// Anchors and pivots are fractions of a rect with y pointing up, so (0, 1) is the top left corner,
// and offsets down from it are negative.
constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr Vector2 LEFT{0.0f, 0.5f};

// Both headings are put on the same spot, so they would overlap if they were shown together.
Engine::UI::Text* Heading(RectTransform* panel, const std::string& name, const char* key)
{
    RectTransform* rect = UIKit::Rect(panel, name, {0.0f, HEADING_Y}, {900.0f, 100.0f});
    return UIKit::Label(rect, UI::TextKey{key}, UIStyle::FONT_TITLE, UIStyle::ACCENT, UIStyle::OUTLINE_LARGE);
}

// Builds one card with empty texts and no ability icons; AbilityCardBehavior::SetData fills them
// in later. The widgets come first and the behaviour last, when there is something to assign to
// each of its fields.
Engine::Core::GameObject* BuildCard(Transform* parent, AbilityManager* manager)
{
    RectTransform* rect =
        UIKit::Rect(parent, LevelUpWindowBuilder::CARD_TEMPLATE_NAME, {}, LevelUpWindowBuilder::CARD_SIZE);
    Engine::Core::GameObject* object = rect->GetGameObject();
    // Left white because the button tints it: the visible colour comes from the button's colour
    // set below.
    Engine::UI::Image* background = UIKit::Panel(rect, Color::White());
    // The light streak stays inside the card.
    object->AddComponent<Engine::UI::RectMask2D>();
    auto* button = object->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    button->SetColors(UIKit::TintColors(UIStyle::PANEL_RAISED));
    object->AddComponent<Input::HighlightableButtonUI>();

    // Starts at -430 - 200 = -630. The streak is 200 wide, so its right edge lies at -530, outside
    // the card's left edge at -430, where the mask hides it. The behaviour takes this as the start
    // and sweeps to 630, equally far out on the other side.
    RectTransform* shine =
        UIKit::Rect(rect, "Shine", {-LevelUpWindowBuilder::CARD_SIZE.x / 2.0f - SHINE_SIZE.x, 0.0f}, SHINE_SIZE);
    // The images laid over the card ignore the pointer, so that it reaches the background that
    // belongs to the button.
    UIKit::Image(shine, Color::White().WithAlpha(0.55f), UIStyle::SPRITE_SHINE)->SetRaycastTarget(false);
    // Lets the sprite stretch to the full 200 by 260, which is taller than the card's 230, so the
    // streak covers the whole height.
    shine->GetGameObject()->GetComponent<Engine::UI::Image>()->SetPreserveAspect(false);

    RectTransform* frame = UIKit::Rect(rect, "Icon Frame", {28.0f, 0.0f}, ICON_FRAME_SIZE, LEFT, LEFT);
    Engine::UI::Image* frameImage = UIKit::Panel(frame, UIStyle::SLOT, UIStyle::SPRITE_ROUNDED);
    frameImage->SetRaycastTarget(false);
    RectTransform* icon = UIKit::Rect(frame, "Icon", {}, ICON_SIZE);
    Engine::UI::Image* iconImage = UIKit::Image(icon, Color::White());
    // Icons that are not square are fitted into the 132 square instead of being distorted.
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);

    // Sits at the frame's lower right corner, moved 6 units inwards. The partner icon and the plus
    // are its children, so switching this one object hides all three.
    RectTransform* evolution = UIKit::Rect(frame, "Evolution", {-6.0f, 6.0f}, EVOLUTION_SIZE, {1.0f, 0.0f});
    UIKit::Image(evolution, UIStyle::EVOLUTION, UIStyle::SPRITE_CIRCLE)->SetRaycastTarget(false);
    RectTransform* partner = UIKit::Rect(evolution, "Partner Icon", {}, {52.0f, 52.0f});
    Engine::UI::Image* partnerImage = UIKit::Image(partner, Color::White());
    partnerImage->SetPreserveAspect(true);
    partnerImage->SetRaycastTarget(false);
    RectTransform* plus = UIKit::Rect(evolution, "Plus", {-34.0f, 34.0f}, {40.0f, 40.0f});
    UIKit::Label(plus, "+", UIStyle::FONT_BODY, UIStyle::TEXT, UIStyle::OUTLINE_SMALL);

    // Ends at 236 + 390 = 626. The badge's left edge is at 860 - 22 - 196 = 642, so a title kept
    // to one line within its rect stays clear of it.
    RectTransform* title = UIKit::Rect(rect, "Title", {TEXT_LEFT, -22.0f}, {390.0f, 66.0f}, TOP_LEFT, TOP_LEFT);
    Engine::UI::Text* titleText = UIKit::Label(title, "", UIStyle::FONT_HEADING - 6.0f, UIStyle::TEXT,
                                               UIStyle::OUTLINE_SMALL, HorizontalAlignment::Left);
    titleText->SetWrap(false);

    // Starts 86 below the top, just under the badge, which ends at 84, so it can use the full 600
    // width. It reaches down to 152; the numbers follow from 156 to 222, within the card's height
    // of 230.
    RectTransform* description =
        UIKit::Rect(rect, "Description", {TEXT_LEFT, -86.0f}, {600.0f, 66.0f}, TOP_LEFT, TOP_LEFT);
    Engine::UI::Text* descriptionText =
        UIKit::Label(description, "", UIStyle::FONT_SMALL - 2.0f, UIStyle::TEXT_MUTED, 0.0f, HorizontalAlignment::Left);
    descriptionText->SetVertical(VerticalAlignment::Top);
    descriptionText->SetLineSpacing(1.1f);
    RectTransform* numbers = UIKit::Rect(rect, "Numbers", {TEXT_LEFT, -156.0f}, {600.0f, 66.0f}, TOP_LEFT, TOP_LEFT);
    Engine::UI::Text* numbersText =
        UIKit::Label(numbers, "", UIStyle::FONT_SMALL - 4.0f, UIStyle::ACCENT_LIGHT, 0.0f, HorizontalAlignment::Left);
    numbersText->SetVertical(VerticalAlignment::Top);
    // One line per line of numbers, smaller rather than broken in the middle of a change.
    numbersText->SetWrap(false);

    RectTransform* badge = UIKit::Rect(rect, "Level Badge", {-22.0f, -22.0f}, BADGE_SIZE, {1.0f, 1.0f}, {1.0f, 1.0f});
    Engine::UI::Image* badgeImage = UIKit::Panel(badge, UIStyle::PANEL_RAISED_LIGHT, UIStyle::SPRITE_ROUNDED);
    badgeImage->SetRaycastTarget(false);
    RectTransform* badgeLabel = UIKit::Rect(badge, "Level Text", {0.0f, 1.0f}, BADGE_SIZE);
    Engine::UI::Text* badgeText =
        UIKit::Label(badgeLabel, "", UIStyle::FONT_SMALL + 2.0f, UIStyle::TEXT, UIStyle::OUTLINE_SMALL);

    // The behaviour's Awake reads `button` and `shineRect`, so both must be assigned before it
    // runs. SetData picks among the badge and frame colours given here.
    auto* card = object->AddComponent<AbilityCardBehavior>();
    card->abilityIcon = iconImage;
    card->titleText = titleText;
    card->descriptionText = descriptionText;
    card->numbersText = numbersText;
    card->levelText = badgeText;
    card->levelBackgroundImage = badgeImage;
    card->levelBackgroundColor = UIStyle::PANEL_RAISED_LIGHT;
    card->levelBackgroundNewColor = UIStyle::ACCENT_DARK;
    card->levelBackgroundEvoColor = UIStyle::EVOLUTION;
    card->evolutionBlock = evolution->GetGameObject();
    card->evolutionIcon = partnerImage;
    card->button = button;
    card->shineRect = shine;
    card->iconBackgroundImage = frameImage;
    card->iconBackgroundColor = UIStyle::SLOT;
    // Six tenths of the way from the slot colour to the evolution colour, so the frame is more
    // subdued than the badge, which takes the evolution colour in full.
    card->iconBackgroundEvoColor = Color::Lerp(UIStyle::SLOT, UIStyle::EVOLUTION, 0.6f);
    card->abilityManager = manager;
    return object;
}

// Builds one slot: a 58 icon in a 76 square, which leaves 9 units around it. The level label is
// fixed to the lower right corner and aligned right, so a longer number grows to the left.
Engine::Core::GameObject* BuildIndicator(Transform* parent)
{
    RectTransform* rect =
        UIKit::Rect(parent, LevelUpWindowBuilder::INDICATOR_TEMPLATE_NAME, {}, LevelUpWindowBuilder::INDICATOR_SIZE);
    UIKit::Panel(rect, UIStyle::SLOT.WithAlpha(0.92f), UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    RectTransform* icon = UIKit::Rect(rect, "Icon", {}, {58.0f, 58.0f});
    Engine::UI::Image* iconImage = UIKit::Image(icon, Color::White());
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    RectTransform* level = UIKit::Rect(rect, "Level", {-4.0f, 4.0f}, {44.0f, 34.0f}, {1.0f, 0.0f}, {1.0f, 0.0f});
    Engine::UI::Text* levelText = UIKit::Label(level, "", UIStyle::FONT_SMALL - 2.0f, UIStyle::TEXT,
                                               UIStyle::OUTLINE_SMALL, HorizontalAlignment::Right);
    auto* indicator = rect->GetGameObject()->AddComponent<AbilityIndicatorBehavior>();
    indicator->iconImage = iconImage;
    indicator->levelText = levelText;
    return rect->GetGameObject();
}

} // namespace

Pool::ObjectTemplate LevelUpWindowBuilder::CardTemplate(AbilityManager* manager)
{
    // The pointer is captured, not the manager, so a non-null manager must outlive the template
    // and the cards built from it.
    return Pool::ObjectTemplate(CARD_TEMPLATE_NAME,
                                [manager](Transform* parent) { return BuildCard(parent, manager); });
}

Pool::ObjectTemplate LevelUpWindowBuilder::IndicatorTemplate()
{
    return Pool::ObjectTemplate(INDICATOR_TEMPLATE_NAME, [](Transform* parent) { return BuildIndicator(parent); });
}

// There is one gap fewer than there are slots: 5 slots give 76 * 5 + 12 * 4 = 428. Without the
// check, 0 slots would give -12.
float LevelUpWindowBuilder::RowWidth(int slots)
{
    return slots <= 0
        ? 0.0f
        : INDICATOR_SIZE.x * static_cast<float>(slots) + INDICATOR_SPACING * static_cast<float>(slots - 1);
}

AbilitiesIndicatorsListBehavior* LevelUpWindowBuilder::BuildIndicatorsList(Transform* parent, const std::string& name,
                                                                           bool isActiveAbilities, Vector2 position,
                                                                           Vector2 anchor, AbilityManager* manager)
{
    // Sized for five slots. The pivot at the middle of the left edge is what makes `position` mean
    // the row's left end.
    RectTransform* rect = UIKit::Rect(parent, name, position, {RowWidth(5), INDICATOR_SIZE.y}, anchor, LEFT);
    auto* group = rect->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // Turns off pointer blocking for the row and all that is placed under it, including slots
    // added later.
    group->SetBlocksRaycasts(false);
    // Hung by its lower left corner from the row's top left corner, so it starts 8 units above the
    // row and extends upwards, outside the row's own rect.
    RectTransform* caption = UIKit::Rect(rect, "Caption", {0.0f, 8.0f}, {RowWidth(5), 40.0f}, TOP_LEFT, {0.0f, 0.0f});
    UIKit::Label(caption, UI::TextKey{isActiveAbilities ? "levelUp.activeAbilities" : "levelUp.passiveAbilities"},
                 UIStyle::FONT_SMALL, UIStyle::TEXT_MUTED, UIStyle::OUTLINE_SMALL, HorizontalAlignment::Left);
    auto* list = rect->GetGameObject()->AddComponent<AbilitiesIndicatorsListBehavior>();
    list->isActiveaAbilities = isActiveAbilities;
    list->indicatorTemplate = IndicatorTemplate();
    list->canvasGroup = group;
    list->spacing = INDICATOR_SPACING;
    list->abilityManager = manager;
    rect->GetGameObject()->SetActive(false);
    return list;
}

// The behaviour sits on the root, which stretches over the parent, while the panel is a child that
// it receives separately. The card holder starts empty: only the template is handed over here.
AbilitiesWindowBehavior* LevelUpWindowBuilder::Build(Transform* parent, AbilityManager* manager)
{
    RectTransform* root = UIKit::Stretch(parent, "Level Up Window");
    RectTransform* panel = UIKit::Rect(root, "Panel", {0.0f, -10.0f}, PANEL_SIZE);
    UIKit::WindowPanel(panel, UIStyle::PANEL);
    Engine::UI::Text* levelUp = Heading(panel, "Level Up Heading", LEVEL_UP_HEADING);
    Engine::UI::Text* weapon = Heading(panel, "Weapon Select Heading", WEAPON_SELECT_HEADING);
    RectTransform* holder = UIKit::Rect(panel, "Cards", {0.0f, HOLDER_Y}, HOLDER_SIZE);

    auto* window = root->GetGameObject()->AddComponent<AbilitiesWindowBehavior>();
    window->levelUpTextObject = levelUp->GetGameObject();
    window->weaponSelectTextObject = weapon->GetGameObject();
    window->panelRect = panel;
    window->abilitiesHolder = holder;
    window->cardTemplate = CardTemplate(manager);
    window->abilityManager = manager;
    // Deactivating the root hides the panel, the headings and the holder with it, so none of them
    // needs to be switched off by itself.
    root->GetGameObject()->SetActive(false);
    return window;
}

} // namespace Fernhollow::Abilities
