/*
 * Keeps each finger in one of a fixed number of slots inside a flat float state, and mirrors one
 * of them into the primary block. The feed methods find the slot through the finger id and write
 * that state; the read methods build a TouchState back from it. A finger must begin before it can
 * move or end, since both ignore an id that holds no slot.
 */
#include "engine/input/Touchscreen.h"

#include "engine/input/InputSystem.h"

namespace Engine::Input {

Touchscreen::Touchscreen(InputSystem& system, std::string name)
    : InputDevice(system, *InputLayout::Find(InputLayout::TOUCHSCREEN), std::move(name))
{}

Touchscreen::TouchState Touchscreen::ReadTouch(int base) const
{
    TouchState t;
    t.pressed = StateAt(base + PRESS) != 0.0f;
    t.touchId = static_cast<int>(StateAt(base + TOUCH_ID));
    t.position = {StateAt(base + POSITION), StateAt(base + POSITION + 1)};
    t.delta = {StateAt(base + DELTA), StateAt(base + DELTA + 1)};
    // Reverses the offset made in Touch: slot 3 starts at 6 + 3 * 6 = 24, and (24 - 6) / 6 gives
    // "touch3" again.
    const std::string prefix =
        base == PRIMARY ? std::string("primaryTouch") : "touch" + std::to_string((base - FIRST_TOUCH) / TOUCH_SIZE);
    const int press = FindControl(prefix + "/press");
    t.began = WasControlPressedThisFrame(press);
    t.ended = WasControlReleasedThisFrame(press);
    return t;
}

Touchscreen::TouchState Touchscreen::PrimaryTouch() const { return ReadTouch(PRIMARY); }

Touchscreen::TouchState Touchscreen::Touch(int slot) const
{
    if (slot < 0 || slot >= TOUCH_COUNT) {
        return {};
    }
    return ReadTouch(FIRST_TOUCH + slot * TOUCH_SIZE);
}

int Touchscreen::ActiveTouchCount() const
{
    int n = 0;
    for (bool u : used) {
        n += u ? 1 : 0;
    }
    return n;
}

int Touchscreen::SlotOf(std::int64_t finger) const
{
    for (int i = 0; i < TOUCH_COUNT; ++i) {
        // Ids stay in the array after a lift, so the used flag must be tested too.
        if (used[static_cast<std::size_t>(i)] && fingers[static_cast<std::size_t>(i)] == finger) {
            return i;
        }
    }
    return -1;
}

void Touchscreen::BeginTouch(std::int64_t finger, Core::Vector2 position)
{
    // A second down for a finger already held counts as a move, so one finger can't take two
    // slots.
    if (SlotOf(finger) >= 0) {
        MoveTouch(finger, position);
        return;
    }
    int slot = -1;
    for (int i = 0; i < TOUCH_COUNT && slot < 0; ++i) {
        if (!used[static_cast<std::size_t>(i)]) {
            slot = i;
        }
    }
    if (slot < 0) {
        return;
    }
    used[static_cast<std::size_t>(slot)] = true;
    fingers[static_cast<std::size_t>(slot)] = finger;
    const float touchId = static_cast<float>(nextTouchId++);
    const int base = FIRST_TOUCH + slot * TOUCH_SIZE;
    WriteState(base + POSITION, {position.x, position.y, 0.0f, 0.0f, 1.0f, touchId});
    if (primarySlot < 0) {
        primarySlot = slot;
        WriteState(PRIMARY + POSITION, {position.x, position.y, 0.0f, 0.0f, 1.0f, touchId});
    }
}

void Touchscreen::MoveTouch(std::int64_t finger, Core::Vector2 position)
{
    const int slot = SlotOf(finger);
    if (slot < 0) {
        return;
    }
    auto write = [&](int base) {
        const Core::Vector2 old{StateAt(base + POSITION), StateAt(base + POSITION + 1)};
        // Adds to the stored delta so that several moves sum up: at x 10 with delta 2, a move to
        // 15 leaves 7. Press and touchId are left as they were.
        const Core::Vector2 delta = Core::Vector2{StateAt(base + DELTA), StateAt(base + DELTA + 1)} + (position - old);
        WriteState(base + POSITION, {position.x, position.y, delta.x, delta.y});
    };
    write(FIRST_TOUCH + slot * TOUCH_SIZE);
    if (slot == primarySlot) {
        write(PRIMARY);
    }
}

void Touchscreen::EndTouch(std::int64_t finger, Core::Vector2 position)
{
    const int slot = SlotOf(finger);
    if (slot < 0) {
        return;
    }
    // Must come before the slot is freed, or SlotOf would not find the finger and its last
    // position would be lost.
    MoveTouch(finger, position);
    used[static_cast<std::size_t>(slot)] = false;
    WriteState(FIRST_TOUCH + slot * TOUCH_SIZE + PRESS, {0.0f});
    if (slot == primarySlot) {
        primarySlot = -1;
        WriteState(PRIMARY + PRESS, {0.0f});
    }
}

void Touchscreen::EndAllTouches()
{
    for (int i = 0; i < TOUCH_COUNT; ++i) {
        if (used[static_cast<std::size_t>(i)]) {
            // Passing the stored position back means the lift adds nothing to the delta.
            EndTouch(fingers[static_cast<std::size_t>(i)], Touch(i).position);
        }
    }
}

} // namespace Engine::Input
