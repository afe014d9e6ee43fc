/*
 * Names the sides that text is aligned to, horizontally and vertically.
 */
#pragma once

namespace Engine::Text {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

} // namespace Engine::Text
