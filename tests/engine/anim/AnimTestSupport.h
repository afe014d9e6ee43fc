/*
 * Shared helpers for the animator tests: a fixed frame step, the fixture controller with the
 * sprites it names, and a component that records animation events. Tests load the controller
 * through FixtureController and read the recorder's frame numbers afterwards.
 */
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AnimTest {

// Exact in binary, so 16 frames are exactly a quarter of a second.
inline constexpr float DT = 1.0f / 64.0f;

inline std::string FixturePath(const char* name) { return std::string(FERNHOLLOW_FIXTURES_DIR) + "/anim/" + name; }

// The sprites the fixture animator names, in the render system's library.
inline void AddFixtureSprites()
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    for (const char* name :
         {"test/walk_0", "test/walk_1", "test/walk_2", "test/walk_3", "test/defeat_0", "test/defeat_1"}) {
        // The library outlives a single test, so names added by an earlier call are left as they
        // are.
        if (sprites.Find(name) == nullptr) {
            sprites.Add(name, Engine::Render::Image(4, 4, 0xFFFFFFFFu));
        }
    }
}

inline std::shared_ptr<const Engine::Anim::AnimatorController> FixtureController()
{
    // The sprites must come first, because a clip frame that names an unknown sprite makes the
    // load fail.
    AddFixtureSprites();
    return Engine::Anim::AnimatorController::LoadFile(FixturePath("test_animator.json"));
}

// Answers animation events by name and notes the frame each arrived in.
class EventRecorder : public Engine::Core::Component {
public:
    explicit EventRecorder(std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            // The handler captures its own copy of the name.
            std::string name = n;
            RegisterMessage(name, [this, name] {
                // Recorded before the reaction runs, so the event still counts when the reaction
                // deactivates the object.
                frames[name].push_back(Engine::Time::Clock::FrameCount());
                if (const auto it = reactions.find(name); it != reactions.end()) {
                    it->second();
                }
            });
        }
    }
    std::vector<std::uint64_t> Frames(const std::string& name) const
    {
        // An event that never arrived gives an empty list, without adding an entry to the map.
        const auto it = frames.find(name);
        return it == frames.end() ? std::vector<std::uint64_t>{} : it->second;
    }

    std::map<std::string, std::vector<std::uint64_t>> frames;
    std::map<std::string, std::function<void()>> reactions;
};

} // namespace AnimTest
