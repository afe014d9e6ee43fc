#pragma once

#include "game/audio/SimpleVibrationHandler.h"

#include <cstdint>

namespace Engine::Platform {
class AndroidBridge;
}

namespace Fernhollow::Vibration {

// Drives the Android vibrator through the platform's bridge: a one-shot
// effect with an amplitude from API 26 on, a plain timed vibration below.
// Off a phone (no vibrator) every request is declined.
class AndroidVibrationHandler : public SimpleVibrationHandler {
public:
    // Uses the platform's current bridge.
    AndroidVibrationHandler();
    // The bridge must outlive the handler.
    explicit AndroidVibrationHandler(Engine::Platform::AndroidBridge& bridge);

    bool Vibrate(float duration, float intensity) override;

    bool HasVibrationService() const { return vibrationService != nullptr; }
    int SdkVersion() const { return sdkVersion; }

    // 1..255 for an intensity, clamped to 0..1 first.
    static int Amplitude(float intensity);
    static std::int64_t Milliseconds(float duration);

private:
    void Connect(Engine::Platform::AndroidBridge& bridge);

    Engine::Platform::AndroidBridge* vibrationService = nullptr;
    int sdkVersion = 0;
};

} // namespace Fernhollow::Vibration
