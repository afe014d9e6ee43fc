/*
 * Runs pretend rewarded ads as timers over one shared State, which the simulation, its ads and the
 * queued notifications all work on. Load and passing ticks take an ad from Idle through Loading to
 * Ready; Show starts the video, and its end, a skip or a forced failure puts the ad back to Idle.
 * Listeners are called from Deliver at the end of Tick, while the other methods just Post to the
 * queue. Start has to succeed before a Load can do more than report a failure. Once attached to
 * the frame loop, separate hooks tick the timers, read the player's input and draw the video.
 */
#include "engine/platform/AdsSimulation.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/platform/AdsRewardedAd.h"
#include "engine/platform/AdsRewardedAdListener.h"
#include "engine/platform/AdsSimulationOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace Engine::Platform {

namespace {

// Named ahead of its definition because State holds weak pointers to ads, while the ad class in
// turn uses State's members.
class SimulatedAd;

// Frame deltas add up with rounding; a countdown that is this close has ended.
constexpr double TIME_EPSILON = 1e-6;

} // namespace

// Owned by AdsSimulation; ads hold it weakly. The fields showing, showingPlacement and secondsLeft
// describe one video and have to be set and cleared together.
struct AdsSimulation::State {
    Settings settings;
    bool debug = false;
    bool adultUser = false;
    bool personalizedAds = false;
    bool started = false;
    // Counts successful starts, repeated ones included.
    int startCount = 0;
    std::string appId;
    // Rewards given so far; the number makes each transaction id differ from the ones before it.
    std::uint64_t transactions = 0;

    std::vector<std::weak_ptr<SimulatedAd>> ads;
    // Weak, so dropping the ad ends the video. The placement name then stays behind until the next
    // Tick, which takes it as the sign to clean up.
    std::weak_ptr<SimulatedAd> showing;
    std::string showingPlacement;
    double secondsLeft = 0.0;
    // Notifications in the order they were posted, waiting for Deliver.
    std::vector<std::function<void()>> pending;

    // Input handling is attached to the frame loop; the video holds the input.
    bool inputAttached = false;
    // True while a capture made here is in force, so ReleaseInput does not undo one it did not
    // make.
    bool holdingInput = false;
    bool skipHovered = false;

    void HoldInput();
    void ReleaseInput();
    void Post(const std::shared_ptr<SimulatedAd>& ad, std::function<void(AdsRewardedAdListener&)> notify);
    void Deliver();
};

namespace {

// Has to be owned by a shared_ptr, as CreateRewardedAd makes it: Load, Show and Advance call
// shared_from_this, which throws for an object without such an owner.
class SimulatedAd : public AdsRewardedAd, public std::enable_shared_from_this<SimulatedAd> {
public:
    enum class Phase { Idle, Loading, Ready, Showing };

    SimulatedAd(std::weak_ptr<AdsSimulation::State> state_, std::string placementId_,
                std::shared_ptr<AdsRewardedAdListener> listener_)
        : state(std::move(state_)), placementId(std::move(placementId_)), listener(std::move(listener_))
    {}

    const std::string& PlacementId() const override { return placementId; }
    bool IsReady() const override { return phase == Phase::Ready; }

    void Load() override
    {
        // The lock fails once the simulation is gone, and the call then does nothing and notifies
        // nobody.
        auto s = state.lock();
        if (!s) {
            return;
        }
        if (!s->started) {
            // The phase stays as it was, so the game can call Load again after Start.
            s->Post(shared_from_this(),
                    [](AdsRewardedAdListener& l) { l.OnRewardedAdLoadFailed(1, "The ads SDK has not been started"); });
            return;
        }
        switch (phase) {
        case Phase::Idle:
            phase = Phase::Loading;
            // Copied now, so changing the settings later does not alter a load that is already
            // running. The forced failure, in contrast, is looked up when the countdown ends.
            loadLeft = s->settings.loadSeconds;
            break;
        case Phase::Ready:
            // Already loaded: say so again, as the SDK does.
            s->Post(shared_from_this(), [id = placementId](AdsRewardedAdListener& l) { l.OnRewardedAdLoaded(id); });
            break;
        // A second Load while loading neither restarts the countdown nor adds a notification, and
        // a Load during the video is ignored.
        case Phase::Loading:
        case Phase::Showing:
            break;
        }
    }

    void Show() override
    {
        auto s = state.lock();
        if (!s) {
            return;
        }
        auto self = shared_from_this();
        // Checked before the phase, so showing the ad that is already on screen also reports that
        // another ad is showing.
        if (s->showing.lock()) {
            s->Post(self, [](AdsRewardedAdListener& l) { l.OnRewardedAdPlayFailed("Another ad is showing"); });
            return;
        }
        if (phase != Phase::Ready) {
            s->Post(self, [](AdsRewardedAdListener& l) { l.OnRewardedAdPlayFailed("The ad has not been loaded"); });
            return;
        }
        if (s->settings.failure == AdsSimulation::Failure::Play) {
            // The forced failure uses up the loaded ad: another Show needs a new Load first.
            phase = Phase::Idle;
            // The message is copied into the closure because the settings may change before the
            // queue is delivered.
            s->Post(self, [message = s->settings.playFailureMessage](AdsRewardedAdListener& l) {
                l.OnRewardedAdPlayFailed(message);
            });
            return;
        }
        phase = Phase::Showing;
        s->HoldInput();
        s->showing = self;
        s->showingPlacement = placementId;
        // A negative length counts as zero, and such a video ends at the next Tick with its
        // reward.
        s->secondsLeft = std::max(s->settings.videoSeconds, 0.0f);
        s->Post(self, [](AdsRewardedAdListener& l) { l.OnRewardedAdExposure(); });
    }

    // Real seconds pass for a loading ad.
    void Advance(AdsSimulation::State& s, double dt)
    {
        if (phase != Phase::Loading) {
            return;
        }
        // With loadSeconds at 1.0, ticks of 0.25 leave 0.75, 0.5, 0.25 and 0, so the fourth one
        // finishes the load. A length of zero or less finishes at the first tick, even one with no
        // time in it.
        loadLeft -= dt;
        if (loadLeft > TIME_EPSILON) {
            return;
        }
        if (s.settings.failure == AdsSimulation::Failure::Load) {
            phase = Phase::Idle;
            s.Post(shared_from_this(),
                   [code = s.settings.loadFailureCode, message = s.settings.loadFailureMessage](
                       AdsRewardedAdListener& l) { l.OnRewardedAdLoadFailed(code, message); });
        } else {
            phase = Phase::Ready;
            s.Post(shared_from_this(), [id = placementId](AdsRewardedAdListener& l) { l.OnRewardedAdLoaded(id); });
        }
    }

    // Shared by both endings, the countdown's in Tick and the player's in Skip. It changes the
    // phase alone; the caller clears the video's fields in State.
    void FinishShow() { phase = Phase::Idle; }
    AdsRewardedAdListener* Listener() const { return listener.get(); }

private:
    // Weak, so an ad the game keeps longer than the simulation does not keep State alive.
    std::weak_ptr<AdsSimulation::State> state;
    std::string placementId;
    std::shared_ptr<AdsRewardedAdListener> listener;
    Phase phase = Phase::Idle;
    double loadLeft = 0.0;
};

} // namespace

// Only queues, which lets it be called in the middle of a state change: the listener runs later,
// when the fields agree again.
void AdsSimulation::State::Post(const std::shared_ptr<SimulatedAd>& ad,
                                std::function<void(AdsRewardedAdListener&)> notify)
{
    // The closure holds the ad weakly, so a waiting notification does not prolong its life.
    pending.push_back([weak = std::weak_ptr<SimulatedAd>(ad), notify = std::move(notify)] {
        // An ad the game has dropped hears nothing more.
        if (auto a = weak.lock(); a && a->Listener()) {
            // The locked pointer keeps the ad, and with it the listener, alive through the call,
            // even if the listener drops the game's last pointer to the ad.
            notify(*a->Listener());
        }
    });
}

void AdsSimulation::State::Deliver()
{
    // A listener may call Load or Show, which posts more; those go out in the
    // same tick, after what is already queued.
    for (int round = 0; round < 16 && !pending.empty(); ++round) {
        // The batch is taken out of the queue first, because a Post from a listener would
        // otherwise grow the vector while it is being walked. The limit on rounds stops endless
        // replies: a listener that answers a failed load with another Load before Start hears 16
        // failures in this tick, and the 17th waits for the next one.
        auto batch = std::move(pending);
        pending.clear();
        for (auto& notify : batch) {
            notify();
        }
    }
}

// Harmless to repeat. Show calls it, and HandleInput calls it again during the video, so an input
// system that becomes active late is still captured. Without the frame loop nothing is taken,
// since no hook would be there to give it back.
void AdsSimulation::State::HoldInput()
{
    if (!inputAttached || holdingInput) {
        return;
    }
    if (Input::InputSystem* input = Input::InputSystem::Active()) {
        input->SetCaptured(true);
        holdingInput = true;
    }
}

void AdsSimulation::State::ReleaseInput()
{
    skipHovered = false;
    if (!holdingInput) {
        return;
    }
    // Cleared even when no input system is active any more, so that a later video can capture
    // afresh.
    holdingInput = false;
    if (Input::InputSystem* input = Input::InputSystem::Active()) {
        input->SetCaptured(false);
    }
}

namespace {

// Something is still held down that the video took: a key, a mouse button, a
// finger, a gamepad button.
bool AnythingHeld(const Input::InputSystem& input)
{
    // A missing device counts as nothing held, so it cannot keep the input captured.
    if (const Input::Keyboard* keyboard = input.CurrentKeyboard(); keyboard && keyboard->AnyKeyPressed()) {
        return true;
    }
    if (const Input::Mouse* mouse = input.CurrentMouse()) {
        for (int b = 0; b < static_cast<int>(Input::Mouse::Button::Count); ++b) {
            if (mouse->IsButtonPressed(static_cast<Input::Mouse::Button>(b))) {
                return true;
            }
        }
    }
    if (const Input::Touchscreen* touch = input.CurrentTouchscreen()) {
        for (int slot = 0; slot < Input::Touchscreen::TOUCH_COUNT; ++slot) {
            if (touch->Touch(slot).pressed) {
                return true;
            }
        }
    }
    for (const Input::Gamepad* pad : input.Gamepads()) {
        for (int b = 0; b < static_cast<int>(Input::Gamepad::Button::Count); ++b) {
            if (pad->IsButtonPressed(static_cast<Input::Gamepad::Button>(b))) {
                return true;
            }
        }
    }
    return false;
}

// Looks for presses that began this frame, not for keys that are down, so a key held since an
// earlier frame does not skip the video.
bool SkipKeyPressed(const Input::InputSystem& input)
{
    if (const Input::Keyboard* keyboard = input.CurrentKeyboard()) {
        for (Input::Key key : {Input::Key::Escape, Input::Key::Enter, Input::Key::NumpadEnter, Input::Key::Space,
                               Input::Key::Backspace}) {
            if (keyboard->WasKeyPressedThisFrame(key)) {
                return true;
            }
        }
    }
    for (const Input::Gamepad* pad : input.Gamepads()) {
        for (Input::Gamepad::Button button :
             {Input::Gamepad::Button::South, Input::Gamepad::Button::East, Input::Gamepad::Button::Start}) {
            if (pad->WasButtonPressedThisFrame(button)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

AdsSimulation::AdsSimulation() : AdsSimulation(Settings{}) {}

AdsSimulation::AdsSimulation(Settings settings) : state(std::make_shared<State>())
{
    state->settings = std::move(settings);
}

// The hooks capture this, so they have to be removed before the object goes away.
AdsSimulation::~AdsSimulation() { DetachFromFrameLoop(); }

AdsSimulation::Settings AdsSimulation::SettingsFromEnvironment()
{
    Settings settings;
    // An unset variable or another value leaves the default of no failure. The comparison is
    // exact, so "Load" does not count.
    if (const char* fail = std::getenv("FERNHOLLOW_ADS_FAIL")) {
        const std::string_view v = fail;
        if (v == "load") {
            settings.failure = Failure::Load;
        } else if (v == "play") {
            settings.failure = Failure::Play;
        }
    }
    return settings;
}

// A running load or video keeps its countdown. The failure choice, the texts and VideoSeconds take
// effect at their next use.
void AdsSimulation::SetSettings(Settings settings) { state->settings = std::move(settings); }

void AdsSimulation::SetVideoTexts(const std::string& skipLabel, const std::string& rewardHint)
{
    state->settings.skipLabel = skipLabel;
    state->settings.rewardHint = rewardHint;
}
const AdsSimulation::Settings& AdsSimulation::CurrentSettings() const { return state->settings; }

void AdsSimulation::SetDebug(bool on) { state->debug = on; }
bool AdsSimulation::Debug() const { return state->debug; }
void AdsSimulation::SetAdultUser(bool adult) { state->adultUser = adult; }
bool AdsSimulation::AdultUser() const { return state->adultUser; }
void AdsSimulation::SetPersonalizedAds(bool on) { state->personalizedAds = on; }
bool AdsSimulation::PersonalizedAds() const { return state->personalizedAds; }

bool AdsSimulation::Start(void*, const std::string& appId)
{
    // An empty id changes nothing, so an earlier successful start stays in force.
    if (appId.empty()) {
        Core::Log::Error("Ads SDK: cannot start without an application id");
        return false;
    }
    state->started = true;
    state->appId = appId;
    ++state->startCount;
    if (state->debug) {
        Core::Log::Info("Ads SDK (simulated) started for " + appId);
    }
    return true;
}

bool AdsSimulation::IsStarted() const { return state->started; }
const std::string& AdsSimulation::AppId() const { return state->appId; }
int AdsSimulation::StartCount() const { return state->startCount; }

std::shared_ptr<AdsRewardedAd> AdsSimulation::CreateRewardedAd(const std::string& placementId,
                                                               std::shared_ptr<AdsRewardedAdListener> listener)
{
    // The caller gets the owning pointer, while State keeps a weak one: the ad lives as long as
    // the game holds it. This works before Start too.
    auto ad = std::make_shared<SimulatedAd>(state, placementId, std::move(listener));
    // Dropped ads are removed here, which keeps the list from growing as ads come and go.
    std::erase_if(state->ads, [](const auto& w) { return w.expired(); });
    state->ads.push_back(ad);
    return ad;
}

void AdsSimulation::Tick(float realDelta)
{
    // A negative delta or a NaN counts as no time passed, so the countdowns cannot run backwards.
    const double dt = realDelta > 0.0f ? realDelta : 0.0;
    State& s = *state;
    // Copy: a listener may create ads while this runs.
    const auto ads = s.ads;
    for (const auto& weak : ads) {
        if (auto ad = weak.lock()) {
            ad->Advance(s, dt);
        }
    }
    if (auto ad = s.showing.lock()) {
        s.secondsLeft -= dt;
        if (s.secondsLeft <= TIME_EPSILON) {
            // The video's fields are cleared and the ad is set to Idle before anything is
            // delivered, so a listener hearing of the reward can already Load this ad again or
            // Show another one.
            s.secondsLeft = 0.0;
            s.showing.reset();
            s.showingPlacement.clear();
            ad->FinishShow();
            // Counted up before use, so the first id is "sim-1".
            const std::string transaction = "sim-" + std::to_string(++s.transactions);
            // A fully watched video reports reward, close and completion in this order. A skipped
            // one reports the close alone.
            s.Post(ad, [transaction](AdsRewardedAdListener& l) { l.OnRewardedAdRewarded(transaction); });
            s.Post(ad, [](AdsRewardedAdListener& l) { l.OnRewardedAdClosed(); });
            s.Post(ad, [](AdsRewardedAdListener& l) { l.OnRewardedAdVideoComplete(); });
        }
    } else if (!s.showingPlacement.empty()) {
        // The ad was dropped mid-show: the video goes away with it.
        s.showingPlacement.clear();
        s.secondsLeft = 0.0f;
    }
    // Delivery comes last, so a load or video that a listener starts here loses none of its time
    // to this tick's delta.
    s.Deliver();
}

void AdsSimulation::AttachToFrameLoop()
{
    // An id of zero means no hook, so a second call while attached adds nothing.
    if (tickHook != 0) {
        return;
    }
    tickHook = Core::FrameHooks::Add(Core::FramePhase::Input, [this] { Tick(Time::Clock::UnscaledDeltaTime()); });
    // After the components' updates, so a press that skips the video was
    // kept from the game's UI this frame, and its release finds nothing.
    inputHook = Core::FrameHooks::Add(Core::FramePhase::LateUpdate, [this] {
        // Without a renderer the size is passed as zero, and HandleInput then reads just keys and
        // gamepads.
        const bool drawn = Render::RenderSystem::IsRunning();
        HandleInput(drawn ? Render::RenderSystem::ScreenWidth() : 0, drawn ? Render::RenderSystem::ScreenHeight() : 0);
    });
    state->inputAttached = true;
    // A video that began before the attach could not take the input then, so it does now.
    if (IsShowing()) {
        state->HoldInput();
    }
    // Just before the screen list is drawn and presented: over the game and its UI.
    drawHook = Core::FrameHooks::Add(
        Core::FramePhase::Render,
        [this] {
            if (IsShowing() && Render::RenderSystem::IsRunning()) {
                AdsSimulationOverlay::Draw(*this, Render::RenderSystem::ScreenList(),
                                           Render::RenderSystem::ScreenWidth(), Render::RenderSystem::ScreenHeight());
            }
        },
        Render::RenderSystem::PRESENT_ORDER - 1);
}

// Can be repeated or called without an attach, as each id is checked and then zeroed.
void AdsSimulation::DetachFromFrameLoop()
{
    if (tickHook != 0) {
        Core::FrameHooks::Remove(tickHook);
        tickHook = 0;
    }
    if (drawHook != 0) {
        Core::FrameHooks::Remove(drawHook);
        drawHook = 0;
    }
    if (inputHook != 0) {
        Core::FrameHooks::Remove(inputHook);
        inputHook = 0;
    }
    // The input goes back at once, even with keys still down, because the hook that would wait for
    // their release is gone. A video that is showing stays in State and advances if Tick is called
    // by hand.
    state->ReleaseInput();
    state->inputAttached = false;
}

bool AdsSimulation::IsSkipHovered() const { return state->skipHovered; }
bool AdsSimulation::HoldsInput() const { return state->holdingInput; }

void AdsSimulation::HandleInput(int screenWidth, int screenHeight)
{
    State& s = *state;
    Input::InputSystem* input = Input::InputSystem::Active();
    if (!input) {
        return;
    }
    if (IsShowing()) {
        s.HoldInput();
        bool skip = SkipKeyPressed(*input);
        bool click = false;
        if (screenWidth > 0 && screenHeight > 0) {
            const AdsSimulationOverlay::Layout layout = AdsSimulationOverlay::Compute(screenWidth, screenHeight);
            const auto h = static_cast<float>(screenHeight);
            // Pointers give y up from the bottom; the layout is y down.
            const auto press = [&](Core::Vector2 p) {
                // On a screen 720 high, a pointer at y 700 lies 20 pixels below the top edge in
                // the layout.
                const Core::Vector2 down{p.x, h - p.y};
                // The button lies over the picture, so it is tested first; otherwise pressing it
                // would count as opening the ad.
                if (layout.skip.Contains(down)) {
                    skip = true;
                } else if (layout.picture.Contains(down)) {
                    click = true;
                }
            };
            s.skipHovered = false;
            if (const Input::Mouse* mouse = input->CurrentMouse()) {
                const Core::Vector2 p = mouse->Position();
                s.skipHovered = layout.skip.Contains({p.x, h - p.y});
                if (mouse->WasButtonPressedThisFrame(Input::Mouse::Button::Left)) {
                    press(p);
                }
            }
            if (const Input::Touchscreen* touch = input->CurrentTouchscreen()) {
                for (int slot = 0; slot < Input::Touchscreen::TOUCH_COUNT; ++slot) {
                    if (const Input::Touchscreen::TouchState t = touch->Touch(slot); t.began) {
                        press(t.position);
                    }
                }
            }
        }
        // Skipping wins when a skip and a click arrive in the same frame.
        if (skip) {
            Skip();
        } else if (click) {
            Click();
        }
        // Returns even when Skip has just ended the video, so the release below is first
        // considered on a later call.
        return;
    }
    // Reached once the video is over, whichever way it ended. The capture lasts until a call finds
    // nothing held.
    if (s.holdingInput && !AnythingHeld(*input)) {
        s.ReleaseInput();
    }
}

// Asks the weak pointer, so a dropped ad counts as gone at once, before Tick has cleaned up.
// SecondsLeft relies on this to return zero in that gap.
bool AdsSimulation::IsShowing() const { return !state->showing.expired(); }
float AdsSimulation::SecondsLeft() const { return IsShowing() ? static_cast<float>(state->secondsLeft) : 0.0f; }
float AdsSimulation::VideoSeconds() const { return state->settings.videoSeconds; }
const std::string& AdsSimulation::ShowingPlacement() const { return state->showingPlacement; }

// Ends the video as Tick does, but gives no reward and uses no transaction number. The close waits
// in the queue, and a call with no video showing does nothing.
void AdsSimulation::Skip()
{
    State& s = *state;
    auto ad = s.showing.lock();
    if (!ad) {
        return;
    }
    s.showing.reset();
    s.showingPlacement.clear();
    s.secondsLeft = 0.0f;
    ad->FinishShow();
    s.Post(ad, [](AdsRewardedAdListener& l) { l.OnRewardedAdClosed(); });
}

// The countdown runs on and the video stays; repeated clicks are each reported.
void AdsSimulation::Click()
{
    if (auto ad = state->showing.lock()) {
        state->Post(ad, [](AdsRewardedAdListener& l) { l.OnRewardedAdClicked(); });
    }
}

} // namespace Engine::Platform
