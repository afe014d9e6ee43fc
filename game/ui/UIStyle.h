#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Fernhollow::UI {

// The look every in-game window shares: deep blue rounded panels, one warm
// accent for what the player acts on, white numbers with a dark rim so they
// read over a busy field, and touch targets no smaller than a thumb.
class UIStyle {
public:
    using Color = Engine::Core::Color;
    using Vector2 = Engine::Core::Vector2;

    // Layouts are authored for this canvas size; the scaler keeps the proportions.
    static constexpr Vector2 REFERENCE_RESOLUTION{1920.0f, 1080.0f};

    static constexpr Color ACCENT = Color::FromHex(0xF5A524);
    static constexpr Color ACCENT_LIGHT = Color::FromHex(0xFFC95C);
    static constexpr Color ACCENT_DARK = Color::FromHex(0xC77C0E);
    static constexpr Color INK = Color::FromHex(0x1C1A2E);
    static constexpr Color PANEL = Color::FromHex(0x2C3356);
    static constexpr Color PANEL_RAISED = Color::FromHex(0x3D4675);
    static constexpr Color PANEL_RAISED_LIGHT = Color::FromHex(0x4C5690);
    static constexpr Color SLOT = Color::FromHex(0x1F2440);
    static constexpr Color TEXT = Color::FromHex(0xFFFFFF);
    static constexpr Color TEXT_MUTED = Color::FromHex(0xC8CCE0);
    static constexpr Color BUTTON_LIGHT = Color::FromHex(0xF2EFE8);
    static constexpr Color DISABLED = Color{0.55f, 0.55f, 0.62f, 0.6f};
    static constexpr Color EVOLUTION = Color::FromHex(0x9B5DE5);
    // A button holding the keyboard or gamepad selection: unlike either look at rest.
    static constexpr Color SELECTED = Color::FromHex(0x7FE3F0);
    static constexpr Color DANGER = Color::FromHex(0xE0424B);
    static constexpr Color TINT = Color{0.04f, 0.035f, 0.08f, 1.0f};

    // Text rims, in canvas units.
    static constexpr float OUTLINE_SMALL = 3.0f;
    static constexpr float OUTLINE_LARGE = 5.0f;

    static constexpr float FONT_TITLE = 72.0f;
    static constexpr float FONT_HEADING = 52.0f;
    static constexpr float FONT_BUTTON = 44.0f;
    static constexpr float FONT_BODY = 34.0f;
    static constexpr float FONT_SMALL = 28.0f;
    static constexpr float FONT_HUD_NUMBER = 46.0f;

    static constexpr Vector2 BUTTON_SIZE{440.0f, 120.0f};
    // Sliced sprites at this multiplier get corners large enough for 1080p panels.
    static constexpr float PANEL_CORNER_MULTIPLIER = 0.5f;

    // Seconds every overlay window fades or slides over (real time).
    static constexpr float WINDOW_FADE_SECONDS = 0.3f;

    // Sprite names in the UI library (content/ui).
    static constexpr const char* SPRITE_PANEL = "panel";
    static constexpr const char* SPRITE_BUTTON = "button";
    static constexpr const char* SPRITE_ROUNDED = "rounded_rect";
    static constexpr const char* SPRITE_BAR_FILL = "bar_fill";
    static constexpr const char* SPRITE_CIRCLE = "circle";
    static constexpr const char* SPRITE_COIN = "game/coin";
    static constexpr const char* SPRITE_CLOCK = "game/clock";
    static constexpr const char* SPRITE_SKULL = "game/skull";
    static constexpr const char* SPRITE_PAUSE = "game/pause";
    static constexpr const char* SPRITE_TOGGLE_ON = "game/toggle_on";
    static constexpr const char* SPRITE_TOGGLE_OFF = "game/toggle_off";
    static constexpr const char* SPRITE_SHINE = "game/shine";
    static constexpr const char* SPRITE_SOUND = "game/sound";
    static constexpr const char* SPRITE_MUSIC = "game/music";
    static constexpr const char* SPRITE_VIBRATION = "game/vibration";
    static constexpr const char* SPRITE_WARNING = "game/warning";
    static constexpr const char* SPRITE_DAMAGE_NUMBERS = "game/damage_numbers";
    static constexpr const char* SPRITE_SCREEN_SHAKE = "game/screen_shake";
    static constexpr const char* SPRITE_HURT_VIGNETTE = "game/hurt_vignette";
    static constexpr const char* SPRITE_JOYSTICK_RING = "game/joystick_ring";
    static constexpr const char* SPRITE_JOYSTICK_KNOB = "game/joystick_knob";
    // The main menu's own (content/ui/menu).
    static constexpr const char* SPRITE_MENU_BACKGROUND = "menu/background";
    static constexpr const char* SPRITE_MENU_GOLD = "menu/gold";
    static constexpr const char* SPRITE_MENU_LOCK = "menu/lock";
    static constexpr const char* SPRITE_MENU_CHEVRON = "menu/chevron";
    static constexpr const char* SPRITE_MENU_FERN = "menu/fern";
    static constexpr const char* SPRITE_MENU_ICON_UPGRADES = "menu/icon_upgrades";
    static constexpr const char* SPRITE_MENU_ICON_CHARACTERS = "menu/icon_characters";
    static constexpr const char* SPRITE_MENU_ICON_SETTINGS = "menu/icon_settings";
    static constexpr const char* SPRITE_MENU_ICON_SOUND = "menu/icon_sound";
    static constexpr const char* SPRITE_MENU_ICON_MUSIC = "menu/icon_music";
    static constexpr const char* SPRITE_MENU_ICON_VIBRATION = "menu/icon_vibration";
    static constexpr const char* SPRITE_MENU_ICON_VIDEO = "menu/icon_video";
    static constexpr const char* SPRITE_MENU_ICON_DAMAGE_NUMBERS = "menu/icon_damage_numbers";
    static constexpr const char* SPRITE_MENU_ICON_SCREEN_SHAKE = "menu/icon_screen_shake";
    static constexpr const char* SPRITE_MENU_ICON_FLASH = "menu/icon_flash";
    static constexpr const char* SPRITE_MENU_TOGGLE_ON = "menu/toggle_on";
    static constexpr const char* SPRITE_MENU_TOGGLE_OFF = "menu/toggle_off";
    static constexpr const char* SPRITE_MENU_PLAY_ENABLED = "menu/play_enabled";
    static constexpr const char* SPRITE_MENU_PLAY_DISABLED = "menu/play_disabled";
    static constexpr const char* SPRITE_MENU_SPINNER = "menu/spinner";
    static constexpr const char* SPRITE_MENU_STAGE_UNKNOWN = "menu/stage_unknown";
};

} // namespace Fernhollow::UI
