#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Core {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// The build's scene list and the loaded scenes. A scene is built by code: its
// builder creates the objects, then their Awake/OnEnable run.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void AddToBuild(std::string name, Builder builder);
    static int SceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int index);

    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error logged) when the scene is not in the build.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int LoadedSceneCount();
    // The scene that holds objects surviving scene loads.
    static Scene* PersistentScene();
    static void DontDestroyOnLoad(GameObject* object);

    // Frames a load spends before it reaches 0.9 (0: at 0.9 when started).
    static void SetLoadFrames(int frames);
    // Advances the pending operations; the frame loop calls this once a frame.
    static void ProcessOperations();

    static void Reset();
};

} // namespace Engine::Core
