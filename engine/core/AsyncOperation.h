#pragma once

#include "engine/core/Event.h"

namespace Engine::Core {

// Progress of an asynchronous scene load or unload. A load whose activation is
// held back stops at 0.9 until AllowSceneActivation is set.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation = allow; }

    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float progress = 0.0f;
    bool done = false;
    bool allowSceneActivation = true;
};

} // namespace Engine::Core
