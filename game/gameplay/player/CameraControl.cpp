/*
 * Turns a zoom clip's authored fields into run-time behavior. Read must come before
 * CreateBehavior, because the new behavior copies the size and curve in its constructor.
 */
#include "game/gameplay/player/CameraControl.h"

#include "engine/core/JsonReader.h"
#include "game/gameplay/player/CameraControlBehavior.h"

#include <array>
#include <string>
#include <string_view>

namespace Fernhollow::Gameplay {

namespace {

using Easing::EasingType;

// Indexed by the curve's value.
constexpr std::array<std::string_view, Easing::EASING_TYPE_COUNT> EASING_NAMES = {
    "Linear",       "QuadIn",     "QuadOut",   "QuadOutIn", "CubicIn",    "CubicOut",  "CubicInOut",  "QuartIn",
    "QuartOut",     "QuartInOut", "QuintIn",   "QuintOut",  "QuintInOut", "SineIn",    "SineOut",     "SineInOut",
    "CircIn",       "CircOut",    "CircInOut", "ExpoIn",    "ExpoOut",    "ExpoInOut", "ElasticIn",   "ElasticOut",
    "ElasticInOut", "BackIn",     "BackOut",   "BackInOut", "BounceIn",   "BounceOut", "BounceInOut",
};

} // namespace

void CameraControl::Read(const Engine::Core::JsonReader& fields)
{
    targetCameraSize = fields.Float("targetCameraSize", 10.0f);
    // The negated test also rejects NaN, which a plain "<= 0" check would let through.
    if (!(targetCameraSize > 0.0f)) {
        fields.Fail("targetCameraSize", "must be greater than 0");
    }
    // Reset first, so reading again without the field does not keep an earlier curve.
    easingType = EasingType::Linear;
    if (fields.Has("easingType")) {
        const std::string name = fields.String("easingType");
        // Matching is exact and case-sensitive, and the index becomes the enum value: "QuadIn" at
        // index 1 gives value 1, so the table must keep the enum's order.
        for (std::size_t i = 0; i < EASING_NAMES.size(); ++i) {
            if (EASING_NAMES[i] == name) {
                easingType = static_cast<EasingType>(i);
                return;
            }
        }
        fields.Fail("easingType", "\"" + name + "\" is not an easing curve");
    }
}

std::unique_ptr<Engine::Timeline::ClipBehavior>
CameraControl::CreateBehavior(const Engine::Timeline::TimelineClip& clip)
{
    (void)clip;
    return std::make_unique<CameraControlBehavior>(*this);
}

} // namespace Fernhollow::Gameplay
