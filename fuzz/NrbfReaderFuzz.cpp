// Feeds arbitrary bytes to the save-file reader. Beyond "no crash": whatever the reader accepts
// must encode again, and decoding that encoding must give the same bytes back.

#include "engine/core/Log.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveDatabase.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

using namespace Engine::Serialization;
using Fernhollow::Save::SaveDatabase;

namespace {
void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    NrbfReadOptions options;
    options.allowedTypes = SaveDatabase::AllowedTypes();

    NrbfGraph graph;
    try {
        graph = NrbfReader::Read(bytes, options);
    } catch (const NrbfError&) {
        return 0;
    }

    // The writer must take any graph the reader produced, and the result must be stable.
    const std::vector<std::uint8_t> encoded = NrbfWriter::Write(graph);
    const NrbfGraph again = NrbfReader::Read(encoded, options);
    Require(NrbfWriter::Write(again) == encoded);

    try {
        SaveDatabase database = SaveDatabase::FromGraph(graph);
        const SaveDatabase copy = SaveDatabase::FromBinary(database.ToBinary());
        Require(copy.saveCells.size() == database.saveCells.size());
        for (std::size_t i = 0; i < copy.saveCells.size(); ++i)
            Require(copy.saveCells[i]->Hash() == database.saveCells[i]->Hash() &&
                    copy.saveCells[i]->Json() == database.saveCells[i]->Json());
        // Decoding the stored texts is untrusted input too.
        database.Init();
        for (const auto& cell : database.saveCellsList) {
            try {
                database.GetSave<Fernhollow::CurrencySave>(cell->Hash());
            } catch (const Fernhollow::Save::SaveTypeError&) {
                // two cells with one hash: the first one already holds the record
            }
        }
        database.Flush();
    } catch (const NrbfError&) {}
    return 0;
}
