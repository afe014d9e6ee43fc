#pragma once

#include <string>
#include <vector>

namespace Engine::Core {

class GameObject;

// A loaded scene: a name and the objects that belong to it.
class Scene {
public:
    const std::string& Name() const { return name; }
    // Path as listed in the build ("Scenes/<name>.scene").
    const std::string& Path() const { return path; }
    int BuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool loaded = false;
};

} // namespace Engine::Core
