/*
 * Translates between Key values and the text names that identify them, using one table whose order
 * has to match the Key enum. Lookup by key is a direct index, lookup by name a linear scan that
 * ignores case, and both signal failure through an empty result.
 */
#include "engine/input/Key.h"

#include "engine/input/ControlPath.h"

#include <array>

namespace Engine::Input {

namespace {

// The size is fixed at KEY_COUNT: an extra name fails to compile, but a missing one only leaves an
// empty view at the end, so a new key needs its name at the same position.
constexpr std::array<std::string_view, KEY_COUNT> NAMES = {
    "space",
    "enter",
    "tab",
    "backquote",
    "quote",
    "semicolon",
    "comma",
    "period",
    "slash",
    "backslash",
    "leftBracket",
    "rightBracket",
    "minus",
    "equals",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "leftShift",
    "rightShift",
    "leftAlt",
    "rightAlt",
    "leftCtrl",
    "rightCtrl",
    "leftMeta",
    "rightMeta",
    "contextMenu",
    "escape",
    "leftArrow",
    "rightArrow",
    "upArrow",
    "downArrow",
    "backspace",
    "pageDown",
    "pageUp",
    "home",
    "end",
    "insert",
    "delete",
    "capsLock",
    "numLock",
    "printScreen",
    "scrollLock",
    "pause",
    "numpadEnter",
    "numpadDivide",
    "numpadMultiply",
    "numpadPlus",
    "numpadMinus",
    "numpadPeriod",
    "numpadEquals",
    "numpad0",
    "numpad1",
    "numpad2",
    "numpad3",
    "numpad4",
    "numpad5",
    "numpad6",
    "numpad7",
    "numpad8",
    "numpad9",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
};

} // namespace

// A value outside 0..KEY_COUNT-1 yields an empty view; 14 yields "a".
std::string_view KeyName(Key key)
{
    const int i = static_cast<int>(key);
    return i >= 0 && i < KEY_COUNT ? NAMES[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name)
{
    for (int i = 0; i < KEY_COUNT; ++i) {
        if (ControlPath::EqualsIgnoreCase(NAMES[static_cast<std::size_t>(i)], name)) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

} // namespace Engine::Input
