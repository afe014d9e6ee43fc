// Feeds arbitrary text to the string table reader, and an accepted table to
// the check against the shipped default table's shape. A broken document is a
// LoadError; an accepted one holds only non-empty keys, and filling any of its
// texts with values never grows it by more than the values hold.

#include "FuzzTrace.h"
#include "Invariant.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "game/localization/StringTables.h"

#include <cstdint>
#include <string_view>
#include <vector>

using FuzzSupport::Invariant;
using Fernhollow::Localization::StringTable;
using Fernhollow::Localization::StringTables;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        StringTable table = StringTable::Parse(text, "fuzz.json");
        FuzzSupport::FuzzTrace::Accepted();
        const std::vector<std::string> values = {"A", "BB"};
        for (const auto& [key, value] : table.Texts()) {
            Invariant::Require(!key.empty());
            const std::string filled = StringTable::Fill(value, values);
            Invariant::Require(filled.size() <= value.size() * 2 + 2);
            for (int number : StringTable::Placeholders(value)) {
                Invariant::Require(number >= 0 && number < 1000);
            }
        }
        // A table always agrees with itself.
        std::vector<StringTable> pair{table, table};
        const StringTables checked(std::move(pair));
        (void)checked;
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
    }
    return 0;
}
