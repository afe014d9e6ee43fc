#include "engine/render/SpriteLibrary.h"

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

float NumberField(const nlohmann::json& obj, const char* key, float fallback, const std::string& where)
{
    auto it = obj.find(key);
    if (it == obj.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw RenderError(where + ": field \"" + key + "\" must be a number");
    }
    return it->get<float>();
}

SpriteOptions ReadOptions(const nlohmann::json& entry, SpriteOptions base, const std::string& where)
{
    if (!entry.is_object()) {
        throw RenderError(where + ": must be an object");
    }
    base.pixelsPerUnit = NumberField(entry, "pixelsPerUnit", base.pixelsPerUnit, where);
    base.scale = NumberField(entry, "scale", base.scale, where);
    base.width = static_cast<int>(NumberField(entry, "width", static_cast<float>(base.width), where));
    base.height = static_cast<int>(NumberField(entry, "height", static_cast<float>(base.height), where));
    if (auto it = entry.find("pivot"); it != entry.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            throw RenderError(where + ": field \"pivot\" must be [x, y]");
        }
        base.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    if (auto it = entry.find("border"); it != entry.end()) {
        if (!it->is_array() || it->size() != 4) {
            throw RenderError(where + ": field \"border\" must be [left, bottom, right, top]");
        }
        for (int i = 0; i < 4; ++i) {
            if (!(*it)[static_cast<std::size_t>(i)].is_number() || (*it)[static_cast<std::size_t>(i)].get<float>() < 0.0f) {
                throw RenderError(where + ": field \"border\" must hold four numbers of at least 0");
            }
            base.border[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
        }
    }
    if (base.pixelsPerUnit <= 0.0f) {
        throw RenderError(where + ": \"pixelsPerUnit\" must be positive");
    }
    if (base.scale <= 0.0f || base.scale > 16.0f) {
        throw RenderError(where + ": \"scale\" must be in (0, 16]");
    }
    if (base.width < 0 || base.width > 4096 || base.height < 0 || base.height > 4096) {
        throw RenderError(where + ": \"width\" and \"height\" must be in [0, 4096]");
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
        std::ifstream in(manifestPath);
        nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
        if (manifest.is_discarded() || !manifest.is_object()) {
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
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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
        const bool found = std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.name == it.key(); });
        if (!found) {
            throw RenderError(manifestPath.string() + ": sprites." + it.key() + " names no .svg or .png file in " + dir);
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
