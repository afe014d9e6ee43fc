#pragma once

#include <string>

namespace Fernhollow {

// Loads and checks every authored file the game reads, once, before the main menu appears:
// broken content then stops the start with one message naming the file and the field, instead
// of aborting when a run begins. The loaders keep what they cache for the scene builds.
class ContentCheck {
public:
    // Throws the first load error (Engine::Core::LoadError, or a render error for a sprite).
    // Needs the sprite library loaded, so that sprite names can be checked.
    static void LoadAll(const std::string& contentDir);
};

} // namespace Fernhollow
