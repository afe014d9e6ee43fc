#pragma once

namespace Engine::Anim {

// If: a trigger or bool is set. IfNot: a bool is clear. Greater, Less: a
// float or int against the threshold. Equals, NotEqual: ints only.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

} // namespace Engine::Anim
