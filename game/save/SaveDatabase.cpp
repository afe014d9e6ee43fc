/*
 * Moves the save store between its live form, an NRBF object graph and a JSON document. Both
 * decoders fill only the cell array, so Init must run after loading to build the working list that
 * GetSave searches. New records enter the list alone, and Flush brings them into the array and
 * refreshes each cell's text; encoding or taking a snapshot before that yields the older state.
 * Array and list share cells by pointer, and the snapshot and the graph keep that sharing by
 * remembering which cells they have already handled.
 */
#include "game/save/SaveDatabase.h"

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

#include <unordered_map>

namespace Fernhollow::Save {

using namespace Engine::Serialization;

void SaveDatabase::Init()
{
    // A loaded flag may be true although no live record exists. Clearing it makes the first
    // GetSave decode the stored text instead of creating a record with defaults.
    for (const std::shared_ptr<SaveCell>& cell : saveCells)
        cell->SetIsReassembled(false);
    saveCellsList = saveCells;
}

void SaveDatabase::Flush()
{
    // The list replaces the array outright, so flushing a loaded database before Init would drop
    // its stored cells.
    saveCells = saveCellsList;
    for (const std::shared_ptr<SaveCell>& cell : saveCellsList)
        cell->Flush();
}

// Copies the text as of the last Flush, so changes made to live records since then are not in it.
// It reads the cells without locking and therefore belongs on the thread that changes them.
SaveDatabase SaveDatabase::Snapshot() const
{
    SaveDatabase copy;
    copy.versionId = versionId;
    std::unordered_map<const SaveCell*, std::shared_ptr<SaveCell>> copies;
    auto copyOf = [&copies](const std::shared_ptr<SaveCell>& cell) {
        // Keyed by the address of the source cell: the first visit finds an empty slot and makes
        // the copy, and later visits return that same copy. A cell in both the array and the list
        // is thus copied once.
        auto& slot = copies[cell.get()];
        if (!slot)
            slot = std::make_shared<SaveCell>(cell->Hash(), cell->Json(), cell->IsReassembled());
        return slot;
    };
    for (const auto& cell : saveCells)
        copy.saveCells.push_back(copyOf(cell));
    for (const auto& cell : saveCellsList)
        copy.saveCellsList.push_back(copyOf(cell));
    return copy;
}

const std::vector<std::string>& SaveDatabase::AllowedTypes()
{
    static const std::vector<std::string> types{DATABASE_CLASS, CELL_CLASS, CELL_ARRAY_CLASS, CELL_LIST_CLASS};
    return types;
}

NrbfGraph SaveDatabase::ToGraph() const
{
    NrbfGraph graph;
    // The root takes its place in the graph before its members exist; the empty class is replaced
    // at the end, once their references are known.
    const NrbfRef root = graph.Add(NrbfClass{});
    graph.SetRoot(root);

    std::unordered_map<const SaveCell*, NrbfRef> cellObjects;
    // Adds a cell and its text at the first request and afterwards returns the same reference.
    // With A and B in the array and A, B and C in the list, the graph gets three cell objects, not
    // five.
    auto cellObject = [&](const std::shared_ptr<SaveCell>& cell) -> NrbfValue {
        auto it = cellObjects.find(cell.get());
        if (it != cellObjects.end())
            return it->second;
        const NrbfRef text = graph.Add(NrbfString{cell->Json()});
        NrbfClass cls{CELL_CLASS,
                      LIBRARY_NAME,
                      {
                          {"hash", NrbfTypeInfo::Primitive(PrimitiveType::Int32), NrbfPrimitive::Int32(cell->Hash())},
                          {"json", NrbfTypeInfo::String(), text},
                          {REASSEMBLED_MEMBER, NrbfTypeInfo::Primitive(PrimitiveType::Boolean),
                           NrbfPrimitive::Boolean(cell->IsReassembled())},
                      }};
        const NrbfRef ref = graph.Add(std::move(cls));
        cellObjects.emplace(cell.get(), ref);
        return ref;
    };
    auto cellArray = [&](const CellList& cells) {
        NrbfArray array{NrbfTypeInfo::Class(CELL_CLASS, LIBRARY_NAME), {}};
        for (const auto& cell : cells)
            array.elements.push_back(cellObject(cell));
        return graph.Add(std::move(array));
    };

    // A missing versionId is stored as a null reference, which OptionalText turns back into none.
    NrbfValue version = NrbfNull{};
    if (versionId)
        version = graph.Add(NrbfString{*versionId});
    const NrbfRef cells = cellArray(saveCells);
    const NrbfRef items = cellArray(saveCellsList);
    // The items array is built from the list without spare capacity, so _size equals its length.
    const NrbfRef list =
        graph.Add(NrbfClass{CELL_LIST_CLASS,
                            {},
                            {
                                {"_items", NrbfTypeInfo::Class(CELL_ARRAY_CLASS, LIBRARY_NAME), items},
                                {"_size", NrbfTypeInfo::Primitive(PrimitiveType::Int32),
                                 NrbfPrimitive::Int32(static_cast<std::int32_t>(saveCellsList.size()))},
                                {"_version", NrbfTypeInfo::Primitive(PrimitiveType::Int32),
                                 NrbfPrimitive::Int32(static_cast<std::int32_t>(saveCellsList.size()))},
                            }});
    graph.At(root) = NrbfClass{DATABASE_CLASS,
                               LIBRARY_NAME,
                               {
                                   {"versionId", NrbfTypeInfo::String(), version},
                                   {"saveCells", NrbfTypeInfo::Class(CELL_ARRAY_CLASS, LIBRARY_NAME), cells},
                                   {"saveCellsList", NrbfTypeInfo::SystemClass(CELL_LIST_CLASS), list},
                               }};
    return graph;
}

std::vector<std::uint8_t> SaveDatabase::ToBinary() const { return NrbfWriter::Write(ToGraph()); }

namespace {
// Returns a reference into cls, which must outlive it. A missing member is an error here, unlike
// in the JSON form, where absent values are tolerated.
const NrbfMember& Member(const NrbfClass& cls, const char* name)
{
    const NrbfMember* member = cls.FindMember(name);
    if (member == nullptr)
        throw NrbfError(cls.name + " has no member " + name);
    return *member;
}

// Separates three cases: null gives none, a string gives its text, and anything else throws.
std::optional<std::string> OptionalText(const NrbfGraph& graph, const NrbfClass& cls, const char* name)
{
    const NrbfMember& member = Member(cls, name);
    if (std::holds_alternative<NrbfNull>(member.value))
        return std::nullopt;
    const NrbfString* text = graph.AsString(member.value);
    if (text == nullptr)
        throw NrbfError(cls.name + "." + name + " is not a string");
    return text->value;
}
} // namespace

// Decodes versionId and the cell array only; the stored list is not read, since Init rebuilds it
// from the array. Any mismatch throws, so a partly filled database is never returned.
SaveDatabase SaveDatabase::FromGraph(const NrbfGraph& graph)
{
    const NrbfClass* root = graph.AsClass(graph.Root());
    if (root == nullptr || root->name != DATABASE_CLASS)
        throw NrbfError(std::string("the root object is not a ") + DATABASE_CLASS);

    SaveDatabase database;
    database.versionId = OptionalText(graph, *root, "versionId");

    const NrbfMember& cells = Member(*root, "saveCells");
    // A null array is accepted as a store without records.
    if (std::holds_alternative<NrbfNull>(cells.value))
        return database;
    const NrbfArray* array = graph.AsArray(cells.value);
    if (array == nullptr)
        throw NrbfError("saveCells is not an array");

    std::unordered_map<std::size_t, std::shared_ptr<SaveCell>> decoded;
    for (const NrbfValue& element : array->elements) {
        const NrbfClass* cell = graph.AsClass(element);
        if (cell == nullptr || cell->name != CELL_CLASS)
            throw NrbfError(std::string("saveCells holds something that is not a ") + CELL_CLASS);
        // Keyed by the object's index in the graph, so elements that refer to the same object
        // share one cell, and its members are checked and decoded only at the first of them.
        auto& slot = decoded[std::get<NrbfRef>(element).index];
        if (!slot) {
            const auto* hash = std::get_if<NrbfPrimitive>(&Member(*cell, "hash").value);
            const auto* flag = std::get_if<NrbfPrimitive>(&Member(*cell, REASSEMBLED_MEMBER).value);
            if (hash == nullptr || !hash->AsInt32())
                throw NrbfError("SaveCell.hash is not a 32-bit integer");
            if (flag == nullptr || !flag->AsBool())
                throw NrbfError("SaveCell flag is not a boolean");
            // A null text is accepted, whereas a text member of another type throws.
            slot = std::make_shared<SaveCell>(*hash->AsInt32(), OptionalText(graph, *cell, "json").value_or(""),
                                              *flag->AsBool());
        }
        database.saveCells.push_back(slot);
    }
    return database;
}

SaveDatabase SaveDatabase::FromBinary(std::span<const std::uint8_t> bytes)
{
    NrbfReadOptions options;
    // The reader gets the list of permitted class names along with the bytes, before FromGraph
    // looks at any object.
    options.allowedTypes = AllowedTypes();
    return FromGraph(NrbfReader::Read(bytes, options));
}

// Writes the array alone, so records not yet flushed are left out, and so is each cell's flag.
SaveDatabase::Json SaveDatabase::ToJson() const
{
    Json cells = Json::array();
    for (const auto& cell : saveCells) {
        Json entry = Json::object();
        entry["hash"] = cell->Hash();
        entry["json"] = cell->Json();
        cells.push_back(std::move(entry));
    }
    Json document = Json::object();
    document["versionId"] = versionId.value_or("");
    document["saveCells"] = std::move(cells);
    return document;
}

std::optional<SaveDatabase> SaveDatabase::FromJson(const Json& document)
{
    if (!document.is_object())
        return std::nullopt;
    SaveDatabase database;
    std::string version;
    JsonCodec::Read(document, "versionId", version);
    // Set even when the document has no versionId, so a database without one does not come back as
    // none from this form.
    database.versionId = version;
    auto cells = document.find("saveCells");
    if (cells != document.end() && cells->is_array()) {
        for (const Json& entry : *cells) {
            std::int32_t hash = 0;
            std::string json;
            // Without a hash no lookup could find the cell, so the entry is skipped and the rest
            // are still read. Entries with equal hashes are both kept, and GetSave uses the first.
            if (!JsonCodec::Read(entry, "hash", hash))
                continue;
            JsonCodec::Read(entry, "json", json);
            // The flag starts false because the text has not been decoded yet.
            database.saveCells.push_back(std::make_shared<SaveCell>(hash, std::move(json), false));
        }
    }
    return database;
}

} // namespace Fernhollow::Save
