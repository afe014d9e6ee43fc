#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace Engine::Platform {

// What the game asks of Android system objects: the vibrator service and the
// platform version. Each call reports whether it went through; a failing call
// on the phone returns false instead of throwing into the game.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // The vibrator service exists (getSystemService("vibrator") gave one).
    virtual bool HasVibrator() const = 0;
    // vibrate(long milliseconds), every API level.
    virtual bool Vibrate(std::int64_t milliseconds) = 0;
    // VibrationEffect.createOneShot(milliseconds, amplitude) then vibrate(effect);
    // amplitude 1..255 or DEFAULT_AMPLITUDE. API level 26 and up.
    virtual bool Vibrate(std::int64_t milliseconds, int amplitude) = 0;
    // VibrationEffect.createWaveform(timings, amplitudes, repeat): off/on spans in
    // milliseconds with one amplitude each; repeat is the index to loop from, -1 for none.
    virtual bool Vibrate(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) = 0;
    virtual void Cancel() = 0;
    // android.os.Build.VERSION.SDK_INT; 0 off Android.
    virtual int SdkVersion() const = 0;
    // The application context handed to SDKs; none off Android.
    virtual void* ApplicationContext() const { return nullptr; }

    // The bridge of this platform (the desktop one unless replaced).
    static AndroidBridge& Current();
    // Tests install a scripted bridge; empty restores the platform's own.
    static void SetCurrent(std::shared_ptr<AndroidBridge> bridge);

    static constexpr int DEFAULT_AMPLITUDE = -1;
    static constexpr int MAX_AMPLITUDE = 255;
    // The first API level with VibrationEffect.
    static constexpr int VIBRATION_EFFECT_SDK = 26;
};

} // namespace Engine::Platform
