#pragma once

#include "engine/platform/AndroidBridge.h"

#include <string>
#include <vector>

namespace Engine::Platform {

// A phone for tests: a vibrator that records what it was asked, a chosen API
// level, and the same argument checks Android makes (bad durations or
// amplitudes fail, VibrationEffect is missing below API 26).
class AndroidBridgeScripted : public AndroidBridge {
public:
    enum class CallKind { Legacy, OneShot, Waveform, Cancel };
    struct Call {
        CallKind kind;
        std::int64_t milliseconds = 0;
        int amplitude = 0;
        std::vector<std::int64_t> timings;
        std::vector<int> amplitudes;
        int repeat = -1;
    };

    explicit AndroidBridgeScripted(bool hasVibrator = true, int sdkVersion = 33);

    bool HasVibrator() const override { return hasVibrator; }
    bool Vibrate(std::int64_t milliseconds) override;
    bool Vibrate(std::int64_t milliseconds, int amplitude) override;
    bool Vibrate(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat) override;
    void Cancel() override;
    int SdkVersion() const override { return sdkVersion; }

    // Every call that went through, in order.
    const std::vector<Call>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    // While failing, every vibration call fails (as a throwing Android call would).
    void SetFailing(bool failing_) { failing = failing_; }
    void SetSdkVersion(int version) { sdkVersion = version; }

private:
    bool Usable() const { return hasVibrator && !failing; }

    bool hasVibrator;
    int sdkVersion;
    bool failing = false;
    std::vector<Call> calls;
};

} // namespace Engine::Platform
