/*
 * Turns a duration in seconds and an intensity into calls on the platform bridge. Connect runs
 * from either constructor and settles whether there is a vibrator and which SDK level applies;
 * Vibrate relies on both. A std::exception from the bridge is logged here and becomes a refusal.
 */
#include "game/audio/AndroidVibrationHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/platform/AndroidBridge.h"

#include <exception>
#include <string>

namespace Fernhollow::Vibration {

using Engine::Platform::AndroidBridge;

AndroidVibrationHandler::AndroidVibrationHandler() { Connect(AndroidBridge::Current()); }

AndroidVibrationHandler::AndroidVibrationHandler(AndroidBridge& bridge) { Connect(bridge); }

void AndroidVibrationHandler::Connect(AndroidBridge& bridge)
{
    try {
        vibrationService = bridge.HasVibrator() ? &bridge : nullptr;
        sdkVersion = bridge.SdkVersion();
    } catch (const std::exception& e) {
        // SdkVersion can throw after the pointer was set, so it is cleared here and Vibrate then
        // declines.
        vibrationService = nullptr;
        Engine::Core::Log::Error(e.what());
    }
}

int AndroidVibrationHandler::Amplitude(float intensity)
{
    // 0 gives 1, 0.5 gives 128 and 1 gives 255; the added 1 keeps the result from being 0.
    return static_cast<int>(Engine::Core::Mathf::Clamp01(intensity) * 254.0f + 1.0f);
}

std::int64_t AndroidVibrationHandler::Milliseconds(float duration)
{
    // Float arithmetic on purpose: 0.08f * 1000 is exactly 80 in float, 79.99… in double.
    return static_cast<std::int64_t>(duration * 1000.0f);
}

bool AndroidVibrationHandler::Vibrate(float duration, float intensity)
{
    if (!vibrationService) {
        return false;
    }
    try {
        const std::int64_t milliseconds = Milliseconds(duration);
        if (sdkVersion >= AndroidBridge::VIBRATION_EFFECT_SDK) {
            return vibrationService->Vibrate(milliseconds, Amplitude(intensity));
        }
        return vibrationService->Vibrate(milliseconds);
    } catch (const std::exception& e) {
        Engine::Core::Log::Error(e.what());
        return false;
    }
}

} // namespace Fernhollow::Vibration
