#pragma once

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Extensions {

class TransformExtensions {
public:
    // Local position zero, local rotation none, local scale one.
    static Engine::Core::Transform& ResetLocal(Engine::Core::Transform& transform);
    // World position zero, world rotation none, local scale one.
    static Engine::Core::Transform& ResetGlobal(Engine::Core::Transform& transform);
};

} // namespace Fernhollow::Extensions
