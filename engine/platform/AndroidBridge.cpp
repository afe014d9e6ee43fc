/*
 * Holds one process-wide bridge in a function-local static, and fills it with the desktop bridge
 * whenever Current finds it empty.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/platform/AndroidBridgeDesktop.h"

namespace Engine::Platform {

namespace {

std::shared_ptr<AndroidBridge>& Slot()
{
    static std::shared_ptr<AndroidBridge> bridge;
    return bridge;
}

} // namespace

AndroidBridge& AndroidBridge::Current()
{
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_shared<AndroidBridgeDesktop>();
    }
    return *slot;
}

// A reference from an earlier Current call must not outlive this swap.
void AndroidBridge::SetCurrent(std::shared_ptr<AndroidBridge> bridge) { Slot() = std::move(bridge); }

} // namespace Engine::Platform
