/*
 * Holds the single out-of-line definition of the virtual destructor.
 */
#include "engine/timeline/ClipBehavior.h"

namespace Engine::Timeline {

ClipBehavior::~ClipBehavior() = default;

} // namespace Engine::Timeline
