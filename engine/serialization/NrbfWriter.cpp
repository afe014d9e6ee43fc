#include "engine/serialization/NrbfWriter.h"

#include "engine/serialization/ByteWriter.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfPrimitiveCodec.h"

#include <deque>
#include <map>
#include <string>

namespace Engine::Serialization {

namespace {

class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph) : graph(graph), ids(graph.Size(), 0), written(graph.Size(), false) {}

    std::vector<std::uint8_t> Run()
    {
        const NrbfRef root = graph.Root();
        if (root.index >= graph.Size())
            throw NrbfError("the graph has no root object");
        out.WriteU8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        out.WriteI32(IdOf(root.index));
        out.WriteI32(-1);
        out.WriteI32(1);
        out.WriteI32(0);
        pending.push_back(root.index);
        while (!pending.empty()) {
            const std::size_t index = pending.front();
            pending.pop_front();
            if (!written[index])
                WriteObject(index);
        }
        out.WriteU8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return out.Take();
    }

private:
    // Assigns an id on first request, which may be long before the object's own record is written.
    // That lets a reference point forward. Zero marks an index with no id yet.
    std::int32_t IdOf(std::size_t index)
    {
        if (ids[index] == 0)
            ids[index] = nextId++;
        return ids[index];
    }

    // Returns the id of a library, writing its BinaryLibrary record on first use. Because it may
    // write, call it only between records, not after a record's kind byte has gone out.
    std::int32_t LibraryId(const std::string& name)
    {
        auto it = libraries.find(name);
        if (it != libraries.end())
            return it->second;
        const std::int32_t id = nextId++;
        libraries.emplace(name, id);
        out.WriteU8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        out.WriteI32(id);
        out.WriteString(name);
        return id;
    }

    // Libraries must precede the record that names them.
    void EmitLibrariesOf(const NrbfTypeInfo& type)
    {
        if (type.binaryType == BinaryType::Class)
            LibraryId(type.libraryName);
    }

    void WriteTypeTag(const NrbfTypeInfo& type) { out.WriteU8(static_cast<std::uint8_t>(type.binaryType)); }

    void WriteTypeExtra(const NrbfTypeInfo& type)
    {
        switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            out.WriteU8(static_cast<std::uint8_t>(type.primitiveType));
            break;
        case BinaryType::SystemClass:
            out.WriteString(type.className);
            break;
        case BinaryType::Class:
            out.WriteString(type.className);
            out.WriteI32(libraries.at(type.libraryName));
            break;
        default:
            break;
        }
    }

    static std::string LayoutKey(const NrbfClass& cls)
    {
        std::string key = cls.name + '\n' + cls.libraryName;
        for (const NrbfMember& m : cls.members)
            key += '\n' + m.name + '\t' + std::to_string(static_cast<int>(m.type.binaryType)) + '\t' +
                std::to_string(static_cast<int>(m.type.primitiveType)) + '\t' + m.type.className + '\t' +
                m.type.libraryName;
        return key;
    }

    void WriteObject(std::size_t index)
    {
        written[index] = true;
        const NrbfObject& object = graph.At(NrbfRef{index});
        if (const auto* s = std::get_if<NrbfString>(&object)) {
            out.WriteU8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            out.WriteI32(IdOf(index));
            out.WriteString(s->value);
        } else if (const auto* cls = std::get_if<NrbfClass>(&object))
            WriteClass(index, *cls);
        else
            WriteArray(index, std::get<NrbfArray>(object));
    }

    void WriteClass(std::size_t index, const NrbfClass& cls)
    {
        const std::int32_t id = IdOf(index);
        const std::string key = LayoutKey(cls);
        auto known = layouts.find(key);
        if (known != layouts.end()) {
            out.WriteU8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            out.WriteI32(id);
            out.WriteI32(known->second);
        } else {
            std::int32_t libraryId = 0;
            if (!cls.IsSystem())
                libraryId = LibraryId(cls.libraryName);
            for (const NrbfMember& m : cls.members)
                EmitLibrariesOf(m.type);
            out.WriteU8(static_cast<std::uint8_t>(cls.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                                                 : RecordType::ClassWithMembersAndTypes));
            out.WriteI32(id);
            out.WriteString(cls.name);
            out.WriteI32(static_cast<std::int32_t>(cls.members.size()));
            for (const NrbfMember& m : cls.members)
                out.WriteString(m.name);
            for (const NrbfMember& m : cls.members)
                WriteTypeTag(m.type);
            for (const NrbfMember& m : cls.members)
                WriteTypeExtra(m.type);
            if (!cls.IsSystem())
                out.WriteI32(libraryId);
            layouts.emplace(key, id);
        }
        for (const NrbfMember& m : cls.members)
            WriteValue(m.type, m.value);
    }

    void WriteArray(std::size_t index, const NrbfArray& array)
    {
        const std::int32_t id = IdOf(index);
        const auto length = static_cast<std::int32_t>(array.elements.size());
        switch (array.elementType.binaryType) {
        case BinaryType::Primitive:
            out.WriteU8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
            out.WriteI32(id);
            out.WriteI32(length);
            out.WriteU8(static_cast<std::uint8_t>(array.elementType.primitiveType));
            for (const NrbfValue& v : array.elements)
                WriteValue(array.elementType, v);
            return;
        case BinaryType::Object:
        case BinaryType::String:
            out.WriteU8(static_cast<std::uint8_t>(array.elementType.binaryType == BinaryType::Object
                                                      ? RecordType::ArraySingleObject
                                                      : RecordType::ArraySingleString));
            out.WriteI32(id);
            out.WriteI32(length);
            break;
        default:
            EmitLibrariesOf(array.elementType);
            out.WriteU8(static_cast<std::uint8_t>(RecordType::BinaryArray));
            out.WriteI32(id);
            out.WriteU8(static_cast<std::uint8_t>(BinaryArrayType::Single));
            out.WriteI32(1);
            out.WriteI32(length);
            WriteTypeTag(array.elementType);
            WriteTypeExtra(array.elementType);
            break;
        }
        for (std::size_t i = 0; i < array.elements.size();) {
            std::size_t run = 0;
            while (i + run < array.elements.size() && std::holds_alternative<NrbfNull>(array.elements[i + run]))
                ++run;
            if (run == 0) {
                WriteValue(array.elementType, array.elements[i]);
                ++i;
                continue;
            }
            if (run == 1)
                out.WriteU8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            else if (run < 256) {
                out.WriteU8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
                out.WriteU8(static_cast<std::uint8_t>(run));
            } else {
                out.WriteU8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
                out.WriteI32(static_cast<std::int32_t>(run));
            }
            i += run;
        }
    }

    void WriteValue(const NrbfTypeInfo& type, const NrbfValue& value)
    {
        if (type.binaryType == BinaryType::Primitive) {
            const auto* p = std::get_if<NrbfPrimitive>(&value);
            if (p == nullptr || p->type != type.primitiveType)
                throw NrbfError("a primitive member of type " + std::to_string(static_cast<int>(type.primitiveType)) +
                                " holds another kind of value");
            NrbfPrimitiveCodec::Write(out, *p);
            return;
        }
        if (std::holds_alternative<NrbfNull>(value)) {
            out.WriteU8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return;
        }
        if (const auto* p = std::get_if<NrbfPrimitive>(&value)) {
            out.WriteU8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            out.WriteU8(static_cast<std::uint8_t>(p->type));
            NrbfPrimitiveCodec::Write(out, *p);
            return;
        }
        const NrbfRef ref = std::get<NrbfRef>(value);
        const NrbfObject& target = graph.At(ref);
        if (const auto* s = std::get_if<NrbfString>(&target); s != nullptr && !written[ref.index]) {
            written[ref.index] = true;
            out.WriteU8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            out.WriteI32(IdOf(ref.index));
            out.WriteString(s->value);
            return;
        }
        out.WriteU8(static_cast<std::uint8_t>(RecordType::MemberReference));
        out.WriteI32(IdOf(ref.index));
        if (!written[ref.index])
            pending.push_back(ref.index);
    }

    const NrbfGraph& graph;
    ByteWriter out;
    std::vector<std::int32_t> ids;
    std::vector<bool> written;
    std::deque<std::size_t> pending;
    std::map<std::string, std::int32_t> libraries;
    // Layout key to the id of the first object that carried the full layout.
    std::map<std::string, std::int32_t> layouts;
    std::int32_t nextId = 1;
};

} // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph) { return Emitter(graph).Run(); }

} // namespace Engine::Serialization
