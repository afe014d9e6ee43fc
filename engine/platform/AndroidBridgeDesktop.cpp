/*
 * Declines all three forms of vibration by returning false at once, without looking at the
 * arguments.
 */
#include "engine/platform/AndroidBridgeDesktop.h"

namespace Engine::Platform {

bool AndroidBridgeDesktop::Vibrate(std::int64_t) { return false; }

bool AndroidBridgeDesktop::Vibrate(std::int64_t, int) { return false; }

bool AndroidBridgeDesktop::Vibrate(std::span<const std::int64_t>, std::span<const int>, int) { return false; }

} // namespace Engine::Platform
