/*
 * Builds the fixed set of device layouts: which controls each device has, where their floats lie
 * in the device state, and which controls depend on each float. Registry creates a layout, fills
 * it through the Add helpers and seals it, which computes the state size and the reverse index
 * that InputDevice::WriteState relies on. Controls are identified by their position in the list,
 * so parents are added before their parts. Find and All give read access to the finished layouts,
 * which are built on first use and shared by all callers.
 */
#include "engine/input/InputLayout.h"

#include "engine/input/ControlPath.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

#include <algorithm>
#include <memory>

namespace Engine::Input {

using Kind = InputControl::Kind;
using DeadZone = InputControl::DeadZone;

// `base` is just the link that IsA follows. Its controls are not copied, so a derived layout adds
// its full set itself, and the base must outlive it.
InputLayout::InputLayout(std::string name_, const InputLayout* base_) : name(std::move(name_)), base(base_) {}

bool InputLayout::IsA(std::string_view layoutName) const
{
    // Starts at the layout itself and climbs: a DualSense is a Gamepad, but a Gamepad is not a
    // DualSense.
    for (const InputLayout* l = this; l != nullptr; l = l->base) {
        if (ControlPath::EqualsIgnoreCase(l->name, layoutName)) {
            return true;
        }
    }
    return false;
}

int InputLayout::FindControl(std::string_view path) const
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (ControlPath::EqualsIgnoreCase(controls[i].path, path)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Lists the state floats that can change a control's value; Finish inverts this into `dependents`.
std::vector<int> InputLayout::OffsetsOf(int index) const
{
    const InputControl& c = Control(index);
    switch (c.kind) {
    case Kind::Stored: {
        std::vector<int> out;
        for (int i = 0; i < ControlTypeComponents(c.type); ++i) {
            out.push_back(c.offset + i);
        }
        return out;
    }
    case Kind::Part:
        // A part depends on all floats of its parent, not just its own component: a stick's dead
        // zone uses the whole length, so moving y can change the processed x.
        return OffsetsOf(c.parent);
    case Kind::Dpad:
    case Kind::AnyOf:
        return c.sources;
    }
    return {};
}

// Derives name and segments from the path, replacing what the caller set: "leftStick/up" gives the
// name "up" and the segments "leftStick" and "up". The returned index is what `parent` and the
// device's press arrays refer to, so the order of controls must not change afterwards.
int InputLayout::Add(InputControl control)
{
    const auto slash = control.path.rfind('/');
    control.name = slash == std::string::npos ? control.path : control.path.substr(slash + 1);
    control.segments.clear();
    std::size_t start = 0;
    while (true) {
        const auto next = control.path.find('/', start);
        control.segments.push_back(
            control.path.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) {
            break;
        }
        start = next + 1;
    }
    controls.push_back(std::move(control));
    return static_cast<int>(controls.size()) - 1;
}

void InputLayout::AddParts(int parent, bool directions)
{
    // A copy, not a reference: each Add below may reallocate `controls` and leave a reference
    // dangling.
    const InputControl p = Control(parent);
    auto part = [&](const char* n, InputControl::Part which, ControlType type) {
        InputControl c;
        c.path = p.path + "/" + n;
        c.type = type;
        c.kind = Kind::Part;
        c.parent = parent;
        c.part = which;
        // The parent already stands for this state, so a part is synthetic. It inherits
        // NO_DEFAULT_CHECK, or position/x would be tested for presses. The per-frame reset flag is
        // left out because the parent's reset covers the parts.
        c.flags = InputControl::SYNTHETIC | (p.flags & InputControl::NO_DEFAULT_CHECK);
        Add(std::move(c));
    };
    part("x", InputControl::Part::X, ControlType::Axis);
    part("y", InputControl::Part::Y, ControlType::Axis);
    // Directions are buttons, so pushing a stick past the press point presses leftStick/up like a
    // key.
    if (directions) {
        part("up", InputControl::Part::Up, ControlType::Button);
        part("down", InputControl::Part::Down, ControlType::Button);
        part("left", InputControl::Part::Left, ControlType::Button);
        part("right", InputControl::Part::Right, ControlType::Button);
    }
}

// Call after the last Add and before a device is created from the layout, since the device sizes
// its state from stateSize.
void InputLayout::Finish()
{
    stateSize = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (int o : OffsetsOf(static_cast<int>(i))) {
            // The size is the highest offset in use plus one: an XR controller's last float is at
            // 10, so it has 11.
            stateSize = std::max(stateSize, o + 1);
        }
    }
    dependents.assign(static_cast<std::size_t>(stateSize), {});
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (int o : OffsetsOf(static_cast<int>(i))) {
            auto& list = dependents[static_cast<std::size_t>(o)];
            // Guards against a control that names the same offset twice among its sources.
            if (std::find(list.begin(), list.end(), static_cast<int>(i)) == list.end()) {
                list.push_back(static_cast<int>(i));
            }
        }
    }
}

namespace {

InputControl Stored(std::string path, ControlType type, int offset, unsigned flags = 0,
                    std::vector<std::string> usages = {}, DeadZone dz = DeadZone::None)
{
    InputControl c;
    c.path = std::move(path);
    c.type = type;
    c.kind = Kind::Stored;
    c.offset = offset;
    c.flags = flags;
    c.usages = std::move(usages);
    c.deadZone = dz;
    return c;
}

// Synthetic because the source floats have controls of their own, which the default-state check
// already looks at.
InputControl AnyOf(std::string path, std::vector<int> sources)
{
    InputControl c;
    c.path = std::move(path);
    c.type = ControlType::Button;
    c.kind = Kind::AnyOf;
    c.sources = std::move(sources);
    c.flags = InputControl::SYNTHETIC;
    return c;
}

// position, delta and press of a pointer, at the given offsets.
// `aliasFlags` marks position and delta as another name for state stored elsewhere.
void AddPointer(InputLayout& l, int position, int delta, int press, unsigned aliasFlags, unsigned pressFlags)
{
    l.AddParts(l.Add(Stored("position", ControlType::Vector2, position, InputControl::NO_DEFAULT_CHECK | aliasFlags)),
               false);
    l.AddParts(l.Add(Stored("delta", ControlType::Vector2, delta, InputControl::RESETS_EACH_FRAME | aliasFlags)),
               false);
    // Has flags of its own because a mouse's press repeats its left button, while its position and
    // delta are real state.
    l.Add(Stored("press", ControlType::Button, press, pressFlags));
}

// `base` is the first float of this touch's block; the Touchscreen constants are offsets within
// it.
void AddTouch(InputLayout& l, const std::string& prefix, int base)
{
    using T = Touchscreen;
    l.AddParts(
        l.Add(Stored(prefix + "/position", ControlType::Vector2, base + T::POSITION, InputControl::NO_DEFAULT_CHECK)),
        false);
    l.AddParts(l.Add(Stored(prefix + "/delta", ControlType::Vector2, base + T::DELTA, InputControl::RESETS_EACH_FRAME)),
               false);
    l.Add(Stored(prefix + "/press", ControlType::Button, base + T::PRESS));
    // An id is not an amount of actuation. Without the flag an id of 7 would pass a press point of
    // 0.5 and keep the device from being at its default.
    l.Add(Stored(prefix + "/touchId", ControlType::Integer, base + T::TOUCH_ID, InputControl::NO_DEFAULT_CHECK));
}

// Serves both pad layouts. Offsets come from the Button value, so a button left out of the plain
// gamepad leaves a gap and the others keep the same offset in both.
void AddGamepad(InputLayout& l, bool dualSense)
{
    using G = Gamepad;
    using B = Gamepad::Button;
    auto stick = [&](const char* n, int offset, const char* usage) {
        l.AddParts(l.Add(Stored(n, ControlType::Vector2, offset, 0, {usage}, DeadZone::Stick)), true);
    };
    stick("leftStick", G::LEFT_STICK, "Primary2DMotion");
    stick("rightStick", G::RIGHT_STICK, "Secondary2DMotion");
    // Typed as buttons but stored as analog values: the dead zone shapes the reading, and crossing
    // the press point makes the press.
    l.Add(Stored("leftTrigger", ControlType::Button, G::LEFT_TRIGGER, 0, {"SecondaryTrigger"}, DeadZone::Axis));
    l.Add(Stored("rightTrigger", ControlType::Button, G::RIGHT_TRIGGER, 0, {"SecondaryAction"}, DeadZone::Axis));
    auto off = [](B b) { return G::BUTTONS + static_cast<int>(b); };
    for (int i = 0; i < static_cast<int>(B::Count); ++i) {
        const B b = static_cast<B>(i);
        if (b == B::DpadUp) {
            // The pad as one vector first, then its four buttons.
            InputControl dpad;
            dpad.path = "dpad";
            dpad.type = ControlType::Vector2;
            dpad.kind = Kind::Dpad;
            // Sources are state offsets, not control indices, so the vector can be added before
            // the buttons it reads.
            dpad.sources = {off(B::DpadUp), off(B::DpadDown), off(B::DpadLeft), off(B::DpadRight)};
            dpad.flags = InputControl::SYNTHETIC;
            // No directions here, because the loop adds the four buttons as stored controls.
            l.AddParts(l.Add(std::move(dpad)), false);
        }
        if (!dualSense && (b == B::System || b == B::Touchpad || b == B::Mic)) {
            continue;
        }
        std::vector<std::string> usages;
        if (b == B::South) {
            usages = {"Submit", "PrimaryAction"};
        } else if (b == B::East) {
            usages = {"Cancel", "Back"};
        } else if (b == B::Start) {
            usages = {"Menu"};
        }
        l.Add(Stored(std::string(Gamepad::ButtonName(b)), ControlType::Button, off(b), 0, std::move(usages)));
    }
}

// Owns the layouts. They are held by unique_ptr so that their addresses survive growth of the
// vector: base links, the references used below and devices all point at them.
struct Registry {
    std::vector<std::unique_ptr<InputLayout>> owned;
    std::vector<const InputLayout*> all;

    InputLayout& Make(std::string_view name, const InputLayout* base)
    {
        owned.push_back(std::make_unique<InputLayout>(std::string(name), base));
        return *owned.back();
    }

    // Finishes a layout before it becomes visible through `all`. Bases are sealed before the
    // layouts derived from them.
    void Seal(InputLayout& l)
    {
        l.Finish();
        all.push_back(&l);
    }

    Registry()
    {
        InputLayout& keyboard = Make(InputLayout::KEYBOARD, nullptr);
        std::vector<int> allKeys;
        for (int k = 0; k < KEY_COUNT; ++k) {
            const Key key = static_cast<Key>(k);
            std::vector<std::string> usages;
            if (key == Key::Enter || key == Key::NumpadEnter || key == Key::Space) {
                usages = {"Submit"};
            } else if (key == Key::Escape) {
                usages = {"Cancel", "Back"};
            }
            // A key's enum value is also its offset in the keyboard state.
            keyboard.Add(Stored(std::string(KeyName(key)), ControlType::Button, k, 0, std::move(usages)));
            allKeys.push_back(k);
        }
        // Takes the largest key value, so it presses with the first key down and releases when the
        // last one goes up. Pressing B while A is held gives no second press.
        keyboard.Add(AnyOf("anyKey", allKeys));
        auto k = [](Key key) { return static_cast<int>(key); };
        keyboard.Add(AnyOf("shift", {k(Key::LeftShift), k(Key::RightShift)}));
        keyboard.Add(AnyOf("ctrl", {k(Key::LeftCtrl), k(Key::RightCtrl)}));
        keyboard.Add(AnyOf("alt", {k(Key::LeftAlt), k(Key::RightAlt)}));
        Seal(keyboard);

        InputLayout& pointer = Make(InputLayout::POINTER, nullptr);
        // Position takes floats 0 and 1, delta 2 and 3, press 4.
        AddPointer(pointer, 0, 2, 4, 0, 0);
        Seal(pointer);

        InputLayout& mouse = Make(InputLayout::MOUSE, &pointer);
        const int left = Mouse::BUTTONS + static_cast<int>(Mouse::Button::Left);
        // `press` reads the same float as leftButton, which is added below as the real control;
        // hence the synthetic flag here.
        AddPointer(mouse, Mouse::POSITION, Mouse::DELTA, left, 0, InputControl::SYNTHETIC);
        mouse.AddParts(
            mouse.Add(Stored("scroll", ControlType::Vector2, Mouse::SCROLL, InputControl::RESETS_EACH_FRAME)), false);
        // Indexed by Mouse::Button: the names must follow the enum's order, and a new button needs
        // a name here.
        const char* buttons[] = {"leftButton", "rightButton", "middleButton", "forwardButton", "backButton"};
        for (int i = 0; i < static_cast<int>(Mouse::Button::Count); ++i) {
            std::vector<std::string> usages;
            if (i == 0) {
                usages = {"PrimaryAction"};
            } else if (i == 1) {
                usages = {"SecondaryAction"};
            }
            mouse.Add(Stored(buttons[i], ControlType::Button, Mouse::BUTTONS + i, 0, std::move(usages)));
        }
        Seal(mouse);

        InputLayout& pen = Make(InputLayout::PEN, &pointer);
        AddPointer(pen, 0, 2, 4, 0, InputControl::SYNTHETIC);
        // Shares float 4 with `press`, so touching the surface presses both.
        pen.Add(Stored("tip", ControlType::Button, 4, 0, {"PrimaryAction"}));
        pen.Add(Stored("eraser", ControlType::Button, 5));
        pen.Add(Stored("pressure", ControlType::Axis, 6));
        Seal(pen);

        InputLayout& touch = Make(InputLayout::TOUCHSCREEN, &pointer);
        using T = Touchscreen;
        // The pointer controls are the primary touch under another name.
        AddPointer(touch, T::PRIMARY + T::POSITION, T::PRIMARY + T::DELTA, T::PRIMARY + T::PRESS,
                   InputControl::SYNTHETIC, InputControl::SYNTHETIC);
        AddTouch(touch, "primaryTouch", T::PRIMARY);
        for (int i = 0; i < T::TOUCH_COUNT; ++i) {
            // Blocks lie back to back: touch2 starts two TOUCH_SIZE after FIRST_TOUCH.
            AddTouch(touch, "touch" + std::to_string(i), T::FIRST_TOUCH + i * T::TOUCH_SIZE);
        }
        Seal(touch);

        InputLayout& gamepad = Make(InputLayout::GAMEPAD, nullptr);
        AddGamepad(gamepad, false);
        Seal(gamepad);

        InputLayout& dualSense = Make(InputLayout::DUALSENSE, &gamepad);
        // Repeats the gamepad's controls and adds the System, Touchpad and Mic buttons.
        AddGamepad(dualSense, true);
        Seal(dualSense);

        InputLayout& tracked = Make(InputLayout::TRACKED_DEVICE, nullptr);
        // Position fills floats 0 to 2 and rotation 3 to 6. A pose has no resting value, so
        // neither takes part in the default check.
        tracked.Add(Stored("devicePosition", ControlType::Vector3, 0, InputControl::NO_DEFAULT_CHECK));
        tracked.Add(Stored("deviceRotation", ControlType::Quaternion, 3, InputControl::NO_DEFAULT_CHECK));
        Seal(tracked);

        InputLayout& xr = Make(InputLayout::XR_CONTROLLER, &tracked);
        // Same offsets as in the tracked device, so code writing a pose by offset works for both;
        // the controller's own floats start at 7.
        xr.Add(Stored("devicePosition", ControlType::Vector3, 0, InputControl::NO_DEFAULT_CHECK));
        xr.Add(Stored("deviceRotation", ControlType::Quaternion, 3, InputControl::NO_DEFAULT_CHECK));
        xr.Add(Stored("trigger", ControlType::Axis, 7, 0, {}, DeadZone::Axis));
        // A float of its own: whoever feeds the device must write it as well as the analog trigger
        // at 7.
        xr.Add(Stored("triggerPressed", ControlType::Button, 8, 0, {"PrimaryAction"}));
        xr.Add(Stored("grip", ControlType::Axis, 9, 0, {}, DeadZone::Axis));
        xr.Add(Stored("gripPressed", ControlType::Button, 10));
        Seal(xr);
    }
};

Registry& Layouts()
{
    // Built on the first call, which C++ makes thread-safe, so a lookup during another file's
    // static initialisation also finds the layouts ready.
    static Registry registry;
    return registry;
}

} // namespace

// Compares the layout's own name without regard to case and does not climb to bases as IsA does.
// An unknown name gives null.
const InputLayout* InputLayout::Find(std::string_view name)
{
    for (const InputLayout* l : Layouts().all) {
        if (ControlPath::EqualsIgnoreCase(l->Name(), name)) {
            return l;
        }
    }
    return nullptr;
}

const std::vector<const InputLayout*>& InputLayout::All() { return Layouts().all; }

} // namespace Engine::Input
