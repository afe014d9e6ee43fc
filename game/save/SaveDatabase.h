#pragma once

#include "engine/serialization/JsonCodec.h"
#include "engine/serialization/NrbfGraph.h"
#include "game/save/NameHash.h"
#include "game/save/SaveCell.h"
#include "game/save/SaveTypeError.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Fernhollow::Save {

// The whole save store: named records, each kept as JSON text in a cell keyed by the name hash.
// The cell array is what is persisted; the list is the working set (the file form stores both,
// sharing the cells).
class SaveDatabase {
public:
    using Json = Engine::Serialization::JsonCodec::Json;
    using CellList = std::vector<std::shared_ptr<SaveCell>>;

    // Names of the file form. The library is the assembly of the .NET classes of the same names.
    static constexpr const char* LIBRARY_NAME = "Fernhollow, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* DATABASE_CLASS = "Fernhollow.Save.SaveDatabase";
    static constexpr const char* CELL_CLASS = "Fernhollow.Save.SaveCell";
    static constexpr const char* CELL_ARRAY_CLASS = "Fernhollow.Save.SaveCell[]";
    static constexpr const char* CELL_LIST_CLASS =
        "System.Collections.Generic.List`1[[Fernhollow.Save.SaveCell, Fernhollow, Version=0.0.0.0, Culture=neutral, "
        "PublicKeyToken=null]]";
    // The cell flag is an auto-property on the .NET side, stored under its backing field.
    static constexpr const char* REASSEMBLED_MEMBER = "<IsReassembled>k__BackingField";

    std::optional<std::string> versionId;
    CellList saveCells;
    CellList saveCellsList;

    // Marks every stored cell as not decoded and rebuilds the working list from the array.
    void Init();
    // Copies the list into the array, then lets every cell write back its live record.
    void Flush();

    template <class T>
    T& GetSave(std::int32_t hash);
    template <class T>
    T& GetSave(std::string_view uniqueName)
    {
        return GetSave<T>(NameHash(uniqueName));
    }

    // A copy of what the file form stores (versionId, the array, the list, each cell's hash,
    // text and flag, with the cells shared as in the original) and none of the live records; safe
    // to encode on another thread while this database goes on changing.
    SaveDatabase Snapshot() const;

    // The file form: an NRBF object graph. FromBinary throws NrbfError for a stream that is
    // damaged or is not a save database.
    Engine::Serialization::NrbfGraph ToGraph() const;
    std::vector<std::uint8_t> ToBinary() const;
    static SaveDatabase FromGraph(const Engine::Serialization::NrbfGraph& graph);
    static SaveDatabase FromBinary(std::span<const std::uint8_t> bytes);
    // The class names a save file may contain.
    static const std::vector<std::string>& AllowedTypes();

    // The preference form: {"versionId":"","saveCells":[{"hash":…,"json":"…"},…]}.
    Json ToJson() const;
    // Entries that are not a cell are skipped; text that is not a database gives none.
    static std::optional<SaveDatabase> FromJson(const Json& document);
};

template <class T>
T& SaveDatabase::GetSave(std::int32_t hash)
{
    for (const std::shared_ptr<SaveCell>& cell : saveCellsList) {
        if (cell->Hash() != hash)
            continue;
        if (!cell->IsReassembled())
            cell->Reconstruct<T>();
        if (cell->Save() == nullptr)
            cell->SetSave(std::make_unique<T>());
        if (auto* record = dynamic_cast<T*>(cell->Save()))
            return *record;
        const ISave& held = *cell->Save();
        throw SaveTypeError(hash, typeid(held).name(), typeid(T).name());
    }
    auto cell = std::make_shared<SaveCell>(hash);
    auto record = std::make_unique<T>();
    T& result = *record;
    cell->SetSave(std::move(record));
    saveCellsList.push_back(std::move(cell));
    return result;
}

} // namespace Fernhollow::Save
