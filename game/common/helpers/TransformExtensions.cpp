/*
 * Puts a transform back to neutral position, rotation and scale, either relative to its parent or
 * in the world.
 */
#include "game/common/helpers/TransformExtensions.h"

#include "engine/core/Transform.h"

namespace Fernhollow::Extensions {

using Engine::Core::Transform;
using Engine::Core::Vector3;

Transform& TransformExtensions::ResetLocal(Transform& transform)
{
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalRotation(0.0f);
    transform.SetLocalScale(Vector3::One());
    return transform;
}

Transform& TransformExtensions::ResetGlobal(Transform& transform)
{
    transform.SetPosition(Vector3::Zero());
    transform.SetRotation(0.0f);
    // Scale is reset only locally, so scaling inherited from a parent stays in effect.
    transform.SetLocalScale(Vector3::One());
    return transform;
}

} // namespace Fernhollow::Extensions
