#include "engine/render/SpriteLibrary.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include "engine/render/RenderError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace Engine::Render {

namespace fs = std::filesystem;

namespace {

const char* MANIFEST_NAME = "sprites.json";

// Limits of what a manifest may ask for. Every number is checked as the double
// JSON holds, before it is narrowed: a value beyond float or int range would
// otherwise turn into infinity or undefined behaviour on the way in.
constexpr double MAX_PIXELS_PER_UNIT = 100000.0;
constexpr double MAX_SCALE = 16.0;
constexpr double MAX_SIZE = 4096.0; // "width" and "height", 0 = the file's own
constexpr double MAX_BORDER = 8192.0; // source pixels; no rasterised side is longer
constexpr double MAX_PIVOT = 1000.0; // in sprite sizes; further out is a typo

std::string Limit(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Reads a number that must lie in [min, max]; `openMin` excludes min itself.
double Bounded(const nlohmann::json& value, const std::string& what, double min, double max, bool openMin,
               const std::string& where)
{
    if (!value.is_number()) {
        throw RenderError(where + ": " + what + " must be a number");
    }
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < min || (openMin && d <= min) || d > max) {
        throw RenderError(where + ": " + what + " must be in " + (openMin ? "(" : "[") + Limit(min) + ", " +
                          Limit(max) + "]");
    }
    return d;
}

double NumberField(const nlohmann::json& obj, const char* key, double fallback, double min, double max, bool openMin,
                   const std::string& where)
{
    auto it = obj.find(key);
    if (it == obj.end()) {
        return fallback;
    }
    return Bounded(*it, std::string("\"") + key + "\"", min, max, openMin, where);
}

SpriteOptions ReadOptions(const nlohmann::json& entry, SpriteOptions base, const std::string& where)
{
    if (!entry.is_object()) {
        throw RenderError(where + ": must be an object");
    }
    base.pixelsPerUnit = static_cast<float>(
        NumberField(entry, "pixelsPerUnit", base.pixelsPerUnit, 0.0, MAX_PIXELS_PER_UNIT, true, where));
    base.scale = static_cast<float>(NumberField(entry, "scale", base.scale, 0.0, MAX_SCALE, true, where));
    base.width = static_cast<int>(NumberField(entry, "width", base.width, 0.0, MAX_SIZE, false, where));
    base.height = static_cast<int>(NumberField(entry, "height", base.height, 0.0, MAX_SIZE, false, where));
    if (auto it = entry.find("pivot"); it != entry.end()) {
        if (!it->is_array() || it->size() != 2) {
            throw RenderError(where + ": field \"pivot\" must be [x, y]");
        }
        base.pivot = {static_cast<float>(Bounded((*it)[0], "\"pivot\" x", -MAX_PIVOT, MAX_PIVOT, false, where)),
                      static_cast<float>(Bounded((*it)[1], "\"pivot\" y", -MAX_PIVOT, MAX_PIVOT, false, where))};
    }
    if (auto it = entry.find("border"); it != entry.end()) {
        if (!it->is_array() || it->size() != 4) {
            throw RenderError(where + ": field \"border\" must be [left, bottom, right, top]");
        }
        for (std::size_t i = 0; i < 4; ++i) {
            base.border[i] =
                static_cast<float>(Bounded((*it)[i], "each \"border\" value", 0.0, MAX_BORDER, false, where));
        }
    }
    return base;
}

} // namespace

SpriteLibrary::SpriteLibrary(int pageSize) : atlas(pageSize, 1) {}

SpriteLibrary::~SpriteLibrary() = default;

const Sprite& SpriteLibrary::Add(const std::string& name, const Image& image, const SpriteOptions& options)
{
    if (byName.contains(name)) {
        throw RenderError("sprite \"" + name + "\" is defined twice");
    }
    if (image.Empty()) {
        throw RenderError("sprite \"" + name + "\" has an empty image");
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->id = static_cast<int>(sprites.size());
    static std::uint32_t nextUid = 0;
    sprite->uid = ++nextUid;
    sprite->atlas = &atlas;
    sprite->region = atlas.Add(image);
    sprite->pivot = options.pivot;
    sprite->pixelsPerUnit = options.pixelsPerUnit;
    // Borders are authored in source pixels; the image may have been scaled.
    sprite->borderLeft = options.border[0];
    sprite->borderBottom = options.border[1];
    sprite->borderRight = options.border[2];
    sprite->borderTop = options.border[3];
    Sprite* raw = sprite.get();
    sprites.push_back(std::move(sprite));
    byName.emplace(name, raw);
    return *raw;
}

const Sprite& SpriteLibrary::LoadFile(const std::string& name, const std::string& path, const SpriteOptions& options)
{
    return Add(name, Image::Load(path, options.scale, options.width, options.height), options);
}

int SpriteLibrary::LoadFolder(const std::string& dir, float rasterScale)
{
    if (!(rasterScale > 0.0f) || rasterScale > 16.0f) {
        throw RenderError("sprite raster scale must be in (0, 16], got " + std::to_string(rasterScale));
    }
    const fs::path root(dir);
    if (!fs::is_directory(root)) {
        throw RenderError("sprite folder " + dir + " does not exist");
    }
    SpriteOptions defaults;
    nlohmann::json entries = nlohmann::json::object();
    const fs::path manifestPath = root / MANIFEST_NAME;
    if (fs::exists(manifestPath)) {
        nlohmann::json manifest;
        try {
            manifest = Core::JsonReader::ParseFile(manifestPath);
        } catch (const Core::LoadError& e) {
            // A sprite folder that cannot be used is a render error, whatever part of it is broken.
            throw RenderError(e.what());
        }
        if (!manifest.is_object()) {
            throw RenderError(manifestPath.string() + ": not a JSON object");
        }
        defaults = ReadOptions(manifest, defaults, manifestPath.string());
        if (auto it = manifest.find("sprites"); it != manifest.end()) {
            if (!it->is_object()) {
                throw RenderError(manifestPath.string() + ": \"sprites\" must be an object");
            }
            entries = *it;
        }
    }

    struct Pending {
        std::string name;
        Image image;
        SpriteOptions options;
    };
    std::vector<Pending> pending;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) {
            continue;
        }
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext == ".svg" || ext == ".png") {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end()); // deterministic atlas layout
    for (const auto& file : files) {
        fs::path rel = fs::relative(file, root);
        rel.replace_extension();
        const std::string name = rel.generic_string();
        SpriteOptions options = defaults;
        if (auto it = entries.find(name); it != entries.end()) {
            options = ReadOptions(*it, defaults, manifestPath.string() + ": sprites." + name);
        }
        options.scale *= rasterScale;
        options.width = static_cast<int>(std::lround(options.width * rasterScale));
        options.height = static_cast<int>(std::lround(options.height * rasterScale));
        options.pixelsPerUnit *= rasterScale;
        for (float& b : options.border) {
            b *= options.scale;
        }
        pending.push_back({name, Image::Load(file.string(), options.scale, options.width, options.height), options});
    }
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const bool found =
            std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.name == it.key(); });
        if (!found) {
            throw RenderError(manifestPath.string() + ": sprites." + it.key() + " names no .svg or .png file in " +
                              dir);
        }
    }
    // Tallest first packs shelves tightly.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return a.image.Height() > b.image.Height(); });
    for (auto& p : pending) {
        Add(p.name, p.image, p.options);
    }
    folders.push_back(dir);
    return static_cast<int>(pending.size());
}

const Sprite* SpriteLibrary::Find(std::string_view name) const
{
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const Sprite& SpriteLibrary::Get(std::string_view name, std::string_view wantedBy) const
{
    if (const Sprite* s = Find(name)) {
        return *s;
    }
    std::string msg = "unknown sprite \"" + std::string(name) + "\"";
    if (!wantedBy.empty()) {
        msg += " in " + std::string(wantedBy);
    }
    msg += " (" + std::to_string(sprites.size()) + " sprites loaded";
    if (!folders.empty()) {
        msg += " from " + folders.front();
    }
    msg += ")";
    throw RenderError(msg);
}

std::vector<std::string> SpriteLibrary::Names() const
{
    std::vector<std::string> out;
    out.reserve(sprites.size());
    for (const auto& s : sprites) {
        out.push_back(s->name);
    }
    return out;
}

} // namespace Engine::Render
