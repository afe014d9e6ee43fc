/*
 * Builds the object trees of two main-menu windows and of the cards shown in them, and registers
 * the windows as templates. RegisterAll loads the databases, Register captures them in builder
 * functions, and such a builder later makes a window from a shared frame, fills in its grid fields
 * and hands it a card template. The window makes its cards from that template in Init, so the card
 * layout code runs after the window is built. The builders only set sizes, sprites and references;
 * the components they add do the work at run time.
 */
#include "game/ui/meta/MetaWindowTemplates.h"

#include "game/run/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/meta/currencies/CurrenciesManager.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/ui/CurrencyCounterBehavior.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/menu/CustomScrollView.h"
#include "game/ui/menu/MenuWindows.h"
#include "game/ui/meta/CharacterItemBehavior.h"
#include "game/ui/meta/CharactersWindowBehavior.h"
#include "game/ui/meta/UpgradeItemBehavior.h"
#include "game/ui/meta/UpgradesWindowBehavior.h"

namespace Fernhollow::UI {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Text::HorizontalAlignment;
using Engine::UI::RectTransform;

namespace {

// Both the icon lookup and the header's counter use this id, so the picture and the amount stay on
// the same currency.
constexpr const char* GOLD_ID = "gold";
// The card buttons' sprites have a darker lip along the bottom; text sits on the face above it.
constexpr float BUTTON_LIFT = 4.0f;
// Tied to the offsets in Price: centred at -48, a 56-unit icon ends at -20, and the 90-unit amount
// centred at 35 starts at -10. Changing the size changes that gap.
constexpr float PRICE_ICON_SIZE = 56.0f;
// A wheel notch moves the content by the sensitivity squared (CustomScrollView): about one row.
constexpr float SCROLL_SENSITIVITY = 15.0f;

// Falls back to a named sprite in two cases: there is no currencies manager, or the manager has no
// icon for gold. The choice is made during building, so a manager created later does not change
// icons already placed.
const Engine::Render::Sprite* GoldIcon()
{
    if (const Currencies::CurrenciesManager* currencies = GameController::GetCurrenciesManager()) {
        if (const Engine::Render::Sprite* icon = currencies->GetIcon(GOLD_ID)) {
            return icon;
        }
    }
    return UIKit::FindSprite(MetaWindowTemplates::SPRITE_GOLD_FALLBACK);
}

// A button whose sprite carries its look; the card swaps the sprite by state.
Engine::UI::Button* CardButton(Transform* parent, Vector2 position, Vector2 size)
{
    RectTransform* rect = UIKit::Rect(parent, "Button", position, size);
    auto* background = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    background->SetSprite(UIKit::FindSprite(MetaWindowTemplates::SPRITE_BUTTON_ENABLED));
    // Slicing keeps the corners unstretched, so the same sprites fit both the 210 x 124 upgrade
    // button and the 410 x 110 character button.
    background->SetType(Engine::UI::Image::Type::Sliced);
    background->SetBorder(Engine::UI::Insets::All(MetaWindowTemplates::BUTTON_BORDER));
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    // The button's target is the same image whose sprite the card swaps, so the colour states
    // apply to whichever sprite is showing.
    button->SetTargetGraphic(background);
    button->SetColors(UIKit::SpriteButtonColors());
    rect->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();
    return button;
}

// The price on a button: the gold icon left of the amount, the pair kept centred.
ScalingLabelBehavior* Price(Transform* button, Vector2 buttonSize)
{
    // The whole price hangs under one child of the button, lifted with the other captions so that
    // it sits on the button's face.
    RectTransform* rect = UIKit::Rect(button, "Price", {0.0f, BUTTON_LIFT}, {buttonSize.x - 20.0f, buttonSize.y});
    RectTransform* iconRect = UIKit::Rect(rect, "Icon", {-48.0f, 0.0f}, {PRICE_ICON_SIZE, PRICE_ICON_SIZE});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::UI::Image>();
    icon->SetSprite(GoldIcon());
    icon->SetPreserveAspect(true);
    // The icon lies over the button, so it must not take the pointer itself.
    icon->SetRaycastTarget(false);
    // 10 units between the icon's right edge and the amount's left edge.
    RectTransform* amountRect = UIKit::Rect(rect, "Amount", {35.0f, 0.0f}, {90.0f, buttonSize.y - 20.0f});
    Engine::UI::Text* amount = UIKit::LineLabel(amountRect, "0", UIStyle::FONT_BUTTON, UIStyle::INK);
    // The label lays itself out from the positions it reads on waking, so the icon and amount
    // offsets above are its starting layout and not just placeholders.
    auto* price = rect->GetGameObject()->AddComponent<ScalingLabelBehavior>();
    price->label = amount;
    price->icon = icon;
    price->aligment = ScalingLabelBehavior::AligmentType::Center;
    return price;
}

// A dark rounded well that an icon sits in.
Engine::UI::Image* IconSlot(Transform* parent, const std::string& name, Vector2 position, float size, float inset)
{
    // The inset is the total taken off the icon's size, so half of it shows on each side: a 164
    // slot with inset 26 holds a 138 icon with a 13-unit margin.
    RectTransform* slot = UIKit::Rect(parent, name, position, {size, size});
    UIKit::Panel(slot, UIStyle::SLOT, UIStyle::SPRITE_ROUNDED)->SetRaycastTarget(false);
    RectTransform* iconRect = UIKit::Rect(slot, "Icon", {0.0f, 0.0f}, {size - inset, size - inset});
    // No sprite yet: the slot is built before the card knows which upgrade, character or ability
    // it shows.
    Engine::UI::Image* icon = UIKit::Picture(iconRect, {});
    icon->SetPreserveAspect(true);
    return icon;
}

// Sets the card's size but not its position, because the window places each card in a grid cell
// when it adds it.
RectTransform* CardRoot(Transform* parent, const std::string& name, Vector2 size)
{
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    // Takes the pointer, so a drag that starts on a card scrolls the list.
    UIKit::Panel(rect, UIStyle::PANEL_RAISED);
    return rect;
}

// The panel sprite's face, which its colour tints (content/ui/panel.svg).
constexpr Color PANEL_FACE = Color::FromHex(0xE6E6EA);

// A rounded panel far larger than its sprite. The software renderer
// mis-samples (and can read past) a sliced centre stretched twentyfold or
// more, so the rim comes from the sprite and the middle is flat colour.
void LargePanel(RectTransform* rect, Color color)
{
    // Only the rim is drawn from the sprite. With the centre left unfilled, the flat child below
    // has to cover the middle.
    Engine::UI::Image* rim = UIKit::Panel(rect, color);
    rim->SetFillCenter(false);
    // Reaching a little under the rim's inner edge, where it has the face's colour, leaves no seam.
    const float inset = rim->Border().left * rim->UnitsPerSpritePixel() - 2.0f;
    // The fill follows the panel's size: equal and opposite offsets pull all four edges in by the
    // same inset.
    RectTransform* fill = UIKit::Stretch(rect, "Face");
    fill->SetOffsetMin({inset, inset});
    fill->SetOffsetMax({-inset, -inset});
    // The fill has no sprite, so the face colour is multiplied in by hand to match the rim, where
    // the tint multiplies the sprite's own pixels.
    UIKit::Picture(fill, {}, color * PANEL_FACE);
}

// Plain pointers into the tree that BuildFrame creates. The window component goes on root, and
// AuthorGrid passes the other three to it.
struct WindowFrame {
    RectTransform* root = nullptr;
    RectTransform* content = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::Button* back = nullptr;
};

// Makes everything the two windows have in common: dimmed backdrop, panel, title, gold counter,
// scroll view and back button. It adds no window component, so the caller chooses which one goes
// on the root.
WindowFrame BuildFrame(Transform* parent, const std::string& name, const std::string& title)
{
    WindowFrame frame;
    frame.root = UIKit::Stretch(parent, name);
    auto* dim = UIKit::Picture(UIKit::Stretch(frame.root, "Dim"), {}, Color(0.0f, 0.0f, 0.0f, 0.45f));
    // Clicks meant for what is behind the window stop here.
    dim->SetRaycastTarget(true);

    RectTransform* panel = UIKit::Rect(frame.root, "Panel", {0.0f, 0.0f}, MetaWindowTemplates::PANEL_SIZE);
    LargePanel(panel, UIStyle::PANEL);
    // Positions are measured from the panel's centre, so the top edge is at 1010 / 2 = 505 and the
    // title's centre at 505 - 66 = 439.
    const float top = MetaWindowTemplates::PANEL_SIZE.y / 2.0f;
    UIKit::LineLabel(UIKit::Rect(panel, "Title", {0.0f, top - 66.0f}, {800.0f, 96.0f}), TextKey{title},
                     UIStyle::FONT_TITLE, UIStyle::ACCENT_LIGHT, UIStyle::OUTLINE_LARGE);

    // The player's gold, right-aligned in the header.
    RectTransform* gold =
        UIKit::Rect(panel, "Gold", {MetaWindowTemplates::PANEL_SIZE.x / 2.0f - 60.0f, top - 66.0f}, {0.0f, 80.0f});
    // The gold rectangle has zero width and sits 60 units in from the panel's right edge, so these
    // offsets count from that point: the icon spans -174 to -106 and the amount -94 to 6.
    RectTransform* goldIconRect = UIKit::Rect(gold, "Icon", {-140.0f, 0.0f}, {68.0f, 68.0f});
    auto* goldIcon = goldIconRect->GetGameObject()->AddComponent<Engine::UI::Image>();
    goldIcon->SetSprite(GoldIcon());
    goldIcon->SetPreserveAspect(true);
    goldIcon->SetRaycastTarget(false);
    RectTransform* goldAmountRect = UIKit::Rect(gold, "Amount", {-44.0f, 0.0f}, {100.0f, 80.0f});
    Engine::UI::Text* goldAmount =
        UIKit::LineLabel(goldAmountRect, "0", UIStyle::FONT_HEADING, UIStyle::TEXT, UIStyle::OUTLINE_SMALL);
    auto* counter = gold->GetGameObject()->AddComponent<CurrencyCounterBehavior>();
    counter->currencyID = GOLD_ID;
    counter->label = goldAmount;
    counter->icon = goldIcon;
    // Right alignment suits the header, where the counter sits by the panel's right edge; the card
    // prices use Center instead.
    counter->aligment = ScalingLabelBehavior::AligmentType::Right;

    const Vector2 view = MetaWindowTemplates::VIEW_SIZE;
    // Centred at 15 and 720 high, the view spans -345 to 375. That leaves 16 units below the
    // title's box, which ends at 391, and 25 above the back button, which starts at -370.
    RectTransform* viewport = UIKit::Rect(panel, "Scroll View", {0.0f, 15.0f}, view);
    // Invisible, but it takes the pointer between cards so drags and the wheel work there too.
    auto* viewportImage = UIKit::Picture(viewport, {}, Color(1.0f, 1.0f, 1.0f, 0.0f));
    viewportImage->SetRaycastTarget(true);
    // Clips the cards to the view, so rows scrolled past its edges do not draw over the title or
    // the back button.
    viewport->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();
    // The width of 1500 - 20 = 1480 is exactly two 720 cells plus the 40 column gap, so a change
    // to any of these needs the others checked. The content hangs from the view's top centre, so
    // extra height extends downwards.
    frame.content =
        UIKit::Rect(viewport, "Content", {0.0f, 0.0f}, {view.x - 20.0f, view.y}, {0.5f, 1.0f}, {0.5f, 1.0f});
    auto* scroll = viewport->GetGameObject()->AddComponent<Menu::CustomScrollView>();
    scroll->SetContent(frame.content);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Elastic);
    // 15 squared is 225 units a notch, close to the 237 of an upgrade row (200 high plus the
    // window's 37 row gap) but short of a character row's 367.
    scroll->SetScrollSensitivity(SCROLL_SENSITIVITY);
    frame.scroll = scroll;

    // The centre is at -505 + 80 = -425, so the 110-high button ends 25 units above the panel's
    // lower edge.
    frame.back = UIKit::Button(panel, "Back Button", TextKey{MetaWindowTemplates::BACK_TEXT}, {0.0f, -top + 80.0f},
                               {380.0f, 110.0f}, UIKit::ButtonLook::Secondary);
    return frame;
}

// A template, so one function fills the same fields on either window type. It replaces the
// defaults declared in the window class, such as a padding of 16 with 10.
template <class TWindow>
void AuthorGrid(TWindow* window, const WindowFrame& frame, Vector2 cell)
{
    window->itemsParent = frame.content;
    window->scrollView = frame.scroll;
    window->backButton = frame.back;
    window->cellSize = cell;
    window->columnGap = MetaWindowTemplates::COLUMN_GAP;
    window->padding = MetaWindowTemplates::GRID_PADDING;
}

} // namespace

// Lays out an upgrade card from left to right as icon, texts and button, and stores the parts on
// the card component. The texts start empty because the card has no upgrade assigned yet.
GameObject* MetaWindowTemplates::BuildUpgradeItem(Transform* parent)
{
    const Vector2 size = UPGRADE_CELL;
    RectTransform* rect = CardRoot(parent, "Upgrade Item", size);
    auto* item = rect->GetGameObject()->AddComponent<UpgradeItemBehavior>();
    // The window scrolls and places cards by this rectangle, so it has to be the card's root and
    // not a child.
    item->rect = rect;

    const float left = -size.x / 2.0f;
    const float right = size.x / 2.0f;
    // With the left edge at -360 the slot's centre is -260 and it spans -342 to -178, the same
    // 18-unit margin it has above and below in the 200-high card.
    item->iconImage = IconSlot(rect, "Icon Slot", {left + 18.0f + 82.0f, 0.0f}, 164.0f, 26.0f);

    // Title, what it does and the level, stacked between the icon and the button.
    const float textLeft = left + 200.0f;
    // The text column runs from -160 to 100, and the button starts at 132. Widening the column by
    // more than 32 would put text under the button.
    const float textWidth = 260.0f;
    const float textX = textLeft + textWidth / 2.0f;
    item->titleLabel =
        UIKit::LineLabel(UIKit::Rect(rect, "Title", {textX, 60.0f}, {textWidth, 64.0f}), "", UIStyle::FONT_HEADING,
                         UIStyle::TEXT, UIStyle::OUTLINE_SMALL, HorizontalAlignment::Left);
    item->descriptionLabel =
        UIKit::LineLabel(UIKit::Rect(rect, "Description", {textX, 16.0f}, {textWidth, 36.0f}), "",
                         UIStyle::FONT_SMALL - 2.0f, UIStyle::TEXT_MUTED, 0.0f, HorizontalAlignment::Left);
    item->effectLabel = UIKit::LineLabel(UIKit::Rect(rect, "Effect", {textX, -22.0f}, {textWidth, 36.0f}), "",
                                         UIStyle::FONT_SMALL - 2.0f, UIStyle::TEXT, 0.0f, HorizontalAlignment::Left);
    item->levelLabel =
        UIKit::LineLabel(UIKit::Rect(rect, "Level", {textX, -64.0f}, {textWidth, 48.0f}), "", UIStyle::FONT_BODY,
                         UIStyle::ACCENT_LIGHT, UIStyle::OUTLINE_SMALL, HorizontalAlignment::Left);

    const Vector2 buttonSize{210.0f, 124.0f};
    // The centre is 360 - 18 - 105 = 237, so the button spans 132 to 342 and mirrors the icon's
    // 18-unit margin.
    item->upgradeButton = CardButton(rect, {right - 18.0f - buttonSize.x / 2.0f, 0.0f}, buttonSize);
    Transform* button = item->upgradeButton->GetTransform();
    item->costLabel = Price(button, buttonSize);
    RectTransform* bought = UIKit::Rect(button, "Bought", {0.0f, BUTTON_LIFT}, {buttonSize.x - 20.0f, 80.0f});
    UIKit::LineLabel(bought, TextKey{BOUGHT_TEXT}, UIStyle::FONT_BODY, UIStyle::TEXT, UIStyle::OUTLINE_SMALL);
    // The price and this caption share the same spot on the button, so the caption starts hidden
    // and the card gets its object to switch on.
    bought->GetGameObject()->SetActive(false);
    item->upgradedLabel = bought->GetGameObject();

    // Looked up once here and kept on the card, so changing the button's look needs no search by
    // name.
    item->enabledButtonSprite = UIKit::FindSprite(SPRITE_BUTTON_ENABLED);
    item->disabledButtonSprite = UIKit::FindSprite(SPRITE_BUTTON_DISABLED);
    return rect->GetGameObject();
}

// Lays out a character card: portrait on the left, name and stats in the middle, starting ability
// at the top right, and a wide button under the last two.
GameObject* MetaWindowTemplates::BuildCharacterItem(Transform* parent)
{
    const Vector2 size = CHARACTER_CELL;
    RectTransform* rect = CardRoot(parent, "Character Item", size);
    auto* item = rect->GetGameObject()->AddComponent<CharacterItemBehavior>();
    item->rect = rect;

    const float left = -size.x / 2.0f;
    const float right = size.x / 2.0f;
    // The portrait is centred at -220 and spans -340 to -100, leaving 20 units before the info
    // column at -80.
    item->iconImage = IconSlot(rect, "Portrait", {left + 20.0f + 120.0f, 0.0f}, 240.0f, 30.0f);

    const float infoLeft = left + 280.0f;
    item->titleLabel =
        UIKit::LineLabel(UIKit::Rect(rect, "Name", {infoLeft + 125.0f, 118.0f}, {250.0f, 64.0f}), "",
                         UIStyle::FONT_HEADING, UIStyle::TEXT, UIStyle::OUTLINE_SMALL, HorizontalAlignment::Left);

    // Two stat rows: icon, caption, number.
    auto statRow = [&](const std::string& name, float y, const char* icon, const char* caption) {
        // With the info column at -80, the icon is centred at -58, the caption spans -30 to 50 and
        // the value 55 to 175. The value ends exactly where the starting ability's box begins, so
        // the row has no room to grow.
        UIKit::Picture(UIKit::Rect(rect, name + " Icon", {infoLeft + 22.0f, y}, {46.0f, 46.0f}), icon);
        UIKit::LineLabel(UIKit::Rect(rect, name + " Caption", {infoLeft + 90.0f, y}, {80.0f, 44.0f}), TextKey{caption},
                         UIStyle::FONT_SMALL, UIStyle::TEXT_MUTED, 0.0f, HorizontalAlignment::Left);
        return UIKit::LineLabel(UIKit::Rect(rect, name + " Value", {infoLeft + 195.0f, y}, {120.0f, 48.0f}), "",
                                UIStyle::FONT_BODY, UIStyle::TEXT, UIStyle::OUTLINE_SMALL, HorizontalAlignment::Left);
    };
    // Only the value labels are kept. The icons and captions are fixed, and the captions use text
    // keys, so the card has just the numbers to fill in.
    item->hpText = statRow("HP", 45.0f, SPRITE_HP, HP_CAPTION);
    item->damageText = statRow("Damage", -15.0f, SPRITE_DAMAGE, DAMAGE_CAPTION);

    // The starting ability, in the top right corner.
    RectTransform* ability = UIKit::Rect(rect, "Starting Ability", {right - 100.0f, 40.0f}, {170.0f, 160.0f});
    UIKit::LineLabel(UIKit::Rect(ability, "Caption", {0.0f, 56.0f}, {170.0f, 36.0f}), TextKey{STARTING_ABILITY_CAPTION},
                     UIStyle::FONT_SMALL, UIStyle::TEXT_MUTED);
    item->startingAbilityImage = IconSlot(ability, "Slot", {0.0f, -16.0f}, 104.0f, 16.0f);
    // The card gets the whole box, caption included, so it can hide the block for a character with
    // no starting ability.
    item->startingAbilityObject = ability->GetGameObject();

    const Vector2 buttonSize{410.0f, 110.0f};
    // The button spans -80 to 330 across and -152 to -42 in height, just 2 units below the ability
    // box, which ends at -40.
    item->upgradeButton = CardButton(rect, {infoLeft + buttonSize.x / 2.0f, -97.0f}, buttonSize);
    Transform* button = item->upgradeButton->GetTransform();
    item->costLabel = Price(button, buttonSize);
    RectTransform* caption = UIKit::Rect(button, "Caption", {0.0f, BUTTON_LIFT}, {buttonSize.x - 40.0f, 80.0f});
    item->buttonText = UIKit::LineLabel(caption, "", UIStyle::FONT_BUTTON, UIStyle::INK);
    // Hidden at first because it overlaps the price; a card shows either a price or a caption such
    // as the selected text.
    caption->GetGameObject()->SetActive(false);

    item->enabledButtonSprite = UIKit::FindSprite(SPRITE_BUTTON_ENABLED);
    item->disabledButtonSprite = UIKit::FindSprite(SPRITE_BUTTON_DISABLED);
    item->selectedButtonSprite = UIKit::FindSprite(SPRITE_BUTTON_SELECTED);
    return rect->GetGameObject();
}

// Wraps the builder with its name, so no card exists until the template is asked for one.
Pool::ObjectTemplate MetaWindowTemplates::UpgradeItemTemplate()
{
    return Pool::ObjectTemplate(UPGRADE_ITEM_TEMPLATE, [](Transform* parent) { return BuildUpgradeItem(parent); });
}

Pool::ObjectTemplate MetaWindowTemplates::CharacterItemTemplate()
{
    return Pool::ObjectTemplate(CHARACTER_ITEM_TEMPLATE, [](Transform* parent) { return BuildCharacterItem(parent); });
}

UpgradesWindowBehavior*
MetaWindowTemplates::BuildUpgradesWindow(Transform* parent, std::shared_ptr<const Upgrades::UpgradesDatabase> database)
{
    // Taken before the first object is created and held until return, so the window's fields are
    // all filled in while the hold is in place.
    Engine::Core::World::AwakeHold hold;
    const WindowFrame frame = BuildFrame(parent, "Upgrades Window", UPGRADES_TITLE);
    auto* window = frame.root->GetGameObject()->AddComponent<UpgradesWindowBehavior>();
    AuthorGrid(window, frame, UPGRADE_CELL);
    window->database = std::move(database);
    // Must be set before the menu calls Init, which makes the cards from it.
    window->itemTemplate = UpgradeItemTemplate();
    return window;
}

CharactersWindowBehavior*
MetaWindowTemplates::BuildCharactersWindow(Transform* parent,
                                           std::shared_ptr<const Gameplay::CharactersDatabase> database,
                                           std::shared_ptr<const Abilities::AbilitiesDatabase> abilitiesDatabase)
{
    Engine::Core::World::AwakeHold hold;
    const WindowFrame frame = BuildFrame(parent, "Characters Window", CHARACTERS_TITLE);
    auto* window = frame.root->GetGameObject()->AddComponent<CharactersWindowBehavior>();
    AuthorGrid(window, frame, CHARACTER_CELL);
    // The cards take plain pointers to this data, which must outlive them, so the window keeps
    // shared ownership of both databases.
    window->database = std::move(database);
    window->abilitiesDatabase = std::move(abilitiesDatabase);
    window->itemTemplate = CharacterItemTemplate();
    return window;
}

void MetaWindowTemplates::Register(std::shared_ptr<const Upgrades::UpgradesDatabase> upgrades,
                                   std::shared_ptr<const Gameplay::CharactersDatabase> characters,
                                   std::shared_ptr<const Abilities::AbilitiesDatabase> abilities)
{
    // The builder runs later and may run again, so it captures its own shared pointer and passes a
    // copy to each window. This also keeps the database alive after the caller lets go.
    Engine::Core::Templates::Register(Menu::MenuWindows::UPGRADES_WINDOW_TEMPLATE, [upgrades](Transform* parent) {
        return BuildUpgradesWindow(parent, upgrades)->GetGameObject();
    });
    Engine::Core::Templates::Register(Menu::MenuWindows::CHARACTERS_WINDOW_TEMPLATE,
                                      [characters, abilities](Transform* parent) {
                                          // The template hands back the window's game object,
                                          // while the typed pointer serves callers that build a
                                          // window directly.
                                          return BuildCharactersWindow(parent, characters, abilities)->GetGameObject();
                                      });
}

// Run this after the sprite library is filled, since the upgrade icons are checked against it.
std::shared_ptr<const Upgrades::UpgradesDatabase>
MetaWindowTemplates::RegisterAll(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path file = contentRoot / Upgrades::UpgradesDatabase::DATABASE_FILE;
    auto upgrades = Upgrades::UpgradesDatabase::Load(file);
    upgrades->CheckContent(Engine::Render::RenderSystem::Sprites(), file.string());
    // This loader returns the database by value, so it is moved into a shared const object that
    // the windows can hold jointly.
    auto characters = std::make_shared<const Gameplay::CharactersDatabase>(
        Gameplay::CharactersDatabase::Load(contentRoot / "characters" / "characters.json", contentRoot));
    std::shared_ptr<const Abilities::AbilitiesDatabase> abilities =
        Abilities::AbilitiesDatabase::Load(contentRoot / "abilities");
    // Registration comes last, so if a load or the check throws, neither template is registered.
    // The upgrades pointer is copied because it is also returned; the other two are moved.
    Register(upgrades, std::move(characters), std::move(abilities));
    return upgrades;
}

} // namespace Fernhollow::UI
