/*
 * Runs scene loads and unloads over one process-wide state: the build list, the loaded scenes, the
 * active scene and a queue of operations. An asynchronous request only joins the queue and hands
 * back a handle; ProcessOperations later carries it out through the same LoadScene and UnloadNow
 * that immediate work uses. Scenes are found by name, and the first match wins. The active pointer
 * refers into the list of loaded scenes, so unloading has to move it on.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Engine::Core {

namespace {

struct BuildEntry {
    std::string name;
    SceneManager::Builder builder;
};

// Holds the scene's name, not a pointer, so the scene is looked up when the operation's turn comes
// and may have gone by then.
struct Operation {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    int framesLeft = 0;
};

struct State {
    std::vector<BuildEntry> build;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::deque<Operation> operations;
    int loadFrames = 2;
};

// Built on first use, so AddToBuild also works from static initialisers in other source files.
State& S()
{
    static State state;
    return state;
}

// Writes index only on a match. The returned pointer lasts until the build list next grows or is
// cleared.
const BuildEntry* FindBuild(std::string_view name, int* index = nullptr)
{
    auto& build = S().build;
    for (std::size_t i = 0; i < build.size(); ++i) {
        if (build[i].name == name) {
            if (index) {
                *index = static_cast<int>(i);
            }
            return &build[i];
        }
    }
    return nullptr;
}

void UnloadNow(Scene* scene)
{
    // The roots come as a separate vector, so destroying objects cannot disturb this loop.
    for (GameObject* root : scene->GetRootGameObjects()) {
        DestroyImmediate(root);
    }
    // Pending destroys finish here, while the Scene still exists; the erase below frees it.
    World::FlushDestroys();
    auto& scenes = S().scenes;
    const bool wasActive = S().active == scene;
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; }),
                 scenes.end());
    if (wasActive) {
        S().active = scenes.empty() ? nullptr : scenes.front().get();
    }
}

} // namespace

void SceneManager::AddToBuild(std::string name, Builder builder)
{
    // A known name gets the new builder but keeps its place, so build indices already handed out
    // still hold.
    if (const BuildEntry* existing = FindBuild(name)) {
        const_cast<BuildEntry*>(existing)->builder = std::move(builder);
        return;
    }
    S().build.push_back({std::move(name), std::move(builder)});
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(S().build.size()); }

std::string SceneManager::GetScenePathByBuildIndex(int index)
{
    if (index < 0 || index >= SceneCountInBuildSettings()) {
        return {};
    }
    return "Scenes/" + S().build[static_cast<std::size_t>(index)].name + ".scene";
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    int index = -1;
    const BuildEntry* entry = FindBuild(name, &index);
    if (!entry) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build's scene list");
        return;
    }
    // The persistent scene is not in this list, which is how its objects outlive a Single load.
    if (mode == LoadSceneMode::Single) {
        while (!S().scenes.empty()) {
            UnloadNow(S().scenes.back().get());
        }
    }
    auto scene = std::make_unique<Scene>();
    scene->name = entry->name;
    scene->path = GetScenePathByBuildIndex(index);
    scene->buildIndex = index;
    scene->loaded = true;
    Scene* raw = scene.get();
    S().scenes.push_back(std::move(scene));
    // Objects are built into the new scene with their Awake held until all exist.
    Scene* previousActive = S().active;
    // Made active while the builder runs, so objects that go to the active scene land in the new
    // one.
    S().active = raw;
    {
        World::AwakeHold hold;
        // Copied because the builder may itself call AddToBuild, which can move the entries or
        // replace the function being run.
        Builder builder = entry->builder;
        builder(*raw);
    }
    // An additive load gives the active role back, unless no scene was active before it.
    S().active = (mode == LoadSceneMode::Single || !previousActive) ? raw : previousActive;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    if (!FindBuild(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not in the build's scene list");
        return nullptr;
    }
    Operation op;
    op.op = std::make_shared<AsyncOperation>();
    op.name = std::string(name);
    op.mode = mode;
    op.framesLeft = S().loadFrames;
    if (op.framesLeft <= 0) {
        op.op->progress = 0.9f;
    }
    S().operations.push_back(op);
    return op.op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    // Only loaded scenes count: a scene whose load is still queued is refused here.
    if (!GetSceneByName(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not loaded and cannot be unloaded");
        return nullptr;
    }
    Operation op;
    op.op = std::make_shared<AsyncOperation>();
    op.name = std::string(name);
    op.unload = true;
    op.framesLeft = 1;
    S().operations.push_back(op);
    return op.op;
}

void SceneManager::ProcessOperations()
{
    // Operations complete in the order they were asked for; a load held at
    // 0.9 holds back the ones behind it.
    auto& ops = S().operations;
    while (!ops.empty()) {
        Operation& op = ops.front();
        if (op.framesLeft > 0) {
            --op.framesLeft;
            if (!op.unload) {
                const int total = std::max(1, S().loadFrames);
                // With 2 load frames, the first call gives 0.9 * 1 / 2 = 0.45 and returns; the
                // second gives 0.9 and goes on to load in that same call.
                op.op->progress = 0.9f * static_cast<float>(total - op.framesLeft) / static_cast<float>(total);
            }
            if (op.framesLeft > 0) {
                return;
            }
        }
        if (op.unload) {
            // A scene already gone by now is no error; the operation still completes.
            if (Scene* scene = GetSceneByName(op.name)) {
                UnloadNow(scene);
            }
        } else {
            if (!op.op->allowSceneActivation) {
                op.op->progress = 0.9f;
                return;
            }
            LoadScene(op.name, op.mode);
        }
        op.op->progress = 1.0f;
        op.op->done = true;
        // Popping destroys the Operation that op refers to, so the handle is kept first. Callbacks
        // run after the pop and may queue more work, which this loop picks up in the same call.
        auto finished = op.op;
        ops.pop_front();
        finished->completed.Invoke(*finished);
    }
}

Scene* SceneManager::GetActiveScene()
{
    if (!S().active) {
        // Objects made before any load live in an untitled scene.
        auto scene = std::make_unique<Scene>();
        scene->name = "Untitled";
        scene->loaded = true;
        S().active = scene.get();
        // Listed like any other scene, so the next Single load unloads it; its build index stays
        // -1.
        S().scenes.push_back(std::move(scene));
    }
    return S().active;
}

void SceneManager::SetActiveScene(Scene* scene)
{
    if (scene && scene->loaded) {
        S().active = scene;
    }
}

Scene* SceneManager::GetSceneByName(std::string_view name)
{
    for (auto& s : S().scenes) {
        if (s->name == name) {
            return s.get();
        }
    }
    return nullptr;
}

int SceneManager::LoadedSceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::PersistentScene()
{
    if (!S().persistent) {
        S().persistent = std::make_unique<Scene>();
        S().persistent->name = "DontDestroyOnLoad";
        S().persistent->loaded = true;
    }
    return S().persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (!object) {
        return;
    }
    // The whole tree moves, starting from its root, even when a child was passed in.
    Transform* root = object->GetTransform()->Root();
    root->GetGameObject()->SetSceneRecursive(PersistentScene());
}

void SceneManager::SetLoadFrames(int frames) { S().loadFrames = frames; }

void SceneManager::Reset()
{
    // Operations dropped here never invoke completed; handles that callers still hold keep their
    // last progress.
    S().operations.clear();
    S().scenes.clear();
    S().persistent.reset();
    S().active = nullptr;
    S().build.clear();
    S().loadFrames = 2;
}

} // namespace Engine::Core
