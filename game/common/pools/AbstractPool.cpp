/*
 * Hashes a pool's name once at construction, so comparisons use integers.
 */
#include "game/common/pools/AbstractPool.h"

#include "game/save/NameHash.h"

namespace Fernhollow::Pool {

AbstractPool::AbstractPool(std::string_view name) : hash(Save::NameHash(name)), name(name) {}

} // namespace Fernhollow::Pool
