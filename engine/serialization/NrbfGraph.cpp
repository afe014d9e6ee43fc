/*
 * Stores objects in a vector and hands out their positions as references. At throws on an index
 * outside the vector, while the As lookups return null for one, so they can probe a value of
 * unknown kind.
 */
#include "engine/serialization/NrbfGraph.h"

#include "engine/serialization/NrbfError.h"

#include <string>

namespace Engine::Serialization {

// Indexes stay valid as the graph grows, but a later Add may reallocate the vector and invalidate
// references and pointers got from At or the As lookups.
NrbfRef NrbfGraph::Add(NrbfObject object)
{
    objects.push_back(std::move(object));
    return {objects.size() - 1};
}

const NrbfObject& NrbfGraph::At(NrbfRef ref) const
{
    if (ref.index >= objects.size())
        throw NrbfError("object index " + std::to_string(ref.index) + " is outside the graph");
    return objects[ref.index];
}

NrbfObject& NrbfGraph::At(NrbfRef ref)
{
    if (ref.index >= objects.size())
        throw NrbfError("object index " + std::to_string(ref.index) + " is outside the graph");
    return objects[ref.index];
}

namespace {
// Null covers three cases: not a reference, index out of range, or an object of another kind.
template <class T>
const T* Resolve(const NrbfGraph& graph, const NrbfValue& value)
{
    const NrbfRef* ref = std::get_if<NrbfRef>(&value);
    if (ref == nullptr || ref->index >= graph.Size())
        return nullptr;
    return std::get_if<T>(&graph.At(*ref));
}
} // namespace

const NrbfClass* NrbfGraph::AsClass(const NrbfValue& value) const { return Resolve<NrbfClass>(*this, value); }
const NrbfArray* NrbfGraph::AsArray(const NrbfValue& value) const { return Resolve<NrbfArray>(*this, value); }
const NrbfString* NrbfGraph::AsString(const NrbfValue& value) const { return Resolve<NrbfString>(*this, value); }

} // namespace Engine::Serialization
