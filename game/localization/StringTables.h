#pragma once

#include "game/localization/Language.h"
#include "game/localization/StringTable.h"

#include <memory>
#include <string>
#include <vector>

namespace Fernhollow::Localization {

// Every language's table, checked against the default one as they load: the
// same text keys and, per key, the same placeholders. A key or a placeholder
// missing from one language is a load error naming that file and the key, so
// the game refuses to start rather than show a hole.
class StringTables {
public:
    static constexpr const char* FOLDER = "strings";

    // content/strings/<code>.json for every language, read once per folder.
    static std::shared_ptr<const StringTables> Load(const std::string& contentDir);
    static void ClearCache();

    // Throws Engine::Core::LoadError; `tables` are in ALL_LANGUAGES order.
    explicit StringTables(std::vector<StringTable> tables);

    const StringTable& Table(Language language) const;
    // Throws when `other` lacks a text of `reference`, holds one it does not,
    // or a text's placeholders differ.
    static void Check(const StringTable& reference, const StringTable& other);

private:
    std::vector<StringTable> tables;
};

} // namespace Fernhollow::Localization
