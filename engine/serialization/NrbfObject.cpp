/*
 * Scans members in order with an exact name match; the first of any duplicates wins.
 */
#include "engine/serialization/NrbfObject.h"

namespace Engine::Serialization {

const NrbfMember* NrbfClass::FindMember(std::string_view memberName) const
{
    for (const NrbfMember& member : members)
        if (member.name == memberName)
            return &member;
    return nullptr;
}

} // namespace Engine::Serialization
