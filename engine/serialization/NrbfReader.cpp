#include "engine/serialization/NrbfReader.h"

#include "engine/serialization/ByteReader.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfPrimitiveCodec.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine::Serialization {

namespace {

struct ClassLayout {
    std::string name;
    std::string libraryName;
    std::vector<std::string> memberNames;
    std::vector<NrbfTypeInfo> memberTypes;
};

// A reference waiting for its target: slot `slot` of object `object` points at stream id `id`.
struct Fixup {
    std::size_t object;
    std::size_t slot;
    std::int32_t id;
    // Position of the reference record, kept because the error for a missing target is raised long
    // after the read has moved on.
    std::size_t offset;
};

// An object whose members or elements are still being read.
struct Frame {
    // An index and not a pointer, since adding objects can move the graph's storage.
    std::size_t object;
    // Never 0, because Push opens no frame for an empty object.
    std::size_t count;
    std::size_t done = 0;
};

std::string At(std::size_t offset) { return " at offset " + std::to_string(offset); }

class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options)
        : in(bytes), options(options), allowed(options.allowedTypes.begin(), options.allowedTypes.end()),
          budget(options.maxElements)
    {}

    NrbfGraph Run()
    {
        const std::size_t headerOffset = in.Offset();
        if (in.ReadU8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            throw NrbfError("the stream does not start with a header record");
        const std::int32_t rootId = in.ReadI32();
        in.ReadI32(); // header id
        const std::int32_t major = in.ReadI32();
        const std::int32_t minor = in.ReadI32();
        if (major != 1 || minor != 0)
            throw NrbfError("unsupported format version " + std::to_string(major) + "." + std::to_string(minor) +
                            At(headerOffset));

        for (;;) {
            if (!frames.empty()) {
                FillNextSlot();
                continue;
            }
            const std::size_t offset = in.Offset();
            const std::uint8_t kind = in.ReadU8();
            if (kind == static_cast<std::uint8_t>(RecordType::MessageEnd))
                break;
            if (kind == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(kind))
                throw NrbfError("unexpected record kind " + std::to_string(kind) + At(offset));
            ReadObjectRecord(kind, offset);
        }

        auto root = idToIndex.find(rootId);
        if (root == idToIndex.end())
            throw NrbfError("the root object " + std::to_string(rootId) + " is not in the stream");
        graph.SetRoot(NrbfRef{root->second});
        ResolveReferences();
        CheckGraphShape();
        return std::move(graph);
    }

private:
    static bool IsObjectRecord(std::uint8_t kind)
    {
        switch (static_cast<RecordType>(kind)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    // Exact, case-sensitive match on the class name; with an empty allowed list every class is
    // refused.
    void CheckAllowed(const std::string& name, std::size_t offset) const
    {
        if (allowed.find(name) == allowed.end())
            throw NrbfError("type '" + name + "' is not allowed" + At(offset));
    }

    // One budget covers the whole stream, so many small objects count as much as one large array.
    // Comparing before subtracting keeps the unsigned budget from wrapping: with 10 left, a charge
    // of 10 leaves 0 and a charge of 11 throws.
    void Charge(std::size_t count, std::size_t offset)
    {
        if (count > budget)
            throw NrbfError("the stream declares more than " + std::to_string(options.maxElements) +
                            " members and elements" + At(offset));
        budget -= count;
    }

    void ReadLibrary()
    {
        const std::size_t offset = in.Offset();
        const std::int32_t id = in.ReadI32();
        std::string name = in.ReadString();
        if (!libraries.emplace(id, std::move(name)).second)
            throw NrbfError("library " + std::to_string(id) + " is defined twice" + At(offset));
    }

    // A library record has to come before the first record that names its id, since the lookup
    // happens at once and is not deferred like object references.
    const std::string& Library(std::int32_t id, std::size_t offset) const
    {
        auto it = libraries.find(id);
        if (it == libraries.end())
            throw NrbfError("undefined library " + std::to_string(id) + At(offset));
        return it->second;
    }

    // Adds the object and ties its stream id to its graph index. Strings, arrays and classes share
    // one id space, so an id used by one kind cannot be reused by another.
    std::size_t Define(std::int32_t id, NrbfObject object, std::size_t offset)
    {
        const std::size_t index = graph.Add(std::move(object)).index;
        if (!idToIndex.emplace(id, index).second)
            throw NrbfError("object " + std::to_string(id) + " is defined twice" + At(offset));
        return index;
    }

    // allowString is true just for values that carry their own type byte. Declared member and
    // element types pass false, because strings have a binary type of their own there.
    PrimitiveType ReadPrimitiveType(bool allowString)
    {
        const std::size_t offset = in.Offset();
        const std::uint8_t code = in.ReadU8();
        if (!NrbfPrimitiveCodec::IsValueType(code) ||
            (!allowString && code == static_cast<std::uint8_t>(PrimitiveType::String)))
            throw NrbfError("unknown primitive type " + std::to_string(code) + At(offset));
        return static_cast<PrimitiveType>(code);
    }

    // The single upper bound works only while PrimitiveArray is the highest BinaryType code.
    BinaryType ReadBinaryType()
    {
        const std::size_t offset = in.Offset();
        const std::uint8_t code = in.ReadU8();
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            throw NrbfError("unknown binary type " + std::to_string(code) + At(offset));
        return static_cast<BinaryType>(code);
    }

    void ReadTypeExtra(NrbfTypeInfo& type)
    {
        const std::size_t offset = in.Offset();
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            type.primitiveType = ReadPrimitiveType(false);
            break;
        case BinaryType::SystemClass:
            type.className = in.ReadString();
            CheckAllowed(type.className, offset);
            break;
        case BinaryType::Class:
            type.className = in.ReadString();
            CheckAllowed(type.className, offset);
            type.libraryName = Library(in.ReadI32(), offset);
            break;
        default:
            break;
        }
    }

    // classInfo: id, name, member count and names.
    std::int32_t ReadClassInfo(ClassLayout& layout, std::size_t offset)
    {
        const std::int32_t id = in.ReadI32();
        layout.name = in.ReadString();
        CheckAllowed(layout.name, offset);
        const std::int32_t count = in.ReadCount(1, "member count");
        // Charged before reserve, so a huge declared count is refused before memory is set aside
        // for it.
        Charge(static_cast<std::size_t>(count), offset);
        layout.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            layout.memberNames.push_back(in.ReadString());
        return id;
    }

    void ReadMemberTypes(ClassLayout& layout)
    {
        const std::size_t count = layout.memberNames.size();
        // Each member takes one type byte, so 5 members with 4 bytes left are refused before the
        // list is sized.
        if (count > in.Remaining())
            throw NrbfError("member type list is longer than the data left" + At(in.Offset()));
        layout.memberTypes.resize(count);
        // Two passes are needed because the stream holds all type codes first and the extras
        // afterwards. For a primitive, a string and a class member, that is three codes, then the
        // primitive's extra, then the class's.
        for (NrbfTypeInfo& type : layout.memberTypes)
            type.binaryType = ReadBinaryType();
        for (NrbfTypeInfo& type : layout.memberTypes)
            ReadTypeExtra(type);
    }

    std::size_t DefineClass(std::int32_t id, const ClassLayout& layout, std::size_t offset)
    {
        NrbfClass cls;
        cls.name = layout.name;
        cls.libraryName = layout.libraryName;
        cls.members.resize(layout.memberNames.size());
        for (std::size_t i = 0; i < cls.members.size(); ++i) {
            cls.members[i].name = layout.memberNames[i];
            cls.members[i].type = layout.memberTypes[i];
        }
        const std::size_t count = cls.members.size();
        const std::size_t index = Define(id, std::move(cls), offset);
        Push(index, count, offset);
        return index;
    }

    // An empty object gets no frame, as FillNextSlot would then read a slot that does not exist.
    // With maxDepth 2, two frames may be open and a third throws.
    void Push(std::size_t index, std::size_t count, std::size_t offset)
    {
        if (count == 0)
            return;
        if (frames.size() >= options.maxDepth)
            throw NrbfError("records are nested deeper than " + std::to_string(options.maxDepth) + At(offset));
        frames.push_back({index, count, 0});
    }

    std::size_t ReadObjectRecord(std::uint8_t kind, std::size_t offset)
    {
        switch (static_cast<RecordType>(kind)) {
        case RecordType::BinaryObjectString: {
            const std::int32_t id = in.ReadI32();
            return Define(id, NrbfString{in.ReadString()}, offset);
        }
        case RecordType::ClassWithId: {
            const std::int32_t id = in.ReadI32();
            const std::int32_t metadataId = in.ReadI32();
            auto it = layouts.find(metadataId);
            if (it == layouts.end())
                throw NrbfError("class record refers to undefined class layout " + std::to_string(metadataId) +
                                At(offset));
            Charge(it->second.memberNames.size(), offset);
            return DefineClass(id, it->second, offset);
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            const auto type = static_cast<RecordType>(kind);
            ClassLayout layout;
            const std::int32_t id = ReadClassInfo(layout, offset);
            const bool typed =
                type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            if (typed)
                ReadMemberTypes(layout);
            else
                layout.memberTypes.assign(layout.memberNames.size(), NrbfTypeInfo::Object());
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
                layout.libraryName = Library(in.ReadI32(), offset);
            if (!layouts.emplace(id, layout).second)
                throw NrbfError("object " + std::to_string(id) + " is defined twice" + At(offset));
            return DefineClass(id, layout, offset);
        }
        case RecordType::BinaryArray: {
            const std::int32_t id = in.ReadI32();
            const std::uint8_t arrayType = in.ReadU8();
            if (arrayType != static_cast<std::uint8_t>(BinaryArrayType::Single))
                throw NrbfError("array kind " + std::to_string(arrayType) + " is not supported" + At(offset));
            const std::int32_t rank = in.ReadI32();
            if (rank != 1)
                throw NrbfError("array rank " + std::to_string(rank) + " is not supported" + At(offset));
            const std::int32_t length = in.ReadCount(0, "array length");
            NrbfArray array;
            array.elementType.binaryType = ReadBinaryType();
            ReadTypeExtra(array.elementType);
            return DefineArray(id, std::move(array), length, offset);
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const std::int32_t id = in.ReadI32();
            const std::int32_t length = in.ReadCount(0, "array length");
            NrbfArray array;
            array.elementType = static_cast<RecordType>(kind) == RecordType::ArraySingleObject ? NrbfTypeInfo::Object()
                                                                                               : NrbfTypeInfo::String();
            return DefineArray(id, std::move(array), length, offset);
        }
        case RecordType::ArraySinglePrimitive: {
            const std::int32_t id = in.ReadI32();
            const std::int32_t length = in.ReadCount(0, "array length");
            NrbfArray array;
            array.elementType = NrbfTypeInfo::Primitive(ReadPrimitiveType(false));
            return DefineArray(id, std::move(array), length, offset);
        }
        default:
            break;
        }
        throw NrbfError("unexpected record kind " + std::to_string(kind) + At(offset));
    }

    std::size_t DefineArray(std::int32_t id, NrbfArray array, std::int32_t length, std::size_t offset)
    {
        const auto count = static_cast<std::size_t>(length);
        // Inline primitives have a known least size, so the length can be held against the data.
        if (array.elementType.binaryType == BinaryType::Primitive &&
            count > in.Remaining() / NrbfPrimitiveCodec::MinSize(array.elementType.primitiveType))
            throw NrbfError("array length " + std::to_string(length) + " is more than the " +
                            std::to_string(in.Remaining()) + " bytes left can hold" + At(offset));
        Charge(count, offset);
        // Runs of nulls can describe more elements than there are bytes, so the length alone is no
        // error here. Reserving at most the bytes left keeps a tiny stream from claiming a large
        // block up front; push_back grows the rest.
        array.elements.reserve(std::min(count, in.Remaining()));
        const std::size_t index = Define(id, std::move(array), offset);
        Push(index, count, offset);
        return index;
    }

    void FillNextSlot()
    {
        Frame& frame = frames.back();
        NrbfObject& object = graph.At(NrbfRef{frame.object});
        auto* cls = std::get_if<NrbfClass>(&object);
        auto* array = std::get_if<NrbfArray>(&object);
        const std::size_t slot = frame.done;
        const NrbfTypeInfo type = cls != nullptr ? cls->members[slot].type : array->elementType;

        auto store = [&](NrbfValue value) {
            // The object may have moved if the graph grew, so look it up again.
            NrbfObject& owner = graph.At(NrbfRef{frame.object});
            if (auto* c = std::get_if<NrbfClass>(&owner))
                c->members[slot].value = std::move(value);
            else
                std::get<NrbfArray>(owner).elements.push_back(std::move(value));
        };

        if (type.binaryType == BinaryType::Primitive) {
            store(NrbfPrimitiveCodec::Read(in, type.primitiveType));
            Advance(1);
            return;
        }

        for (;;) {
            const std::size_t offset = in.Offset();
            const std::uint8_t kind = in.ReadU8();
            switch (static_cast<RecordType>(kind)) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::ObjectNull:
                store(NrbfNull{});
                Advance(1);
                return;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                const std::size_t count = static_cast<RecordType>(kind) == RecordType::ObjectNullMultiple256
                    ? in.ReadU8()
                    : static_cast<std::size_t>(in.ReadCount(0, "null count"));
                if (array == nullptr)
                    throw NrbfError("a run of nulls outside an array" + At(offset));
                const std::size_t left = frame.count - slot;
                if (count == 0 || count > left)
                    throw NrbfError("a run of " + std::to_string(count) + " nulls where " + std::to_string(left) +
                                    " elements are left" + At(offset));
                for (std::size_t i = 0; i < count; ++i)
                    store(NrbfNull{});
                Advance(count);
                return;
            }
            case RecordType::MemberReference: {
                const std::int32_t id = in.ReadI32();
                store(NrbfNull{});
                fixups.push_back({frame.object, slot, id, offset});
                Advance(1);
                return;
            }
            case RecordType::MemberPrimitiveTyped: {
                const PrimitiveType primitive = ReadPrimitiveType(true);
                store(NrbfPrimitiveCodec::Read(in, primitive));
                Advance(1);
                return;
            }
            default:
                if (!IsObjectRecord(kind))
                    throw NrbfError("unexpected record kind " + std::to_string(kind) + At(offset));
                {
                    // Close this slot before the nested object opens its own frame.
                    const std::size_t owner = frame.object;
                    store(NrbfNull{});
                    Advance(1);
                    const std::size_t child = ReadObjectRecord(kind, offset);
                    SetSlot(owner, slot, NrbfRef{child});
                }
                return;
            }
        }
    }

    // Overwrites a slot that already exists, unlike store, which appends to arrays.
    void SetSlot(std::size_t object, std::size_t slot, NrbfValue value)
    {
        NrbfObject& owner = graph.At(NrbfRef{object});
        if (auto* c = std::get_if<NrbfClass>(&owner))
            c->members[slot].value = std::move(value);
        else
            std::get<NrbfArray>(owner).elements[slot] = std::move(value);
    }

    // Marks values of the innermost frame as read and closes every frame that is complete.
    void Advance(std::size_t count)
    {
        // The reference must not be used after the pop, here or in the caller.
        Frame& frame = frames.back();
        frame.done += count;
        if (frame.done >= frame.count)
            frames.pop_back();
    }

    void ResolveReferences()
    {
        for (const Fixup& fixup : fixups) {
            auto it = idToIndex.find(fixup.id);
            if (it == idToIndex.end())
                throw NrbfError("reference to undefined object " + std::to_string(fixup.id) + At(fixup.offset));
            SetSlot(fixup.object, fixup.slot, NrbfRef{it->second});
        }
    }

    static bool NthRef(const NrbfObject& object, std::size_t& position, NrbfRef& out)
    {
        if (const auto* cls = std::get_if<NrbfClass>(&object)) {
            for (; position < cls->members.size(); ++position)
                if (const auto* ref = std::get_if<NrbfRef>(&cls->members[position].value)) {
                    out = *ref;
                    ++position;
                    return true;
                }
        } else if (const auto* array = std::get_if<NrbfArray>(&object)) {
            for (; position < array->elements.size(); ++position)
                if (const auto* ref = std::get_if<NrbfRef>(&array->elements[position])) {
                    out = *ref;
                    ++position;
                    return true;
                }
        }
        return false;
    }

    // Walks the graph from the root without recursion: refuses cycles and paths deeper than the
    // limit. Shared objects are visited once.
    void CheckGraphShape() const
    {
        enum : std::uint8_t { Unseen, Open, Done };
        std::vector<std::uint8_t> state(graph.Size(), Unseen);
        struct Step {
            std::size_t index;
            std::size_t position;
        };
        std::vector<Step> path;
        path.push_back({graph.Root().index, 0});
        state[graph.Root().index] = Open;
        while (!path.empty()) {
            Step& step = path.back();
            NrbfRef next;
            if (!NthRef(graph.At(NrbfRef{step.index}), step.position, next)) {
                state[step.index] = Done;
                path.pop_back();
                continue;
            }
            if (state[next.index] == Open)
                throw NrbfError("cyclic reference: object graph loops back through a member");
            if (state[next.index] == Done)
                continue;
            if (path.size() >= options.maxDepth)
                throw NrbfError("object graph is nested deeper than " + std::to_string(options.maxDepth));
            state[next.index] = Open;
            path.push_back({next.index, 0});
        }
    }

    ByteReader in;
    const NrbfReadOptions& options;
    std::unordered_set<std::string> allowed;
    // Members and elements the stream may still declare; it only goes down.
    std::size_t budget;
    NrbfGraph graph;
    std::unordered_map<std::int32_t, std::size_t> idToIndex;
    std::unordered_map<std::int32_t, std::string> libraries;
    std::unordered_map<std::int32_t, ClassLayout> layouts;
    std::vector<Fixup> fixups;
    // The last entry is the innermost open object.
    std::vector<Frame> frames;
};

} // namespace

// A fresh Parser for each call keeps streams apart, and an exception discards the partly built
// graph.
NrbfGraph NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options)
{
    return Parser(bytes, options).Run();
}

} // namespace Engine::Serialization
