/*
 * Turns control values into action phases and events. Enable attaches the action to the active
 * input system, and ResolveBindings expands its bindings into device and control pairs, each with
 * the last value seen. Process reads those pairs again, finds the strongest binding and moves the
 * pressed flag and the phase, and Raise passes the result to the handlers. Detach undoes all of
 * this. Handlers may disable the action while an event is being raised, which clears the resolved
 * list, so code that goes on after Raise checks the state again.
 */
#include "engine/input/InputAction.h"

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <limits>

namespace Engine::Input {

namespace {

// A frame number no running count reaches, so the ThisFrame queries are false until something has
// happened.
constexpr std::uint64_t NEVER = std::numeric_limits<std::uint64_t>::max();

// Appends to out in device order, then in layout order. That order matters later, because the
// first of two equally strong controls drives the action.
void MatchControls(const ControlPath& path, const std::vector<InputDevice*>& devices,
                   std::vector<std::pair<InputDevice*, int>>& out)
{
    std::vector<int> indices;
    for (InputDevice* d : devices) {
        if (!path.MatchesLayout(d->Layout())) {
            continue;
        }
        indices.clear();
        path.MatchControls(d->Layout(), indices);
        for (int i : indices) {
            out.emplace_back(d, i);
        }
    }
}

} // namespace

// Only value actions start with the initial check on.
InputAction::InputAction(std::string name_, InputActionType type_, ControlType expected)
    : InputAction(std::move(name_), type_, expected, type_ == InputActionType::Value)
{}

InputAction::InputAction(std::string name_, InputActionType type_, ControlType expected, bool initialStateCheck_)
    : name(std::move(name_)), type(type_), expectedControlType(expected), initialStateCheck(initialStateCheck_),
      value(InputValue::Zero(ControlTypeComponents(expected))), pressedFrame(NEVER), releasedFrame(NEVER),
      performedFrame(NEVER)
{}

InputAction::~InputAction()
{
    // Handlers may already be gone: leave without raising canceled.
    Detach(false);
}

// Parts must be added directly after their composite, because ResolveBindings takes the run of
// parts that follows it. Resolved entries refer to bindings by index, so appending doesn't disturb
// them; a new binding takes effect at the next resolve.
void InputAction::AddBinding(InputBinding binding)
{
    binding.action = name;
    bindings.push_back(std::move(binding));
}

bool InputAction::WasPressedThisFrame() const { return system != nullptr && pressedFrame == system->FrameCount(); }

bool InputAction::WasReleasedThisFrame() const { return system != nullptr && releasedFrame == system->FrameCount(); }

bool InputAction::WasPerformedThisFrame() const { return system != nullptr && performedFrame == system->FrameCount(); }

const InputControl* InputAction::ActiveControl() const
{
    return activeDevice != nullptr && activeControl >= 0 ? &activeDevice->Layout().Control(activeControl) : nullptr;
}

// A composite's controls carry the index of their part binding, not of the composite. A control
// matched by two bindings is listed twice.
std::vector<InputAction::BoundControl> InputAction::Controls() const
{
    std::vector<BoundControl> out;
    for (const auto& rb : resolved) {
        for (const auto& rc : rb.controls) {
            out.push_back({rc.device, rc.control, rb.binding});
        }
        for (const auto& rp : rb.parts) {
            for (const auto& rc : rp.controls) {
                out.push_back({rc.device, rc.control, rp.binding});
            }
        }
    }
    return out;
}

float InputAction::PressPoint() const
{
    return system != nullptr ? system->Settings().defaultButtonPressPoint : InputValue::DEFAULT_PRESS_POINT;
}

// With no expected type the zero takes the shape of the current value: an action that last held
// two components goes back to two zeros, not one.
InputValue InputAction::ZeroValue() const
{
    return InputValue::Zero(expectedControlType == ControlType::Any ? value.count
                                                                    : ControlTypeComponents(expectedControlType));
}

void InputAction::Enable()
{
    if (enabled) {
        return;
    }
    InputSystem* s = InputSystem::Active();
    if (s == nullptr) {
        Core::Log::Error("No input system is running; action '" + name + "' stays disabled");
        return;
    }
    // Must be set before bindings are resolved, since ReadBinding and CompositeValue take the
    // settings from it.
    system = s;
    enabled = true;
    phase = InputActionPhase::Waiting;
    value = ZeroValue();
    pressed = false;
    // Without an initial check, what is already held is the starting point, not input.
    pendingInitialCheck = initialStateCheck;
    ResolveBindings(!initialStateCheck);
    if (!initialStateCheck) {
        float strongest = 0.0f;
        for (const auto& rb : resolved) {
            for (const auto& rc : rb.controls) {
                strongest = std::max(strongest, rc.last.Magnitude());
            }
            if (!rb.parts.empty()) {
                strongest = std::max(strongest, rb.last.Magnitude());
            }
        }
        // A control already held makes the action pressed from the start, but pressedFrame is left
        // alone because nothing was pressed in this frame.
        pressed = strongest >= PressPoint();
    }
    system->RegisterAction(this);
}

void InputAction::Disable() { Detach(true); }

void InputAction::Detach(bool raiseCanceled)
{
    if (!enabled) {
        return;
    }
    // The cancel goes out while the action is still enabled and attached, so handlers can query
    // it. Raise has set the phase to Canceled by then, so a handler that calls Disable doesn't
    // raise a second cancel; that inner call does the whole teardown and this one returns.
    if (raiseCanceled && IsInProgress()) {
        Raise(InputActionPhase::Canceled, ZeroValue(), activeDevice, activeControl);
        if (!enabled) {
            return;
        }
    }
    enabled = false;
    pendingInitialCheck = false;
    phase = InputActionPhase::Disabled;
    value = ZeroValue();
    pressed = false;
    resolved.clear();
    activeDevice = nullptr;
    activeControl = -1;
    if (system != nullptr) {
        system->UnregisterAction(this);
    }
    // Cleared last, as the cancel event and the unregistering both need it.
    system = nullptr;
}

// Runs the binding's processors first, then the action's. Composite parts are read without the
// action's processors, because CompositeValue applies those to the combined value; otherwise a
// processor that doubles its input would act twice.
InputValue InputAction::ReadBinding(const ResolvedControl& rc, const InputBinding& b, bool applyActionProcessors) const
{
    InputValue v = rc.device->ReadValue(rc.control);
    const InputSettings& s = system->Settings();
    for (const auto& p : b.processors) {
        v = p.Apply(v, s);
    }
    if (applyActionProcessors) {
        for (const auto& p : processors) {
            v = p.Apply(v, s);
        }
    }
    return v;
}

// Combines the stored part values, so they must be up to date before the call. Each part takes its
// strongest control: two controls at 0.3 and 1.0 bound to one part give 1.0. Parts without a
// control stay 0. The strongest control of all goes to driver, which keeps a null device when
// nothing is actuated.
InputValue InputAction::CompositeValue(const ResolvedBinding& rb, Best& driver) const
{
    const InputBinding& b = bindings[static_cast<std::size_t>(rb.binding)];
    std::vector<float> parts(InputComposite::PartNames(b.composite.type).size(), 0.0f);
    for (const auto& rp : rb.parts) {
        for (const auto& rc : rp.controls) {
            const float m = rc.last.Magnitude();
            parts[rp.part] = std::max(parts[rp.part], m);
            if (m > driver.magnitude) {
                driver = {rc.last, m, rc.device, rc.control};
            }
        }
    }
    InputValue v = b.composite.Combine(parts, PressPoint());
    const InputSettings& s = system->Settings();
    for (const auto& p : b.processors) {
        v = p.Apply(v, s);
    }
    for (const auto& p : processors) {
        v = p.Apply(v, s);
    }
    return v;
}

bool InputAction::UsesDevice(const InputDevice& device) const
{
    for (const auto& rb : resolved) {
        for (const auto& rc : rb.controls) {
            if (rc.device == &device) {
                return true;
            }
        }
        for (const auto& rp : rb.parts) {
            for (const auto& rc : rp.controls) {
                if (rc.device == &device) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Rebuilds the list from the current devices, carrying over the last values of controls that were
// there before, so that plugging in another device isn't taken for input. For new controls,
// baselineAtCurrent decides whether a held one counts as already seen or shows up as a change in
// the next Process.
void InputAction::ResolveBindings(bool baselineAtCurrent)
{
    std::vector<ResolvedBinding> old = std::move(resolved);
    resolved.clear();
    if (system == nullptr) {
        return;
    }
    const InputActionAsset* asset = map != nullptr ? map->Asset() : nullptr;
    // The device filter and the mask both come from the asset. An action outside an asset uses
    // every device and all its bindings.
    const InputBinding* mask = asset != nullptr && asset->BindingMask() ? &*asset->BindingMask() : nullptr;
    std::vector<InputDevice*> devices;
    for (InputDevice* d : system->Devices()) {
        if (asset == nullptr || asset->UsesDevice(*d)) {
            devices.push_back(d);
        }
    }
    // The active device may have been removed, and its pointer must not outlive it here.
    if (activeDevice != nullptr && std::find(devices.begin(), devices.end(), activeDevice) == devices.end()) {
        activeDevice = nullptr;
        activeControl = -1;
    }

    // Compares device pointers without following them, since an old entry may name a device that
    // is gone. Parts and plain bindings share one index range, so an index can't match the wrong
    // kind.
    auto findOld = [&](int binding, const InputDevice* d, int control) -> const ResolvedControl* {
        for (const auto& rb : old) {
            for (const auto& rc : rb.controls) {
                if (rb.binding == binding && rc.device == d && rc.control == control) {
                    return &rc;
                }
            }
            for (const auto& rp : rb.parts) {
                for (const auto& rc : rp.controls) {
                    if (rp.binding == binding && rc.device == d && rc.control == control) {
                        return &rc;
                    }
                }
            }
        }
        return nullptr;
    };
    std::vector<std::pair<InputDevice*, int>> matched;
    auto fill = [&](int bindingIndex, bool part, std::vector<ResolvedControl>& out) {
        const InputBinding& b = bindings[static_cast<std::size_t>(bindingIndex)];
        matched.clear();
        // The path is dereferenced unchecked; both callers skip bindings without one.
        MatchControls(*b.control, devices, matched);
        for (const auto& [d, c] : matched) {
            ResolvedControl rc{d, c, InputValue{}, false};
            if (const ResolvedControl* o = findOld(bindingIndex, d, c)) {
                rc.last = o->last;
            } else {
                const InputValue now = ReadBinding(rc, b, !part);
                // With a zero baseline, a control held at 1 differs from its stored 0 at the next
                // read and is reported.
                rc.last = baselineAtCurrent ? now : InputValue::Zero(now.count);
            }
            out.push_back(rc);
        }
    };

    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& b = bindings[i];
        // Parts are picked up by the inner loop of their composite.
        if (b.isPartOfComposite) {
            continue;
        }
        ResolvedBinding rb{static_cast<int>(i), {}, {}, InputValue{}};
        if (b.isComposite) {
            const auto& names = InputComposite::PartNames(b.composite.type);
            for (std::size_t j = i + 1; j < bindings.size() && bindings[j].isPartOfComposite; ++j) {
                const InputBinding& part = bindings[j];
                // The mask is tested on each part and not on the composite, which stays in the
                // list even when no part is left.
                if (mask != nullptr && !part.Matches(*mask)) {
                    continue;
                }
                std::size_t index = 0;
                while (index < names.size() && !ControlPath::EqualsIgnoreCase(names[index], part.name)) {
                    ++index;
                }
                // A part whose name the composite type doesn't know, or that has no path,
                // contributes nothing.
                if (index == names.size() || !part.control) {
                    continue;
                }
                ResolvedPart rp{static_cast<int>(j), index, {}};
                fill(static_cast<int>(j), true, rp.controls);
                rb.parts.push_back(std::move(rp));
            }
            bool kept = false;
            // A composite seen before keeps its last combined value, so Process reports it only if
            // the new set of controls changes the result.
            for (const auto& o : old) {
                if (o.binding == rb.binding) {
                    rb.last = o.last;
                    kept = true;
                }
            }
            if (!kept) {
                Best ignored;
                rb.last = baselineAtCurrent ? CompositeValue(rb, ignored)
                                            : InputValue::Zero(ControlTypeComponents(b.composite.Produces()));
            }
        } else {
            if (!b.control || (mask != nullptr && !b.Matches(*mask))) {
                continue;
            }
            fill(static_cast<int>(i), false, rb.controls);
        }
        resolved.push_back(std::move(rb));
    }
}

// Phase and active control are set before the handlers run, so they see the new state through the
// action as well as the context. Process also stores the value before it calls this.
void InputAction::Raise(InputActionPhase to, const InputValue& v, InputDevice* device, int control)
{
    phase = to;
    activeDevice = device;
    activeControl = control;
    if (to == InputActionPhase::Performed && system != nullptr) {
        performedFrame = system->FrameCount();
    }
    const InputCallbackContext context(*this, to, v, device, control, Time::Clock::UnscaledNow());
    switch (to) {
    case InputActionPhase::Started:
        started.Invoke(context);
        break;
    case InputActionPhase::Performed:
        performed.Invoke(context);
        break;
    case InputActionPhase::Canceled:
        canceled.Invoke(context);
        // A canceled handler may have disabled the action or moved it to another phase; going back
        // to Waiting must not overwrite that.
        if (enabled && phase == InputActionPhase::Canceled) {
            phase = InputActionPhase::Waiting;
        }
        break;
    default:
        break;
    }
}

// Works in two sweeps: the first reads every control and marks changes, the second finds the
// strongest binding and collects the changes. Both finish before any handler runs. A Changes pass
// stops early when nothing moved; the other passes go on, since the set of controls or the first
// check may matter even with equal values.
void InputAction::Process(Pass pass)
{
    if (!enabled || system == nullptr) {
        return;
    }
    pendingInitialCheck = false;
    bool any = false;
    for (auto& rb : resolved) {
        for (auto& rc : rb.controls) {
            const InputValue v = ReadBinding(rc, bindings[static_cast<std::size_t>(rb.binding)], true);
            if (!(v == rc.last)) {
                rc.last = v;
                rc.changed = true;
                any = true;
            }
        }
        for (auto& rp : rb.parts) {
            for (auto& rc : rp.controls) {
                const InputValue v = ReadBinding(rc, bindings[static_cast<std::size_t>(rp.binding)], false);
                if (!(v == rc.last)) {
                    rc.last = v;
                    rc.changed = true;
                    any = true;
                }
            }
        }
    }
    if (!any && pass == Pass::Changes) {
        return;
    }

    // The strongest binding drives button and value actions; pass-through reports
    // every change on its own.
    struct Change {
        InputValue value;
        InputDevice* device;
        int control;
    };
    std::vector<Change> changes;
    Best best;
    bool haveBest = false;
    for (auto& rb : resolved) {
        // The second test catches a composite left without parts, which would otherwise be treated
        // as a plain binding.
        if (!rb.parts.empty() || bindings[static_cast<std::size_t>(rb.binding)].isComposite) {
            Best driver;
            const InputValue cv = CompositeValue(rb, driver);
            const float m = cv.Magnitude();
            // The first candidate is taken even at zero, and later ones must be strictly stronger,
            // so ties go to the earlier binding. A composite at rest leaves best without a device.
            if (!haveBest || m > best.magnitude) {
                best = {cv, m, driver.device, driver.control};
                haveBest = true;
            }
            if (!(cv == rb.last)) {
                rb.last = cv;
                InputDevice* d = driver.device;
                int c = driver.control;
                // When the last part is released no control drives the composite, so the change is
                // credited to the first part control that changed.
                for (const auto& rp : rb.parts) {
                    for (const auto& rc : rp.controls) {
                        if (rc.changed && d == nullptr) {
                            d = rc.device;
                            c = rc.control;
                        }
                    }
                }
                changes.push_back({cv, d, c});
            }
            for (auto& rp : rb.parts) {
                for (auto& rc : rp.controls) {
                    rc.changed = false;
                }
            }
        } else {
            for (auto& rc : rb.controls) {
                const float m = rc.last.Magnitude();
                if (!haveBest || m > best.magnitude) {
                    best = {rc.last, m, rc.device, rc.control};
                    haveBest = true;
                }
                if (rc.changed) {
                    changes.push_back({rc.last, rc.device, rc.control});
                    rc.changed = false;
                }
            }
        }
    }

    const float pressPoint = PressPoint();
    // Releasing needs a lower value than pressing, so a trigger hovering at the press point
    // doesn't flicker. With a press point of 0.5 and a threshold of 0.75, 0.4 keeps a pressed
    // action pressed and 0.37 releases it.
    const float releasePoint = pressPoint * system->Settings().buttonReleaseThreshold;
    const std::uint64_t frame = system->FrameCount();
    // A Resolve pass can release but not press: a change in the bound controls alone isn't a
    // press.
    if (!pressed && best.magnitude >= pressPoint && pass != Pass::Resolve) {
        pressed = true;
        pressedFrame = frame;
    } else if (pressed && best.magnitude < releasePoint) {
        pressed = false;
        releasedFrame = frame;
    }

    switch (type) {
    case InputActionType::PassThrough:
        for (const Change& ch : changes) {
            // A handler may disable the action between two events. The changes are a local copy,
            // so they outlast the cleared resolved list.
            if (!enabled) {
                return;
            }
            value = ch.value;
            Raise(InputActionPhase::Performed, ch.value, ch.device, ch.control);
        }
        break;
    case InputActionType::Button:
        if (phase == InputActionPhase::Waiting) {
            if (best.magnitude >= pressPoint && pass != Pass::Resolve) {
                value = best.value;
                Raise(InputActionPhase::Started, best.value, best.device, best.control);
                // Performed follows in the same pass, unless a started handler has disabled the
                // action or changed its phase.
                if (enabled && phase == InputActionPhase::Started) {
                    Raise(InputActionPhase::Performed, best.value, best.device, best.control);
                }
            }
        } else if (IsInProgress()) {
            if (best.magnitude < releasePoint) {
                value = ZeroValue();
                // A composite at rest names no device, so the cancel falls back to the control
                // that last drove the action.
                Raise(InputActionPhase::Canceled, value, best.device != nullptr ? best.device : activeDevice,
                      best.device != nullptr ? best.control : activeControl);
            } else {
                // While held, the value follows the control without raising another event.
                value = best.value;
                activeDevice = best.device;
                activeControl = best.control;
            }
        }
        break;
    case InputActionType::Value:
        // Value actions ignore the press point, and any actuation starts them. A stick going 0,
        // 0.3, 0.6, 0 raises started and performed, then performed, then canceled.
        if (best.magnitude > 0.0f) {
            if (phase == InputActionPhase::Waiting) {
                value = best.value;
                Raise(InputActionPhase::Started, best.value, best.device, best.control);
                if (enabled && phase == InputActionPhase::Started) {
                    Raise(InputActionPhase::Performed, best.value, best.device, best.control);
                }
            } else if (!(best.value == value)) {
                value = best.value;
                Raise(InputActionPhase::Performed, best.value, best.device, best.control);
            } else {
                // Same value from another control: no event, but it drives now.
                activeDevice = best.device;
                activeControl = best.control;
            }
        } else if (IsInProgress()) {
            value = ZeroValue();
            Raise(InputActionPhase::Canceled, value, best.device != nullptr ? best.device : activeDevice,
                  best.device != nullptr ? best.control : activeControl);
        }
        break;
    }
}

} // namespace Engine::Input
