/*
 * Turns image files or raw pixels into named sprites placed in one atlas. A folder load merges
 * manifest options into one Source per file, hashes the sources into a cache key, then takes the
 * pixel layout from the cache or rasterises everything on the job workers and writes the cache.
 * Both paths end in a list of Pixels, which is sorted by height and registered one by one: fresh
 * pixels go to the atlas at once, cached ones through a callback that reads them later.
 * Registration fills the sprite list and the name map together, and lookups go through the map.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"

#include "engine/platform/ContentCache.h"
#include "engine/render/RenderError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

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

// Formats a limit for an error message. std::to_string gives six decimals, so 16.0 arrives as
// "16.000000", loses its trailing zeros to become "16." and then the point to become "16". The
// point stops the trimming, which is why 100000 keeps its own zeros.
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
    // NaN compares false with everything and would pass the range tests, so finiteness is tested
    // first. With min 0 and `openMin` set, 0 itself is refused and the message shows the range as
    // "(0, 16]".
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
    // Only an absent key takes the fallback, which is returned without a range check. A key that
    // is present but null still goes to Bounded and throws.
    if (it == obj.end()) {
        return fallback;
    }
    return Bounded(*it, std::string("\"") + key + "\"", min, max, openMin, where);
}

// Overlays the fields found in `entry` on a copy of `base`, so whatever the entry leaves out is
// inherited. LoadFolder calls it first on the manifest root to get the folder's defaults, then on
// each sprite's entry with those defaults as the base.
SpriteOptions ReadOptions(const nlohmann::json& entry, SpriteOptions base, const std::string& where)
{
    if (!entry.is_object()) {
        throw RenderError(where + ": must be an object");
    }
    base.pixelsPerUnit = static_cast<float>(
        NumberField(entry, "pixelsPerUnit", base.pixelsPerUnit, 0.0, MAX_PIXELS_PER_UNIT, true, where));
    base.scale = static_cast<float>(NumberField(entry, "scale", base.scale, 0.0, MAX_SCALE, true, where));
    // The cast drops any fraction: a "width" of 64.9 becomes 64.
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

// Sprite pixels of one folder as the cache holds them: a count, then per sprite its name, width,
// height and packed pixels. Nothing in it is trusted: a read that does not match the folder's
// file list or runs past the end is a miss.
constexpr std::size_t MAX_CACHE_INDEX_BYTES = std::size_t{16} << 20;
constexpr std::uint64_t MAX_CACHE_BODY_BYTES = std::uint64_t{4} << 30;
constexpr std::uint32_t MAX_CACHED_SIDE = 8192;
// Caps the area as well as each side: 8192 x 2048 is exactly 16777216 pixels and passes, while
// 8192 x 4096 fails although both sides are within the limit.
constexpr std::uint64_t MAX_CACHED_PIXELS = std::uint64_t{4096} * 4096;
// Larger sources are left to the loader, which refuses them with its own message.
constexpr std::uintmax_t MAX_SOURCE_BYTES = 4 << 20;

// Reads a whole file into `bytes`. False means the size could not be found, was over the limit, or
// the read fell short; after a short read `bytes` may already be resized, so the result decides
// whether the content counts. An empty file that opens succeeds with no bytes.
bool ReadSource(const fs::path& file, std::string& bytes)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > MAX_SOURCE_BYTES) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    return in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) &&
        in.gcount() == static_cast<std::streamsize>(bytes.size());
}

bool IsSvg(const fs::path& file)
{
    std::string ext = file.extension().string();
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

} // namespace

// One image file of a folder load, with its final options. `bytes` feeds the cache key and, for an
// SVG, the rasteriser too, so the pixels come from the same content that was hashed.
struct SpriteLibrary::Source {
    std::string name;
    fs::path file;
    SpriteOptions options;
    std::string bytes;
    bool readable = false;
};

// Size and whereabouts of one sprite's pixels, packed at 4 bytes each. It owns nothing: `source`
// points into the load's source list and `argb` into a rasterised image, so both must outlive its
// use. `offset` and `checksum` describe the cache body and are filled by CacheIndex or
// ReadCacheIndex.
struct SpriteLibrary::Pixels {
    const Source* source = nullptr;
    const std::uint8_t* argb = nullptr; // null: in the cache's body
    int width = 0;
    int height = 0;
    std::uint64_t offset = 0;
    std::uint64_t checksum = 0;
};

// Hashes what decides the pixels: build, rasteriser version, file order, names, extensions, scale,
// size and content. Pivot, border and pixels per unit are left out because they only reach the
// Sprite in Register, so editing them in the manifest keeps the cached pixels usable. An option
// that starts to affect rasterising must be added here, or stale pixels would be reused.
std::uint64_t SpriteLibrary::CacheKey(const std::vector<Source>& sources)
{
    Platform::ContentCache::Hasher h(Platform::ContentCache::BuildId());
    static const std::string rasteriser = Image::RasteriserVersion();
    h.Add(std::string_view("sprites")).Add(rasteriser).Add(static_cast<std::uint64_t>(sources.size()));
    for (const Source& s : sources) {
        std::uint32_t scaleBits = 0;
        // The float is hashed by its exact bit pattern, so even the smallest change of scale gives
        // another key.
        std::memcpy(&scaleBits, &s.options.scale, sizeof scaleBits);
        h.Add(s.name).Add(s.file.extension().string()).Add(std::uint64_t{scaleBits});
        h.Add(static_cast<std::uint64_t>(s.options.width)).Add(static_cast<std::uint64_t>(s.options.height));
        // The flag tells an empty file that was read from one that could not be read.
        h.Add(std::uint64_t{s.readable}).Add(s.bytes);
    }
    return h.Value();
}

// Fills `out` from the source file when the cached pixels cannot be read. The atlas space was
// sized at load time, so the new image must have exactly the same byte count: 32 x 16 pixels need
// 2048 bytes. Failures that derive from std::exception are logged and returned as false instead of
// leaving the callback.
bool SpriteLibrary::RasteriseAgain(const fs::path& file, const SpriteOptions& options, std::span<std::uint8_t> out)
{
    // The name stays empty because Rasterise does not look at it.
    Source source{"", file, options, {}, false};
    source.readable = ReadSource(file, source.bytes);
    try {
        const Image image = Rasterise(source);
        if (static_cast<std::size_t>(image.Width()) * image.Height() * 4 == out.size()) {
            std::memcpy(out.data(), image.Data(), out.size());
            return true;
        }
        Core::Log::Error("Sprite " + file.string() + " changed size while the game ran; it stays blank");
    } catch (const std::exception& e) {
        Core::Log::Error(std::string("Sprite cannot be rasterised again: ") + e.what());
    }
    return false;
}

// Runs on several job workers at once during a folder load and touches only its own Source. An SVG
// already in memory is parsed from there; PNGs and files that could not be read go through
// Image::Load by path, which also supplies the error for the latter.
Image SpriteLibrary::Rasterise(const Source& s)
{
    const SpriteOptions& o = s.options;
    if (s.readable && IsSvg(s.file)) {
        return Image::FromSvg(s.bytes, s.file.string(), o.scale, o.width, o.height);
    }
    return Image::Load(s.file.string(), o.scale, o.width, o.height);
}

// Serialises the index and, as a side effect, stores each sprite's offset and checksum in
// `pixels`. Offsets are running sums in list order: two 10 x 10 sprites take 400 bytes each and
// get offsets 0 and 400. The caller must write the body in that same order. ReadCacheIndex mirrors
// this layout field by field, so the two change together.
std::vector<std::uint8_t> SpriteLibrary::CacheIndex(std::vector<Pixels>& pixels)
{
    std::vector<std::uint8_t> out;
    auto put = [&](const void* v, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(v);
        out.insert(out.end(), b, b + n);
    };
    const auto count = static_cast<std::uint32_t>(pixels.size());
    put(&count, 4);
    std::uint64_t offset = 0;
    for (Pixels& p : pixels) {
        // Widening the width first makes the whole product size_t, so it cannot overflow int.
        const std::size_t bytes = static_cast<std::size_t>(p.width) * p.height * 4;
        p.offset = offset;
        p.checksum = Platform::ContentCache::Checksum({p.argb, bytes});
        offset += bytes;
        const auto nameSize = static_cast<std::uint32_t>(p.source->name.size());
        const auto w = static_cast<std::uint32_t>(p.width);
        const auto h = static_cast<std::uint32_t>(p.height);
        put(&nameSize, 4);
        put(p.source->name.data(), nameSize);
        put(&w, 4);
        put(&h, 4);
        put(&p.offset, 8);
        put(&p.checksum, 8);
    }
    return out;
}

// Accepts an index only if it lists exactly these sources in this order. On failure `out` may
// already hold some entries, which the caller must clear. On success the entries point into
// `sources`, which must then stay in place.
bool SpriteLibrary::ReadCacheIndex(std::span<const std::uint8_t> index, std::uint64_t bodySize,
                                   const std::vector<Source>& sources, std::vector<Pixels>& out)
{
    std::size_t at = 0;
    auto get = [&](void* v, std::size_t n) {
        // `at` never passes the end, so the subtraction cannot wrap, whereas `at + n` could for a
        // large n.
        if (index.size() - at < n) {
            return false;
        }
        std::memcpy(v, index.data() + at, n);
        at += n;
        return true;
    };
    std::uint32_t count = 0;
    if (!get(&count, 4) || count != sources.size()) {
        return false;
    }
    std::uint64_t offset = 0;
    for (const Source& source : sources) {
        std::uint32_t nameSize = 0;
        if (!get(&nameSize, 4) || nameSize != source.name.size() || index.size() - at < nameSize ||
            std::memcmp(index.data() + at, source.name.data(), nameSize) != 0) {
            return false;
        }
        at += nameSize;
        std::uint32_t w = 0;
        std::uint32_t h = 0;
        Pixels p;
        if (!get(&w, 4) || !get(&h, 4) || !get(&p.offset, 8) || !get(&p.checksum, 8) || w == 0 || h == 0 ||
            w > MAX_CACHED_SIDE || h > MAX_CACHED_SIDE || std::uint64_t{w} * h > MAX_CACHED_PIXELS) {
            return false;
        }
        // The pixels lie one after the other, each inside the body.
        const std::uint64_t bytes = std::uint64_t{w} * h * 4;
        // `offset` never exceeds `bodySize`, so the remainder is exact. Demanding the running sum
        // as the stored offset rules out gaps and overlaps.
        if (p.offset != offset || bytes > bodySize - offset) {
            return false;
        }
        offset += bytes;
        p.source = &source;
        p.width = static_cast<int>(w);
        p.height = static_cast<int>(h);
        out.push_back(p);
    }
    // Leftover index bytes or unclaimed body bytes also make it a miss.
    return at == index.size() && offset == bodySize;
}

SpriteLibrary::SpriteLibrary(int pageSize) : atlas(pageSize, 1) {}

SpriteLibrary::~SpriteLibrary() = default;

const Sprite& SpriteLibrary::Add(const std::string& name, const Image& image, const SpriteOptions& options)
{
    return Add(name, reinterpret_cast<const std::uint8_t*>(image.Data()), image.Width(), image.Height(), options);
}

const Sprite& SpriteLibrary::Add(const std::string& name, const std::uint8_t* argb, int width, int height,
                                 const SpriteOptions& options)
{
    // Checked before the atlas is touched, so a duplicate or empty sprite takes no space there.
    CheckNew(name, width, height);
    return Register(name, atlas.Add(argb, width, height), options);
}

// Reserves the atlas region now and hands over `fill` to supply the pixels later. The sprite can
// be looked up at once, and whatever `fill` captures must stay valid after this call returns.
const Sprite& SpriteLibrary::AddLater(const std::string& name, int width, int height, TextureAtlas::PixelSource fill,
                                      const SpriteOptions& options)
{
    CheckNew(name, width, height);
    return Register(name, atlas.AddLater(width, height, std::move(fill)), options);
}

void SpriteLibrary::CheckNew(const std::string& name, int width, int height) const
{
    if (byName.contains(name)) {
        throw RenderError("sprite \"" + name + "\" is defined twice");
    }
    if (width <= 0 || height <= 0) {
        throw RenderError("sprite \"" + name + "\" has an empty image");
    }
}

// Each Sprite is allocated on its own, so the references returned and the pointers in `byName`
// survive growth of the vector. The id is the index in this library, whereas the uid comes from a
// counter shared by all libraries and starts at 1, leaving the default 0 for unregistered sprites.
// The counter is not synchronised, so registration must not run on several threads.
const Sprite& SpriteLibrary::Register(const std::string& name, const AtlasRegion& region, const SpriteOptions& options)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->id = static_cast<int>(sprites.size());
    static std::uint32_t nextUid = 0;
    sprite->uid = ++nextUid;
    // Points at the library's own member, so a sprite must not be used after its library is gone.
    sprite->atlas = &atlas;
    sprite->region = region;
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
    // Written as a negation so that NaN is refused too.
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
            // Copied, because `manifest` ends with this block.
            entries = *it;
        }
    }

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
    // The cache depends on this order as well: it enters the key, and ReadCacheIndex compares
    // names position by position.
    std::sort(files.begin(), files.end()); // deterministic atlas layout
    std::vector<Source> sources;
    sources.reserve(files.size());
    for (const auto& file : files) {
        fs::path rel = fs::relative(file, root);
        rel.replace_extension();
        // The name is the path below the folder without its extension, with forward slashes on
        // every platform: ui/button.svg becomes "ui/button". A .png beside it with the same stem
        // gets the same name and is refused as a duplicate at registration.
        Source source{rel.generic_string(), file, defaults, {}, false};
        if (auto it = entries.find(source.name); it != entries.end()) {
            source.options = ReadOptions(*it, defaults, manifestPath.string() + ": sprites." + source.name);
        }
        SpriteOptions& options = source.options;
        // Raster scale adds pixels without changing world size: at 2, a 64 pixel wide SVG becomes
        // 128 wide while 100 pixels per unit become 200, and both give 0.64 units. The scale is
        // multiplied before the borders, which use the combined value: a border of 8 with scale
        // 0.5 and raster scale 2 stays 8.
        options.scale *= rasterScale;
        options.width = static_cast<int>(std::lround(options.width * rasterScale));
        options.height = static_cast<int>(std::lround(options.height * rasterScale));
        options.pixelsPerUnit *= rasterScale;
        for (float& b : options.border) {
            b *= options.scale;
        }
        source.readable = ReadSource(file, source.bytes);
        sources.push_back(std::move(source));
    }
    // An entry that matches no file is most likely a misspelt name whose options would otherwise
    // be ignored silently, so it stops the load.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const bool found =
            std::any_of(sources.begin(), sources.end(), [&](const Source& p) { return p.name == it.key(); });
        if (!found) {
            throw RenderError(manifestPath.string() + ": sprites." + it.key() + " names no .svg or .png file in " +
                              dir);
        }
    }

    // Rasterising is most of a start: an unchanged folder takes its pixels from the cache, read
    // when its atlas page is first drawn.
    const std::uint64_t key = CacheKey(sources);
    // The slot comes from the normalised absolute path, so different spellings of one folder share
    // it, while the key stands for the content.
    const std::string slot =
        Platform::ContentCache::SlotName("sprites", fs::absolute(root).lexically_normal().string());
    std::vector<Pixels> pending;
    std::shared_ptr<const Platform::ContentCache::Reader> cached =
        Platform::ContentCache::Open(slot, key, MAX_CACHE_INDEX_BYTES, MAX_CACHE_BODY_BYTES);
    std::vector<Image> images;
    if (!cached || !ReadCacheIndex(cached->Payload(), cached->BodySize(), sources, pending)) {
        // Drops the reader before the slot is written again, along with entries left by an index
        // that failed halfway.
        cached.reset();
        pending.clear();
        // The files are independent: they rasterise on the job workers. The first broken one (in
        // file order) is the error, as it would be one after the other.
        images.resize(sources.size());
        // One error slot and one image per file, both sized beforehand, let the workers write
        // without a lock. Complete waits for them all, which also keeps the locals captured by
        // reference alive long enough.
        std::vector<std::exception_ptr> errors(sources.size());
        Jobs::JobSystem::ScheduleFor(sources.size(), 1, [&](std::size_t i) {
            try {
                images[i] = Rasterise(sources[i]);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }).Complete();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (errors[i]) {
                std::rethrow_exception(errors[i]);
            }
            const Image& image = images[i];
            // The pointer stays good because `images` is not resized again and lives until the
            // function returns. CacheIndex fills in the two zeros.
            pending.push_back({&sources[i], reinterpret_cast<const std::uint8_t*>(image.Data()), image.Width(),
                               image.Height(), 0, 0});
        }
        // Must come before the sort, since index and body are both written in file order. Sorting
        // afterwards is harmless because each entry carries its own offset. A file that failed has
        // already thrown, so only complete folders are written.
        const std::vector<std::uint8_t> index = CacheIndex(pending);
        std::vector<std::span<const std::uint8_t>> body;
        body.reserve(pending.size());
        for (const Pixels& p : pending) {
            body.emplace_back(p.argb, static_cast<std::size_t>(p.width) * p.height * 4);
        }
        Platform::ContentCache::Write(slot, key, index, body);
    }
    // Tallest first packs shelves tightly.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pixels& a, const Pixels& b) { return a.height > b.height; });
    // Equal heights keep their file order through the stable sort, so cached and fresh loads
    // register sprites in the same order and give them the same ids.
    for (const Pixels& p : pending) {
        if (p.argb) {
            Add(p.source->name, p.argb, p.width, p.height, p.source->options);
            continue;
        }
        AddLater(
            p.source->name, p.width, p.height,
            [cached, slot, p, file = p.source->file, options = p.source->options](std::span<std::uint8_t> out) {
                // The callback outlives this function. It shares ownership of the reader and has
                // its own copies of the path and options, because the source pointer inside `p`
                // refers to a local list; only the offset and checksum of `p` may be used here.
                if (cached->ReadBody(p.offset, out, p.checksum)) {
                    return true;
                }
                // Damaged since the start: these pixels come from the source, and the next
                // start rebuilds the whole entry.
                Platform::ContentCache::Remove(slot);
                return RasteriseAgain(file, options, out);
            },
            p.source->options);
    }
    folders.push_back(dir);
    return static_cast<int>(sources.size());
}

// Null for an unknown name; Get is the variant that throws.
const Sprite* SpriteLibrary::Find(std::string_view name) const
{
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

// `wantedBy` only enriches the error, as in: unknown sprite "x" in hud (12 sprites loaded from
// art). Only the first loaded folder is named, even after several loads.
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

// Names come in registration order, so position i belongs to the sprite with id i.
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
