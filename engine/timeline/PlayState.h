/*
 * The three states a playback moves between: stopped, running and held.
 */
#pragma once

namespace Engine::Timeline {

enum class PlayState { Stopped, Playing, Paused };

} // namespace Engine::Timeline
