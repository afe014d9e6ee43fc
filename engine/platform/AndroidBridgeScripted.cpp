/*
 * Checks each vibration request against the scripted device state and the argument limits, then
 * either returns false and leaves no record, or appends one record to the shared call list and
 * returns true.
 */
#include "engine/platform/AndroidBridgeScripted.h"

#include <algorithm>

namespace Engine::Platform {

namespace {

bool ValidAmplitude(int amplitude)
{
    return amplitude == AndroidBridge::DEFAULT_AMPLITUDE ||
        (amplitude >= 1 && amplitude <= AndroidBridge::MAX_AMPLITUDE);
}

} // namespace

AndroidBridgeScripted::AndroidBridgeScripted(bool hasVibrator_, int sdkVersion_)
    : hasVibrator(hasVibrator_), sdkVersion(sdkVersion_)
{}

bool AndroidBridgeScripted::Vibrate(std::int64_t milliseconds)
{
    // Zero milliseconds passes here, but the overload with an amplitude refuses it.
    if (!Usable() || milliseconds < 0) {
        return false;
    }
    calls.push_back({CallKind::Legacy, milliseconds});
    return true;
}

bool AndroidBridgeScripted::Vibrate(std::int64_t milliseconds, int amplitude)
{
    if (!Usable() || sdkVersion < VIBRATION_EFFECT_SDK || milliseconds <= 0 || !ValidAmplitude(amplitude)) {
        return false;
    }
    calls.push_back({CallKind::OneShot, milliseconds, amplitude});
    return true;
}

bool AndroidBridgeScripted::Vibrate(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat)
{
    // The cast keeps the comparison signed; against an unsigned size, a repeat of -1 would turn
    // into a huge number and be refused. With 3 timings, -1 to 2 pass and 3 fails. Amplitude 0 is
    // let through by itself because ValidAmplitude's range starts at 1.
    if (!Usable() || sdkVersion < VIBRATION_EFFECT_SDK || timings.empty() || timings.size() != amplitudes.size() ||
        repeat < -1 || repeat >= static_cast<int>(timings.size()) ||
        std::any_of(timings.begin(), timings.end(), [](std::int64_t t) { return t < 0; }) ||
        std::any_of(amplitudes.begin(), amplitudes.end(), [](int a) { return a != 0 && !ValidAmplitude(a); })) {
        return false;
    }
    Call call{CallKind::Waveform};
    call.timings.assign(timings.begin(), timings.end());
    call.amplitudes.assign(amplitudes.begin(), amplitudes.end());
    call.repeat = repeat;
    calls.push_back(std::move(call));
    return true;
}

void AndroidBridgeScripted::Cancel()
{
    // The failing switch is not looked at, so a cancel is recorded even while vibrations fail.
    if (hasVibrator) {
        calls.push_back({CallKind::Cancel});
    }
}

} // namespace Engine::Platform
