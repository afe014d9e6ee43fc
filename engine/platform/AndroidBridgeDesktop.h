#pragma once

#include "engine/platform/AndroidBridge.h"

namespace Engine::Platform {

// A desktop is not a phone: no vibrator, no Android version. Every vibration
// request is declined.
class AndroidBridgeDesktop : public AndroidBridge {
public:
    bool HasVibrator() const override { return false; }
    bool Vibrate(std::int64_t milliseconds) override;
    bool Vibrate(std::int64_t milliseconds, int amplitude) override;
    bool Vibrate(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) override;
    void Cancel() override {}
    int SdkVersion() const override { return 0; }
};

} // namespace Engine::Platform
