#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <deque>
#include <memory>

namespace Engine::Render {

struct Sprite;

// A ribbon through the recent positions of its object. A point is kept each
// time the object has moved MinVertexDistance, and dropped Time seconds (game
// time) later. Width and colour run from the head (start) to the tail (end).
class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float Time() const { return lifetime; }
    void SetTime(float seconds) { lifetime = seconds; }
    float StartWidth() const { return startWidth; }
    void SetStartWidth(float w) { startWidth = w; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float w) { endWidth = w; }
    Core::Color StartColor() const { return startColor; }
    void SetStartColor(Core::Color c) { startColor = c; }
    Core::Color EndColor() const { return endColor; }
    void SetEndColor(Core::Color c) { endColor = c; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float d) { minVertexDistance = d; }
    // While false, no new points are added; the trail shrinks away.
    bool Emitting() const { return emitting; }
    void SetEmitting(bool v) { emitting = v; }
    // Optional texture stretched along the ribbon (u runs head to tail).
    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* s) { sprite = s; }
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // Forgets every point (a pooled projectile relaunching elsewhere).
    void Clear();
    // Stored points, newest first (the head itself is not stored).
    int PositionCount() const { return static_cast<int>(points.size()); }
    Core::Vector3 GetPosition(int index) const;
    void AddPosition(Core::Vector3 position);

    void PrepareFrame() override;
    bool Submit(RenderContext& context) override;

private:
    struct Point {
        Core::Vector2 position;
        double time;
    };

    float lifetime = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Core::Color startColor = Core::Color::White();
    Core::Color endColor = Core::Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.1f;
    bool emitting = true;
    const Sprite* sprite = nullptr;
    std::shared_ptr<Material> material;
    std::deque<Point> points; // newest first
};

} // namespace Engine::Render
