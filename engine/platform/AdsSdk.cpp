/*
 * Keeps the shared SDK object in a function-local static and, when it is empty on access, fills it
 * with a simulation already attached to the frame loop, so callers need no setup of their own.
 */
#include "engine/platform/AdsSdk.h"

#include "engine/platform/AdsSimulation.h"

namespace Engine::Platform {

namespace {

std::shared_ptr<AdsSdk>& Slot()
{
    static std::shared_ptr<AdsSdk> sdk;
    return sdk;
}

} // namespace

AdsSdk& AdsSdk::SharedInstance()
{
    auto& slot = Slot();
    if (!slot) {
        auto simulation = std::make_shared<AdsSimulation>(AdsSimulation::SettingsFromEnvironment());
        simulation->AttachToFrameLoop();
        slot = std::move(simulation);
    }
    return *slot;
}

void AdsSdk::SetSharedInstance(std::shared_ptr<AdsSdk> sdk) { Slot() = std::move(sdk); }

} // namespace Engine::Platform
