#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Engine::Core {
class Transform;
}
namespace Engine::Render {
class SpriteRenderer;
}

namespace Fernhollow::Field {

class IBossFenceBehavior;
class PropBehavior;

// One ground tile of the field, with the border pieces and props that came
// with it; all of them go back to their pools together.
class StageChunkBehavior : public Engine::Core::Component {
public:
    // Authored: the ground tile; its drawn size is the chunk's size.
    Engine::Render::SpriteRenderer* sprite = nullptr;

    Engine::Core::Vector2 Size() const;
    float LeftBound() const;
    float RightBound() const;
    float BottomBound() const;
    float TopBound() const;
    Engine::Core::Rect Bounds() const;

    // Seen by the game camera: the tile overlaps the camera's view rectangle.
    bool IsVisible() const;
    // The tile's edge lies inside the view, so the view runs past it on that side.
    bool HasEmptyLeft() const;
    bool HasEmptyRight() const;
    bool HasEmptyTop() const;
    bool HasEmptyBottom() const;

    // Places the prop at a uniformly random point of the tile.
    void AddProp(PropBehavior* prop);
    void AddBorder(Engine::Core::Transform* border);
    // Dissolves the props standing inside the fence and forgets them.
    void RemovePropFromBossFence(const IBossFenceBehavior& fence);
    // Borders, props and the chunk itself go back to their pools.
    void Clear();

    std::size_t PropCount() const { return prop.size(); }
    std::vector<PropBehavior*> Props() const;
    std::size_t BorderCount() const { return borders.size(); }

private:
    std::vector<Engine::Core::Ref<Engine::Core::Transform>> borders;
    std::vector<Engine::Core::Ref<PropBehavior>> prop;
};

} // namespace Fernhollow::Field
