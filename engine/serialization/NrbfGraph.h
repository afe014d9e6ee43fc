#pragma once

#include "engine/serialization/NrbfObject.h"

#include <cstddef>
#include <vector>

namespace Engine::Serialization {

// An object graph as the NRBF format stores it. Objects refer to each other by index, so one
// object can be held by several members (shared, as the format's member references allow).
class NrbfGraph {
public:
    NrbfRef Add(NrbfObject object);

    void SetRoot(NrbfRef root) { rootIndex = root.index; }
    NrbfRef Root() const { return {rootIndex}; }

    std::size_t Size() const { return objects.size(); }
    const NrbfObject& At(NrbfRef ref) const;
    NrbfObject& At(NrbfRef ref);

    // The object behind a value, if the value is a reference to an object of that kind.
    const NrbfClass* AsClass(const NrbfValue& value) const;
    const NrbfArray* AsArray(const NrbfValue& value) const;
    const NrbfString* AsString(const NrbfValue& value) const;

    const std::vector<NrbfObject>& Objects() const { return objects; }

private:
    std::vector<NrbfObject> objects;
    std::size_t rootIndex = 0;
};

} // namespace Engine::Serialization
