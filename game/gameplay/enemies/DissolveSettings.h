#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Fernhollow::Enemy {

// How a dying enemy (or a prop) dissolves: the overlay colour it darkens to
// and the shape of the dissolve over time. Shared, read-only.
//
// content/enemies/dissolve.json:
//   { "duration": 0.5, "dissolveColor": [0, 0, 0, 1],
//     "dissolveCurve": { "keys": [[0, 0], [1, 1]] } }
class DissolveSettings {
public:
    float duration = 0.5f;
    Engine::Core::Color dissolveColor = Engine::Core::Color::Black();
    // Progress 0..1 of the dissolve to its amount 0..1.
    Engine::Anim::AnimationCurve dissolveCurve = Engine::Anim::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    float Duration() const { return duration; }
    Engine::Core::Color DissolveColor() const { return dissolveColor; }
    const Engine::Anim::AnimationCurve& DissolveCurve() const { return dissolveCurve; }

    // Throws Engine::Core::LoadError naming the file and the field.
    static DissolveSettings Load(const std::filesystem::path& file);
    static DissolveSettings Parse(std::string_view jsonText, const std::string& origin);
};

} // namespace Fernhollow::Enemy
