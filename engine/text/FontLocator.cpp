/*
 * Picks the font file and face for the game's text and proves that it covers a sample string
 * before returning it. Find takes the environment override first and hands it to FromFile;
 * otherwise it asks fontconfig for one family after another and returns the first match that
 * passes. Both routes turn the sample into a character set and test it with Covers.
 */
#include "engine/text/FontLocator.h"

#include "engine/text/TextError.h"
#include "engine/text/Utf8.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Engine::Text {

namespace {

struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Spaces and control characters are left out, so a font is not turned down for lacking them. An
// empty sample gives an empty set, which any font with a character set covers.
CharSetPtr CharSetOf(std::string_view sample)
{
    CharSetPtr cs(FcCharSetCreate());
    for (char32_t cp : Utf8::Decode(sample)) {
        if (cp > U' ') {
            FcCharSetAddChar(cs.get(), static_cast<FcChar32>(cp));
        }
    }
    return cs;
}

bool Covers(FcPattern* font, const FcCharSet* wanted)
{
    // Points into the pattern, which keeps ownership, so it must not be destroyed here.
    FcCharSet* have = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &have) != FcResultMatch || have == nullptr) {
        return false;
    }
    return FcCharSetIsSubset(wanted, have) == FcTrue;
}

std::string StringOf(FcPattern* p, const char* key)
{
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, key, 0, &s) == FcResultMatch && s != nullptr) {
        return reinterpret_cast<const char*>(s);
    }
    return {};
}

void EnsureInit()
{
    static const bool ready = FcInit() == FcTrue;
    if (!ready) {
        throw TextError("fontconfig could not start; no font can be found");
    }
}

} // namespace

const std::vector<std::string>& FontLocator::DefaultFamilies()
{
    static const std::vector<std::string> families{"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC",
                                                   "WenQuanYi Micro Hei", "Droid Sans Fallback"};
    return families;
}

FontFace FontLocator::FromFile(const std::string& path, int index, std::string_view sample)
{
    EnsureInit();
    if (!std::filesystem::is_regular_file(path)) {
        throw TextError("font file " + path + " does not exist");
    }
    int count = 0;
    PatternPtr p(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), index, nullptr, &count));
    if (!p) {
        throw TextError("font file " + path + " (face " + std::to_string(index) + ") cannot be read");
    }
    CharSetPtr wanted = CharSetOf(sample);
    if (!Covers(p.get(), wanted.get())) {
        throw TextError("font file " + path + " cannot show \"" + std::string(sample) + "\"");
    }
    return {path, index, StringOf(p.get(), FC_FAMILY)};
}

FontFace FontLocator::Find(const std::vector<std::string>& families, std::string_view sample)
{
    // A set override replaces the search entirely: if its file fails in FromFile, the error goes
    // to the caller and the families are not tried.
    if (const char* env = std::getenv("FERNHOLLOW_FONT"); env != nullptr && *env != '\0') {
        std::string file = env;
        int index = 0;
        // Only digits after the last colon count as a face index: "a.ttc:2" gives file "a.ttc" and
        // index 2, while "a:b.ttf" stays whole.
        if (auto colon = file.rfind(':'); colon != std::string::npos && colon + 1 < file.size() &&
            file.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
            // strtol saturates on very long numbers; the cap at 999 keeps the cast to int in
            // range.
            index = static_cast<int>(std::min(999L, std::strtol(file.c_str() + colon + 1, nullptr, 10)));
            file.resize(colon);
        }
        return FromFile(file, index, sample);
    }
    EnsureInit();
    CharSetPtr wanted = CharSetOf(sample);
    std::string tried;
    for (const std::string& family : families) {
        tried += (tried.empty() ? "" : ", ") + family;
        PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
        if (!pattern) {
            continue;
        }
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
        // Both substitutions have to run before FcFontMatch, which expects a pattern completed by
        // the configuration and the defaults.
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
        // fontconfig answers with its closest font, which may be of another family or lack
        // characters, so the match counts only if it covers the whole sample.
        if (!match || result != FcResultMatch || !Covers(match.get(), wanted.get())) {
            continue;
        }
        const std::string file = StringOf(match.get(), FC_FILE);
        if (file.empty() || !std::filesystem::is_regular_file(file)) {
            continue;
        }
        int index = 0;
        FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
        return {file, index, StringOf(match.get(), FC_FAMILY)};
    }
    throw TextError("no installed font can show \"" + std::string(sample) + "\" (tried " + tried +
                    " through fontconfig); install fonts-noto-cjk or set FERNHOLLOW_FONT to a font file");
}

} // namespace Engine::Text
