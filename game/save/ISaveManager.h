#pragma once

#include "game/save/NameHash.h"
#include "game/save/SaveDatabase.h"

#include <cstdint>
#include <string_view>

namespace Fernhollow::Save {

// The save service as the rest of the game sees it: typed records by name, and saving.
class ISaveManager {
public:
    virtual ~ISaveManager() = default;

    // The record stored under the key, created with its defaults when absent; none (after an
    // error is logged) while the database is not ready. Throws SaveTypeError when the key
    // already holds a record of another type.
    template <class T>
    T* GetSave(std::int32_t hash)
    {
        SaveDatabase* database = DatabaseForRequests();
        return database != nullptr ? &database->GetSave<T>(hash) : nullptr;
    }
    template <class T>
    T* GetSave(std::string_view uniqueName)
    {
        return GetSave<T>(NameHash(uniqueName));
    }

    // Flushes every record and writes the store; a file write may go to a background thread.
    virtual void Save(bool multithreading) = 0;

protected:
    // The database when records may be requested; otherwise logs why not and returns none.
    virtual SaveDatabase* DatabaseForRequests() = 0;
};

} // namespace Fernhollow::Save
