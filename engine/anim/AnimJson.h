#pragma once

#include "engine/anim/AnimLoadError.h"
#include "engine/core/JsonReader.h"

namespace Engine::Anim {

// Checked reads of authored JSON for the animation loaders: every problem is
// an AnimLoadError naming the file and the entry.
using AnimJson = Core::JsonReader<AnimLoadError>;

} // namespace Engine::Anim
