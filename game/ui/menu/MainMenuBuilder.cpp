/*
 * Assembles the main menu's object tree in code and hands back pointers to the parts the caller
 * needs. Build works from the outside in: camera, canvas, safe area, lobby with its prompt, then
 * the windows. The helpers hang rectangles under the parent they are given and store buttons,
 * labels and sprites in the public fields of the behaviour that will use them. Order matters,
 * because navigation links are made from pointers that earlier steps stored, and an awake hold
 * spans the whole assembly. Separately, currency lists sit in a process-wide map keyed by file
 * path until ClearCache empties it.
 */
#include "game/ui/menu/MainMenuBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Insets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/meta/currencies/CurrenciesDatabase.h"
#include "game/meta/currencies/CurrencyScreenIndicatorBehavior.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/menu/LanguageRow.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/MainMenuScreenBehavior.h"
#include "game/ui/menu/MenuWindows.h"
#include "game/ui/menu/SafeAreaManager.h"
#include "game/ui/menu/ReferenceWidthFit.h"
#include "game/ui/menu/ScalerHelper.h"
#include "game/ui/menu/SettingsWindowBehavior.h"
#include "game/ui/menu/SpinnerBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

#include <map>

namespace Fernhollow::Menu {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Vector2;
using Engine::Text::HorizontalAlignment;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Look = UI::UIKit::ButtonLook;
using Style = UI::UIStyle;
using UI::UIKit;

namespace {

// Anchors and pivots are fractions of a rectangle with y pointing up. Using one corner for both
// makes a position an offset from that corner, so {60, -40} at TOP_LEFT puts the rectangle's own
// top left corner 60 units right of and 40 below the parent's.
constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr Vector2 TOP_RIGHT{1.0f, 1.0f};
// Corner size of the menu's own sliced play button, in its sprite pixels.
constexpr float PLAY_BUTTON_BORDER = 44.0f;

// Holds the shared currency lists by file path. The function-local static is created on the first
// call, so it does not depend on the initialisation order of other globals.
std::map<std::string, std::shared_ptr<const Currencies::CurrenciesDatabase>>& CurrencyCache()
{
    static std::map<std::string, std::shared_ptr<const Currencies::CurrenciesDatabase>> cache;
    return cache;
}

// Creates the root object of the menu with the canvas and both scaling components on it.
// Everything else on screen is parented below this rectangle, so its units are the ones the layout
// numbers in the other helpers are written in.
Engine::UI::Canvas* BuildCanvas(const std::string& name, int sortingOrder)
{
    RectTransform* root = RectTransform::Create(name);
    auto* canvas = root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->GetGameObject()->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Style::REFERENCE_RESOLUTION);
    // A match of 1 scales by height alone: the reference height fills the view and the width in
    // canvas units follows from the view's shape. For a 1920 x 1080 reference, a 4:3 view is then
    // 1440 units wide, which is why the lobby needs its own width fit in Build.
    scaler->SetMatchWidthOrHeight(1.0f);
    root->GetGameObject()->AddComponent<ScalerHelper>();
    return canvas;
}

void BuildTitle(RectTransform* lobby)
{
    // The children are placed from the centre of this 760 unit wide box. The fern spans x -365 to
    // -215 and the name starts at -200 (10 minus half of 420), so changing either width means
    // moving the other to keep the 15 unit gap.
    RectTransform* title = UIKit::Rect(lobby, "Title", {60.0f, -40.0f}, {760.0f, 200.0f}, TOP_LEFT, TOP_LEFT);
    UIKit::Picture(UIKit::Rect(title, "Fern", {-290.0f, 10.0f}, {150.0f, 150.0f}), Style::SPRITE_MENU_FERN);
    UIKit::LineLabel(UIKit::Rect(title, "Name", {10.0f, 28.0f}, {420.0f, 130.0f}), UI::TextKey{"game.title"}, 120.0f,
                     Style::ACCENT_LIGHT, 7.0f, HorizontalAlignment::Left);
    UIKit::LineLabel(UIKit::Rect(title, "Latin Name", {10.0f, -62.0f}, {420.0f, 50.0f}), UI::TextKey{"game.subtitle"},
                     Style::FONT_SMALL, Style::TEXT_MUTED, Style::OUTLINE_SMALL, HorizontalAlignment::Left);
}

// Builds the gold counter and the ad button beside it, returning the counter's behaviour and
// handing the button out through adButton. The two are siblings under the lobby, so moving one
// does not move the other.
Currencies::CurrencyScreenIndicatorBehavior* BuildGold(RectTransform* lobby, Button*& adButton)
{
    // The pill ends 190 units from the lobby's right edge, and the ad button covers 56 to 168 from
    // it, which leaves 22 between them. Their centres share a height: 56 + 104 / 2 and 52 + 112 /
    // 2 are both 108 below the top.
    RectTransform* pill = UIKit::Rect(lobby, "Gold", {-190.0f, -56.0f}, {340.0f, 104.0f}, TOP_RIGHT, TOP_RIGHT);
    UIKit::Panel(pill, Color(Style::SLOT.r, Style::SLOT.g, Style::SLOT.b, 0.88f), Style::SPRITE_ROUNDED)
        ->SetRaycastTarget(false);
    RectTransform* iconRect = UIKit::Rect(pill, "Icon", {-80.0f, 0.0f}, {68.0f, 68.0f});
    Image* icon = UIKit::Picture(iconRect, Style::SPRITE_MENU_GOLD);
    RectTransform* labelRect = UIKit::Rect(pill, "Amount", {40.0f, 2.0f}, {120.0f, 80.0f});
    auto* label = UIKit::LineLabel(labelRect, "0", Style::FONT_HUD_NUMBER, Style::TEXT, Style::OUTLINE_SMALL);

    auto* indicator = pill->GetGameObject()->AddComponent<Currencies::CurrencyScreenIndicatorBehavior>();
    indicator->currencyID = "gold";
    indicator->label = label;
    indicator->icon = icon;
    indicator->aligment = UI::ScalingLabelBehavior::AligmentType::Center;

    // The ad-for-gold button, with its reward and its waiting view.
    Button* ad =
        UIKit::RoundButton(lobby, "Ad For Gold", {0.0f, 0.0f}, 112.0f, Style::SPRITE_MENU_ICON_VIDEO, Style::ACCENT);
    adButton = ad;
    auto* adRect = static_cast<RectTransform*>(ad->GetTransform());
    // RoundButton is given no anchor, so the button is moved to the corner here. Anchors and pivot
    // go first because the position that follows is meant as an offset from the top right corner.
    adRect->SetAnchors(TOP_RIGHT, TOP_RIGHT);
    adRect->SetPivot(TOP_RIGHT);
    adRect->SetAnchoredPosition({-56.0f, -52.0f});
    RectTransform* badge = UIKit::Rect(adRect, "Reward", {0.0f, -50.0f}, {92.0f, 40.0f});
    UIKit::Panel(badge, Style::INK, Style::SPRITE_ROUNDED)->SetRaycastTarget(false);
    UIKit::LineLabel(UIKit::Rect(badge, "Text", {0.0f, 1.0f}, {92.0f, 40.0f}),
                     "+" + std::to_string(Currencies::CurrencyScreenIndicatorBehavior::AD_REWARD_GOLD), 26.0f,
                     Style::ACCENT_LIGHT);

    // Stretched over the button as its child, so the waiting view follows the button's place and
    // size. It is switched off as a whole below, which hides the spinner along with the dark disc.
    RectTransform* loading = UIKit::Stretch(adRect, "Loading");
    auto* loadingView = loading->GetGameObject()->AddComponent<Image>();
    loadingView->SetSprite(UIKit::FindSprite(Style::SPRITE_CIRCLE));
    loadingView->SetColor(Color(0.05f, 0.05f, 0.1f, 0.82f));
    // Takes the pointer while shown, so a second tap cannot start a second video.
    loadingView->SetRaycastTarget(true);
    RectTransform* spinner = UIKit::Rect(loading, "Spinner", {0.0f, 0.0f}, {64.0f, 64.0f});
    UIKit::Picture(spinner, Style::SPRITE_MENU_SPINNER);
    spinner->GetGameObject()->AddComponent<SpinnerBehavior>();
    loading->GetGameObject()->SetActive(false);
    indicator->m_LoadingView = loadingView;
    // The handler keeps a checked reference instead of the raw pointer, so a click that arrives
    // after the indicator is gone does nothing.
    ad->OnClick().Subscribe([ref = indicator->SelfRef<Currencies::CurrencyScreenIndicatorBehavior>()] {
        if (auto* live = ref.Get()) {
            live->OnBtnADBuyClick();
        }
    });
    return indicator;
}

// Builds the middle of the lobby and fills the window's stage fields: picture, fallback picture,
// labels, lock, unlock button and the two arrows. The texts and picture set here are only starting
// values.
void BuildStageCard(RectTransform* lobby, LobbyWindowBehavior& window)
{
    RectTransform* card = UIKit::Rect(lobby, "Stage Card", {0.0f, 60.0f}, {880.0f, 680.0f});
    UIKit::Panel(card, Color(Style::PANEL.r, Style::PANEL.g, Style::PANEL.b, 0.94f))->SetRaycastTarget(false);

    // The frame shows as a border around the picture: (788 - 760) / 2 = 14 units at the sides and
    // (480 - 456) / 2 = 12 above and below.
    RectTransform* frame = UIKit::Rect(card, "Picture Frame", {0.0f, 60.0f}, {788.0f, 480.0f});
    UIKit::Panel(frame, Style::SLOT, Style::SPRITE_ROUNDED)->SetRaycastTarget(false);
    RectTransform* iconRect = UIKit::Rect(frame, "Stage Icon", {0.0f, 0.0f}, {760.0f, 456.0f});
    window.stageIcon = UIKit::Picture(iconRect, Style::SPRITE_MENU_STAGE_UNKNOWN);
    window.missingStageIcon = UIKit::FindSprite(Style::SPRITE_MENU_STAGE_UNKNOWN);

    // A y of 340 is half the card's height of 680, so the ribbon is centred on the card's top
    // edge, with 38 units above it and 38 below.
    RectTransform* ribbon = UIKit::Rect(card, "Stage Number", {0.0f, 340.0f}, {260.0f, 76.0f});
    UIKit::Panel(ribbon, Style::ACCENT, Style::SPRITE_BUTTON)->SetRaycastTarget(false);
    window.stageNumberLabel =
        UIKit::LineLabel(UIKit::Rect(ribbon, "Text", {0.0f, 4.0f}, {240.0f, 70.0f}),
                         UI::TextKey{"lobby.stageNumber", {"1"}}, Style::FONT_BODY + 4.0f, Style::INK);
    window.stageLabel = UIKit::LineLabel(UIKit::Rect(card, "Stage Name", {0.0f, -255.0f}, {820.0f, 90.0f}), "",
                                         Style::FONT_TITLE - 8.0f, Style::TEXT, Style::OUTLINE_LARGE);

    // The lock covers the picture, with the paid unlock on it.
    RectTransform* lock = UIKit::Stretch(iconRect, "Lock");
    // The lock is a child of the picture and the padlock, text and unlock button are children of
    // the lock. Switching the lock's object on or off therefore shows or hides them together, and
    // anything added to the locked view belongs under it too.
    window.lockImage = lock->GetGameObject()->AddComponent<Image>();
    window.lockImage->SetColor(Color(0.04f, 0.03f, 0.09f, 0.62f));
    window.lockImage->SetRaycastTarget(false);
    UIKit::Picture(UIKit::Rect(lock, "Padlock", {0.0f, 110.0f}, {120.0f, 140.0f}), Style::SPRITE_MENU_LOCK);
    UIKit::LineLabel(UIKit::Rect(lock, "Locked", {0.0f, 0.0f}, {700.0f, 70.0f}), UI::TextKey{"lobby.locked"},
                     Style::FONT_HEADING, Style::TEXT, Style::OUTLINE_SMALL);
    // The price in the text is taken from the window's constant, so the label reads 400 now and
    // follows any change to UNLOCK_PRICE.
    window.unlockButton = UIKit::Button(
        lock, "Unlock Button", UI::TextKey{"lobby.unlock", {std::to_string(LobbyWindowBehavior::UNLOCK_PRICE)}},
        {0.0f, -120.0f}, {380.0f, 112.0f}, Look::Primary, Style::FONT_BUTTON, Style::SPRITE_MENU_GOLD);
    lock->GetGameObject()->SetActive(false);

    // The arrows hang from the lobby, not the card, so they must be moved by hand if the card is.
    // Each is 150 wide at 570 from the centre, so its inner edge is at 495, 55 units clear of the
    // card's edge at 440.
    window.leftButton = UIKit::RoundButton(lobby, "Left Button", {-570.0f, 60.0f}, 150.0f, Style::SPRITE_MENU_CHEVRON,
                                           Style::PANEL_RAISED);
    // One chevron sprite serves both directions: a negative x scale mirrors it for the left arrow.
    // Only the icon is flipped, and the lookup depends on the child of the round button being
    // named "Icon".
    window.leftButton->GetTransform()->Find("Icon")->SetLocalScale({-1.0f, 1.0f, 1.0f});
    window.rightButton = UIKit::RoundButton(lobby, "Right Button", {570.0f, 60.0f}, 150.0f, Style::SPRITE_MENU_CHEVRON,
                                            Style::PANEL_RAISED);
}

// Builds the play button by hand, because it uses its own sliced sprites, and the three window
// buttons through the shared kit. The window keeps both play sprites so that it can swap them, and
// the image starts with the enabled one.
void BuildLobbyButtons(RectTransform* lobby, LobbyWindowBehavior& window)
{
    RectTransform* play = UIKit::Rect(lobby, "Play Button", {0.0f, -395.0f}, {580.0f, 150.0f});
    auto* playImage = play->GetGameObject()->AddComponent<Image>();
    window.playButtonEnabledSprite = UIKit::FindSprite(Style::SPRITE_MENU_PLAY_ENABLED);
    window.playButtonDisabledSprite = UIKit::FindSprite(Style::SPRITE_MENU_PLAY_DISABLED);
    playImage->SetSprite(window.playButtonEnabledSprite);
    playImage->SetType(Image::Type::Sliced);
    playImage->SetBorder(Engine::UI::Insets::All(PLAY_BUTTON_BORDER));
    playImage->SetPixelsPerUnitMultiplier(Style::PANEL_CORNER_MULTIPLIER);
    window.playButton = play->GetGameObject()->AddComponent<Button>();
    window.playButton->SetTargetGraphic(playImage);
    // The sprites already carry the button's colour, so it takes the colour set meant for such
    // sprites instead of one that would tint them.
    window.playButton->SetColors(UIKit::SpriteButtonColors());
    play->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();
    UIKit::LineLabel(UIKit::Rect(play, "Label", {0.0f, 6.0f}, {520.0f, 120.0f}), UI::TextKey{"lobby.play"}, 64.0f,
                     Style::INK);

    // The side buttons reach 730 + 330 / 2 = 895 units from the centre, the widest extent in the
    // lobby. A view that shows fewer units to each side would cut them off without the lobby's
    // width fit.
    window.upgradesButton =
        UIKit::Button(lobby, "Upgrades Button", UI::TextKey{"lobby.upgrades"}, {-730.0f, -290.0f}, {330.0f, 116.0f},
                      Look::Secondary, Style::FONT_BUTTON, Style::SPRITE_MENU_ICON_UPGRADES);
    window.charactersButton =
        UIKit::Button(lobby, "Characters Button", UI::TextKey{"lobby.characters"}, {-730.0f, -430.0f}, {330.0f, 116.0f},
                      Look::Secondary, Style::FONT_BUTTON, Style::SPRITE_MENU_ICON_CHARACTERS);
    window.settingsButton =
        UIKit::Button(lobby, "Settings Button", UI::TextKey{"lobby.settings"}, {730.0f, -430.0f}, {330.0f, 116.0f},
                      Look::Secondary, Style::FONT_BUTTON, Style::SPRITE_MENU_ICON_SETTINGS);
}

// Builds the dimming backdrop and the popup as two siblings under the lobby, both hidden at first.
// Because the popup is not a child of the backdrop, each has to be shown and hidden on its own.
void BuildContinuePrompt(RectTransform* lobby, LobbyWindowBehavior& window)
{
    RectTransform* backdrop = UIKit::Stretch(lobby, "Continue Backdrop");
    window.continueBackgroundImage = backdrop->GetGameObject()->AddComponent<Image>();
    window.continueBackgroundImage->SetColor(Color(0.02f, 0.02f, 0.06f, 0.74f));
    // Takes every pointer hit meant for the lobby behind it.
    window.continueBackgroundImage->SetRaycastTarget(true);

    RectTransform* popup = UIKit::Rect(lobby, "Continue Popup", {0.0f, 0.0f}, {1040.0f, 620.0f});
    UIKit::Panel(popup, Style::PANEL);
    window.contituePopupRect = popup;
    UIKit::LineLabel(UIKit::Rect(popup, "Title", {0.0f, 210.0f}, {900.0f, 100.0f}), UI::TextKey{"continue.title"},
                     Style::FONT_TITLE, Style::ACCENT_LIGHT, Style::OUTLINE_LARGE);
    auto* body = UIKit::LineLabel(UIKit::Rect(popup, "Body", {0.0f, 60.0f}, {900.0f, 120.0f}),
                                  UI::TextKey{"continue.body"}, Style::FONT_BODY + 4.0f, Style::TEXT_MUTED);
    body->SetLineSpacing(1.25f);
    RectTransform* details = UIKit::Rect(popup, "Details", {0.0f, -40.0f}, {640.0f, 64.0f});
    UIKit::Panel(details, Style::SLOT, Style::SPRITE_ROUNDED)->SetRaycastTarget(false);
    window.continueDetailsLabel = UIKit::LineLabel(UIKit::Rect(details, "Text", {0.0f, 2.0f}, {600.0f, 60.0f}), "",
                                                   Style::FONT_BODY, Style::ACCENT_LIGHT);
    // The two buttons mirror each other about the popup's centre: at 220 with a half width of 190,
    // each stops 30 short of the middle, leaving 60 between them.
    window.confirmButton = UIKit::Button(popup, "Confirm Button", UI::TextKey{"continue.confirm"}, {-220.0f, -185.0f},
                                         {380.0f, 124.0f}, Look::Primary, Style::FONT_HEADING);
    window.cancelButton = UIKit::Button(popup, "Cancel Button", UI::TextKey{"continue.cancel"}, {220.0f, -185.0f},
                                        {380.0f, 124.0f}, Look::Secondary, Style::FONT_HEADING);
    // The prompt keeps the keyboard to its own two buttons.
    window.confirmButton->SetExplicitNavigation(nullptr, nullptr, nullptr, window.cancelButton);
    window.cancelButton->SetExplicitNavigation(nullptr, nullptr, window.confirmButton, nullptr);
    backdrop->GetGameObject()->SetActive(false);
    popup->GetGameObject()->SetActive(false);
}

// The settings rows' background: raised, lighter under the pointer, and a
// clear blue while it holds the keyboard or gamepad selection.
Engine::UI::ColorBlock SettingsRowColors()
{
    // Starting from the primary look means that whatever is not replaced below keeps the values of
    // a normal primary button.
    Engine::UI::ColorBlock colors = UIKit::ButtonColors(Look::Primary);
    colors.normalColor = Style::PANEL_RAISED;
    colors.highlightedColor = Style::PANEL_RAISED_LIGHT;
    colors.pressedColor = Style::SLOT;
    colors.selectedColor = Color::FromHex(0x5C68AC);
    return colors;
}

// Rows in a settings column are 150 units apart, so this height leaves 26 between neighbours. A
// taller row needs new positions in BuildSettings.
constexpr float SETTINGS_ROW_HEIGHT = 124.0f;

// Makes the whole row one button, with the switch as a plain picture on it, so a press anywhere on
// the row counts. The returned behaviour holds the button and image along with both switch
// sprites, and BuildSettings later reads toggleButton from it for the navigation.
ToggleBehavior* BuildToggleRow(RectTransform* panel, const std::string& name, const UI::LabelText& text,
                               std::string_view icon, Vector2 position, float width = 820.0f)
{
    RectTransform* row = UIKit::Rect(panel, name, position, {width, SETTINGS_ROW_HEIGHT});
    // White leaves the sprite untinted, so the visible colour comes entirely from the row colours
    // set on the button below.
    Image* background = UIKit::Panel(row, Color::White(), Style::SPRITE_BUTTON);
    auto* button = row->GetGameObject()->AddComponent<Button>();
    button->SetTargetGraphic(background);
    button->SetColors(SettingsRowColors());
    row->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();

    // Icon at the left end, switch at the right, the label between them.
    const float half = width / 2.0f;
    // The 440 units held back cover the icon, the switch and the gaps. At a width of 640 the label
    // is 200 wide and runs from -190 to 10, while the switch starts at 125. The gap of 115 stays
    // the same at other widths, but a width of 440 or less leaves no label at all.
    const float labelWidth = width - 440.0f;
    UIKit::Picture(UIKit::Rect(row, "Icon", {-half + 80.0f, 4.0f}, {70.0f, 70.0f}), icon);
    UIKit::LineLabel(UIKit::Rect(row, "Label", {-half + 130.0f + labelWidth / 2.0f, 4.0f}, {labelWidth, 90.0f}), text,
                     Style::FONT_HEADING, Style::TEXT, Style::OUTLINE_SMALL, HorizontalAlignment::Left);
    RectTransform* switchRect = UIKit::Rect(row, "Switch", {half - 120.0f, 4.0f}, {150.0f, 75.0f});
    Image* switchImage = UIKit::Picture(switchRect, Style::SPRITE_MENU_TOGGLE_OFF);

    auto* toggle = row->GetGameObject()->AddComponent<ToggleBehavior>();
    toggle->toggleButton = button;
    toggle->toggleImage = switchImage;
    toggle->onSprite = UIKit::FindSprite(Style::SPRITE_MENU_TOGGLE_ON);
    toggle->offSprite = UIKit::FindSprite(Style::SPRITE_MENU_TOGGLE_OFF);
    return toggle;
}

// Icon, label, the level's slider and its percentage.
VolumeSliderBehavior* BuildVolumeRow(RectTransform* panel, const std::string& name, const UI::LabelText& text,
                                     std::string_view icon, Vector2 position, float width)
{
    RectTransform* row = UIKit::Rect(panel, name, position, {width, SETTINGS_ROW_HEIGHT});
    Image* background = UIKit::Panel(row, Color::White(), Style::SPRITE_BUTTON);
    const float half = width / 2.0f;
    UIKit::Picture(UIKit::Rect(row, "Icon", {-half + 80.0f, 4.0f}, {70.0f, 70.0f}), icon);
    UIKit::LineLabel(UIKit::Rect(row, "Label", {-half + 190.0f, 4.0f}, {120.0f, 90.0f}), text, Style::FONT_HEADING,
                     Style::TEXT, Style::OUTLINE_SMALL, HorizontalAlignment::Left);
    // For a width of 640, half is 320 and the track runs from -45 to 145, so the slider is centred
    // at 50 and is 190 long. The label ends at -70 and the percentage starts at 187, so the track
    // has 25 units free on its left and 42 on its right.
    const float trackLeft = -half + 275.0f;
    // Room for the knob at the top end before the percentage.
    const float trackRight = half - 175.0f;
    Engine::UI::Slider* slider =
        UIKit::Slider(row, {(trackLeft + trackRight) / 2.0f, 4.0f}, {trackRight - trackLeft, 26.0f});
    // The slider tints the row's background, so the whole row lights up with the selection just as
    // a toggle row does.
    slider->SetTargetGraphic(background);
    slider->SetColors(SettingsRowColors());
    row->GetGameObject()->AddComponent<Input::HighlightableButtonUI>();
    Engine::UI::Text* value = UIKit::LineLabel(UIKit::Rect(row, "Value", {half - 78.0f, 4.0f}, {110.0f, 80.0f}), "100%",
                                               Style::FONT_BODY, Style::TEXT, Style::OUTLINE_SMALL);

    auto* volume = row->GetGameObject()->AddComponent<VolumeSliderBehavior>();
    volume->slider = slider;
    volume->valueLabel = value;
    return volume;
}

// Builds the settings window on a stretched root that carries its behaviour, and returns it
// hidden. The rows come first and the navigation after them, because the links are read out of the
// fields the rows fill.
SettingsWindowBehavior* BuildSettings(RectTransform* parent)
{
    RectTransform* root = UIKit::Stretch(parent, "Settings Window");
    // The dim layer has no sprite, only a colour, and takes pointer hits so that a click beside
    // the panel does not reach the lobby behind.
    UIKit::Picture(UIKit::Stretch(root, "Dim"), {}, Color(0.0f, 0.0f, 0.0f, 0.45f))->SetRaycastTarget(true);
    // Two columns: what is heard and felt on the left, what is seen on the right.
    RectTransform* panel = UIKit::Rect(root, "Panel", {0.0f, 10.0f}, {1380.0f, 860.0f});
    UIKit::Panel(panel, Style::PANEL);
    UIKit::Picture(UIKit::Rect(panel, "Icon", {-130.0f, 345.0f}, {80.0f, 80.0f}), Style::SPRITE_MENU_ICON_SETTINGS);
    UIKit::LineLabel(UIKit::Rect(panel, "Title", {40.0f, 345.0f}, {300.0f, 100.0f}), UI::TextKey{"settings.title"},
                     Style::FONT_TITLE, Style::ACCENT_LIGHT, Style::OUTLINE_LARGE);

    auto* window = root->GetGameObject()->AddComponent<SettingsWindowBehavior>();
    // Rows of 640 centred at 335 span 15 to 655 on each side. That leaves 30 between the columns
    // and 35 to the edge of the 1380 wide panel, so these two values have to change together.
    constexpr float COLUMN_X = 335.0f;
    constexpr float ROW_WIDTH = 640.0f;
    window->soundSlider = BuildVolumeRow(panel, "Sound Volume", UI::TextKey{"settings.sound"},
                                         Style::SPRITE_MENU_ICON_SOUND, {-COLUMN_X, 180.0f}, ROW_WIDTH);
    window->musicSlider = BuildVolumeRow(panel, "Music Volume", UI::TextKey{"settings.music"},
                                         Style::SPRITE_MENU_ICON_MUSIC, {-COLUMN_X, 30.0f}, ROW_WIDTH);
    window->vibrationToggle = BuildToggleRow(panel, "Vibration Toggle", UI::TextKey{"settings.vibration"},
                                             Style::SPRITE_MENU_ICON_VIBRATION, {-COLUMN_X, -120.0f}, ROW_WIDTH);
    window->damageNumbersToggle = BuildToggleRow(panel, "Damage Numbers Toggle", UI::TextKey{"settings.damageNumbers"},
                                                 Style::SPRITE_MENU_ICON_DAMAGE_NUMBERS, {COLUMN_X, 180.0f}, ROW_WIDTH);
    window->screenShakeToggle = BuildToggleRow(panel, "Screen Shake Toggle", UI::TextKey{"settings.screenShake"},
                                               Style::SPRITE_MENU_ICON_SCREEN_SHAKE, {COLUMN_X, 30.0f}, ROW_WIDTH);
    window->flashesToggle = BuildToggleRow(panel, "Flashes Toggle", UI::TextKey{"settings.flashes"},
                                           Style::SPRITE_MENU_ICON_FLASH, {COLUMN_X, -120.0f}, ROW_WIDTH);
    window->backButton = UIKit::Button(panel, "Back Button", UI::TextKey{"common.back"}, {0.0f, -310.0f},
                                       {420.0f, 124.0f}, Look::Primary, Style::FONT_HEADING);
    // The exit button belongs to the root, not the panel, because it sits below it: the panel ends
    // at 10 - 430 = -420 and the button starts at -480 + 55 = -425.
    window->exitButton = UIKit::Button(root, "Exit Button", UI::TextKey{"settings.quit"}, {0.0f, -480.0f},
                                       {420.0f, 110.0f}, Look::Secondary);
    // Up and down each column, across between rows at the same height, and
    // from either bottom row down to the back button.
    Engine::UI::Slider* soundRow = window->soundSlider->slider;
    Engine::UI::Slider* musicRow = window->musicSlider->slider;
    Button* vibrationRow = window->vibrationToggle->toggleButton;
    Button* numbersRow = window->damageNumbersToggle->toggleButton;
    Button* shakeRow = window->screenShakeToggle->toggleButton;
    Button* flashesRow = window->flashesToggle->toggleButton;
    soundRow->SetExplicitNavigation(nullptr, musicRow, nullptr, nullptr);
    // Sound and music have no right neighbour, although the rows across from them lead left into
    // them. Only the bottom pair, vibration and flashes, is linked both ways.
    musicRow->SetExplicitNavigation(soundRow, vibrationRow, nullptr, nullptr);
    vibrationRow->SetExplicitNavigation(musicRow, window->backButton, nullptr, flashesRow);
    numbersRow->SetExplicitNavigation(nullptr, shakeRow, soundRow, nullptr);
    shakeRow->SetExplicitNavigation(numbersRow, flashesRow, musicRow, nullptr);
    flashesRow->SetExplicitNavigation(shakeRow, window->backButton, vibrationRow, nullptr);
    // Both bottom rows lead down to the back button, but it has a single way up, to vibration.
    // Coming down from flashes and going up again therefore changes column.
    window->backButton->SetExplicitNavigation(vibrationRow, nullptr, nullptr, nullptr);
    // The language choice above the right column.
    LanguageRow* language = LanguageRow::Build(panel, {440.0f, 345.0f}, {440.0f, 104.0f});
    language->button->SetExplicitNavigation(nullptr, numbersRow, nullptr, nullptr);
    // A call sets all four neighbours at once, so this one replaces the earlier links of the row.
    // The other three are repeated only to add the language button above.
    numbersRow->SetExplicitNavigation(language->button, shakeRow, soundRow, nullptr);
    root->GetGameObject()->SetActive(false);
    return window;
}

} // namespace

// Looks the joined path up first and loads only on a miss. The path is the key as written and is
// not normalised, so two spellings of the same folder get separate entries.
std::shared_ptr<const Currencies::CurrenciesDatabase> MainMenuBuilder::Currencies(const std::string& contentDir)
{
    const std::string path = (std::filesystem::path(contentDir) / CURRENCIES_FILE).string();
    auto& cache = CurrencyCache();
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto database = Currencies::CurrenciesDatabase::Load(path);
    // The entry is stored only after loading and the icon check are done. If either throws,
    // nothing is cached and the next call starts over.
    database->CheckIcons(Engine::Render::RenderSystem::Sprites(), path);
    cache.emplace(path, database);
    return database;
}

// Drops only the cache's own share of each list. Holders of a pointer keep a valid database, while
// the next Currencies call reads the file again.
void MainMenuBuilder::ClearCache() { CurrencyCache().clear(); }

// Creates the whole screen and returns raw pointers into it, which do not keep the objects alive.
// The stage list is moved into the lobby window, so it is not available to later steps in this
// function.
MainMenuBuilder::Screen MainMenuBuilder::Build(std::shared_ptr<const StagesDatabase> stages)
{
    // Must stay the first statement: it lasts until the function returns, and a component added
    // before it would not be covered by the hold.
    Engine::Core::World::AwakeHold hold;
    Screen built;

    // The scaler reads the view's shape from the main camera.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Render::Camera>();
    camera->SetBackgroundColor(Style::INK);

    built.canvas = BuildCanvas("Main Menu Canvas", CANVAS_SORTING_ORDER);
    auto* root = built.canvas->GetRectTransform();
    // The background hangs from the canvas root, outside the safe area, so it reaches the edges of
    // the view while the lobby and windows stay within the safe rectangle.
    UIKit::Backdrop(UIKit::Stretch(root, "Background"), Style::SPRITE_MENU_BACKGROUND, Color::White());

    built.safeArea = UIKit::Stretch(root, "Safe Area");
    auto* safeArea = root->GetGameObject()->AddComponent<SafeAreaManager>();
    safeArea->screens.push_back(built.safeArea->SelfRef<RectTransform>());

    RectTransform* lobbyRect = UIKit::Stretch(built.safeArea, "Lobby");
    // Its side buttons sit far from the middle: on a 4:3 view it shrinks to stay whole.
    lobbyRect->GetGameObject()->AddComponent<ReferenceWidthFit>()->referenceWidth = Style::REFERENCE_RESOLUTION.x;
    built.lobby = lobbyRect->GetGameObject()->AddComponent<LobbyWindowBehavior>();
    built.lobby->stagesDatabase = std::move(stages);
    BuildTitle(lobbyRect);
    BuildStageCard(lobbyRect, *built.lobby);
    BuildLobbyButtons(lobbyRect, *built.lobby);
    // Down from a stage arrow goes to Play, not to whichever side button lies nearer.
    built.lobby->leftButton->SetExplicitNavigation(nullptr, built.lobby->playButton, nullptr, built.lobby->playButton);
    built.lobby->rightButton->SetExplicitNavigation(nullptr, built.lobby->playButton, built.lobby->playButton, nullptr);
    built.gold = BuildGold(lobbyRect, built.adButton);
    // Comes after the lobby's other children so that the backdrop and popup lie in front of them.
    // Lobby parts added later would end up on top of the prompt.
    BuildContinuePrompt(lobbyRect, *built.lobby);

    built.screen = root->GetGameObject()->AddComponent<MainMenuScreenBehavior>();
    built.screen->lobbyWindow = built.lobby;
    const MenuWindows::Built upgrades =
        MenuWindows::Instantiate(MenuWindows::UPGRADES_WINDOW_TEMPLATE, built.safeArea, "lobby.upgrades");
    // A slot pairs the window interface with a reference to the component behind it, and
    // WindowSlot::Get returns the interface only while that component lives. Both values must come
    // from the same instance, or that check would watch the wrong object.
    built.screen->upgradesWindow = {upgrades.component->SelfRef<Engine::Core::Component>(), upgrades.window};
    const MenuWindows::Built characters =
        MenuWindows::Instantiate(MenuWindows::CHARACTERS_WINDOW_TEMPLATE, built.safeArea, "lobby.characters");
    built.screen->charactersWindow = {characters.component->SelfRef<Engine::Core::Component>(), characters.window};
    built.settings = BuildSettings(built.safeArea);
    // The settings behaviour is both the component and the window, so the same pointer fills both
    // halves of the slot.
    built.screen->settingsWindow = {built.settings->SelfRef<Engine::Core::Component>(), built.settings};
    return built;
}

} // namespace Fernhollow::Menu
