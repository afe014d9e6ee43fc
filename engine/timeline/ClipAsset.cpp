/*
 * Defines the virtual destructor where ClipBehavior is a complete type.
 */
#include "engine/timeline/ClipAsset.h"

#include "engine/timeline/ClipBehavior.h"

namespace Engine::Timeline {

ClipAsset::~ClipAsset() = default;

} // namespace Engine::Timeline
