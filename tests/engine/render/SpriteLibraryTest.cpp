/*
 * Checks how image files become sprites: their names, sizes, pivots and borders, their place in
 * the texture atlas, and the errors raised for content that can't be used. Most folder tests write
 * images and a sprites.json manifest into a temporary folder, call LoadFolder() and read the
 * result back with Get(); others work on the fixture sprites or call the image and atlas classes
 * directly. Failures must arrive as RenderError, and several tests also search the message for the
 * file, entry or limit concerned, so rewording those messages can break them.
 */
#include "RenderFixture.h"

#include "engine/render/RenderError.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace RenderTest {

namespace fs = std::filesystem;

// A scratch folder that exists as long as the object does. The path is built from the running
// test's name, so create it inside a test body, where current_test_info() is not null, and keep
// only one alive at a time: a second one in the same test would get the same path and empty it.
class TempFolder {
public:
    TempFolder()
    {
        path = fs::temp_directory_path() /
            ("fernhollow-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what a killed run may have left behind, since stale images would be loaded as
        // extra sprites. Removing a folder that doesn't exist is not an error.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const
    {
        // Lets a name contain folders, such as "enemies/bat.svg".
        fs::create_directories((path / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader opens the file.
        std::ofstream(path / name) << text;
    }
    std::string Path() const { return path.string(); }

private:
    fs::path path;
};

// Not square in spite of its name: it is 20 wide and 10 high, which lets the tests notice swapped
// sides.
const char* SQUARE_SVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10" fill="#00ff00"/></svg>)";

TEST(SpriteLibraryTest, LoadsEverySvgOfAFolderByRelativeName)
{
    Render::SpriteLibrary lib;
    const int n = lib.LoadFolder(TEST_SPRITES);
    EXPECT_EQ(n, lib.Count());
    // ASSERT stops the test here if a sprite is absent, as the Get() calls further down would
    // throw for it.
    ASSERT_NE(lib.Find("red_square"), nullptr);
    ASSERT_NE(lib.Find("slime"), nullptr);
    EXPECT_EQ(lib.Find("sprites"), nullptr) << "the manifest is not a sprite";

    // 32 px at the folder's 32 px per unit: one unit; the slime entry has its own density and pivot.
    const Render::Sprite& red = lib.Get("red_square");
    EXPECT_FLOAT_EQ(red.Size().x, 1.0f);
    EXPECT_FLOAT_EQ(red.Size().y, 1.0f);
    const Render::Sprite& slime = lib.Get("slime");
    EXPECT_FLOAT_EQ(slime.pixelsPerUnit, 64.0f);
    EXPECT_FLOAT_EQ(slime.pivot.y, 0.1f);
    // The atlas region holds the rasterised pixels.
    const Render::Image& page = red.atlas->PageImage(red.region.page);
    // Samples the middle of the 32 x 32 region, away from any smoothed edge, so the exact colour
    // can be compared.
    EXPECT_EQ(page.At(red.region.x + 16, red.region.y + 16), Render::Image::Pack(255, 0, 0, 255));
    // Every sprite shares one page here.
    for (const std::string& name : lib.Names()) {
        EXPECT_EQ(lib.Get(name).region.page, 0) << name;
    }
}

TEST(SpriteLibraryTest, NestedFoldersAndManifestOptions)
{
    TempFolder dir;
    dir.Write("enemies/bat.svg", SQUARE_SVG);
    dir.Write(
        "sprites.json",
        R"({"sprites": {"enemies/bat": {"scale": 2, "pixelsPerUnit": 10, "pivot": [0, 1], "border": [1, 2, 3, 4]}}})");
    Render::SpriteLibrary lib;
    lib.LoadFolder(dir.Path());
    const Render::Sprite& bat = lib.Get("enemies/bat");
    // The manifest scale multiplies the source size: 20 x 10 becomes 40 x 20 pixels. At 10 pixels
    // per unit that is 4 units wide, so unlike the raster scale of LoadFolder() this one does
    // change the world size.
    EXPECT_EQ(bat.region.width, 40);
    EXPECT_EQ(bat.region.height, 20);
    EXPECT_FLOAT_EQ(bat.Size().x, 4.0f);
    const Core::Rect b = bat.LocalBounds();
    // The pivot [0, 1] is the top left corner and lies at the local origin, so the sprite extends
    // right from x = 0 and down from y = 0.
    EXPECT_FLOAT_EQ(b.XMin(), 0.0f);
    EXPECT_FLOAT_EQ(b.YMax(), 0.0f);
    // Borders are source pixels, so they double with the scale.
    EXPECT_FLOAT_EQ(bat.borderLeft, 2.0f);
    // The border list starts with left and ends with top: the first value 1 gives 2, the last
    // value 4 gives 8.
    EXPECT_FLOAT_EQ(bat.borderTop, 8.0f);
}

TEST(SpriteLibraryTest, RasterScaleSharpensWithoutChangingWorldSize)
{
    TempFolder dir;
    dir.Write("a.svg", SQUARE_SVG);
    Render::SpriteLibrary plain;
    plain.LoadFolder(dir.Path());
    Render::SpriteLibrary fine;
    // 20 x 10 pixels at 2.5 become 50 x 25. The world size can only stay equal if the sprite's
    // pixels per unit rise by the same factor.
    fine.LoadFolder(dir.Path(), 2.5f);
    const Render::Sprite& a = plain.Get("a");
    const Render::Sprite& b = fine.Get("a");
    EXPECT_EQ(b.region.width, 50);
    EXPECT_EQ(b.region.height, 25);
    EXPECT_FLOAT_EQ(b.Size().x, a.Size().x);
    EXPECT_FLOAT_EQ(b.Size().y, a.Size().y);
    // A scale of 0 would leave no pixels and is refused with an error, not replaced by a default.
    EXPECT_THROW(Render::SpriteLibrary().LoadFolder(dir.Path(), 0.0f), Render::RenderError);
}

TEST(SpriteLibraryTest, SvgSizeComesFromItsAttributesOrViewBox)
{
    struct Case {
        const char* svg;
        float scale;
        int width;
        int height;
    };
    // Covers sizes with a px suffix, a size taken from the viewBox alone, and both together, where
    // width and height win: 8 x 4 at scale 3 gives 24 x 12, not 240 x 120. The last row also uses
    // single quotes.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="20px" height="10px"><rect width="20" height="10"/></svg>)",
         1.0f, 20, 10},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 15"><rect width="30" height="15"/></svg>)", 2.0f,
         60, 30},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width='8' height='4' viewBox="0 0 80 40"><rect width="80" height="40"/></svg>)",
         3.0f, 24, 12},
    };
    for (const Case& c : cases) {
        const Render::Image img = Render::Image::FromSvg(c.svg, "test", c.scale);
        EXPECT_EQ(img.Width(), c.width) << c.svg;
        EXPECT_EQ(img.Height(), c.height) << c.svg;
    }
}

TEST(SpriteLibraryTest, UnknownSpriteIsAnErrorNamingItAndWhoAskedForIt)
{
    Render::SpriteLibrary lib;
    lib.LoadFolder(TEST_SPRITES);
    // Find() answers null for an unknown name, for callers that can go on without the sprite;
    // Get() throws.
    EXPECT_EQ(lib.Find("dragon"), nullptr);
    try {
        // The second argument is free text saying where the name was used. It must come back in
        // the message, so that a typo in a data file can be traced to its entry.
        lib.Get("dragon", "content/data/enemies.json: enemies[3].sprite");
        FAIL() << "no error";
    } catch (const Render::RenderError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("unknown sprite \"dragon\""), std::string::npos) << msg;
        EXPECT_NE(msg.find("content/data/enemies.json: enemies[3].sprite"), std::string::npos) << msg;
    }
}

TEST(SpriteLibraryTest, BadContentIsALoadErrorNamingFileAndEntry)
{
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        // Null means that no sprites.json is written for the case.
        const char* manifest;
        const char* mustMention;
    };
    // The range rows sit beyond what the target types hold: 1e10 is above the int maximum of
    // 2147483647 and 1e39 above the float maximum of about 3.4e38. Converting such a double is
    // undefined behaviour in C++, so the check has to look at the double itself.
    const Case cases[] = {
        {"EntryWithoutFile", "a.svg", SQUARE_SVG, R"({"sprites": {"ghost": {}}})", "sprites.ghost"},
        {"WrongFieldType", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"pixelsPerUnit": "many"}}})", "pixelsPerUnit"},
        {"BadPivot", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"pivot": [1]}}})", "pivot"},
        {"BadBorder", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"border": [1, 2, -3, 4]}}})", "border"},
        {"HugeSize", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"width": 100000}}})", "width"},
        // Numbers beyond int or float range are refused before they are narrowed.
        {"WidthBeyondInt", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"width": 1e10}}})", "width"},
        {"HeightFarBelowInt", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"height": -1e300}}})", "height"},
        {"PixelsPerUnitBeyondFloat", "a.svg", SQUARE_SVG, R"({"pixelsPerUnit": 1e39})", "pixelsPerUnit"},
        {"EntryPixelsPerUnitBeyondFloat", "a.svg", SQUARE_SVG,
         R"({"sprites": {"a": {"scale": 1, "pixelsPerUnit": 1e39}}})", "sprites.a"},
        {"ZeroPixelsPerUnit", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"pixelsPerUnit": 0}}})", "pixelsPerUnit"},
        {"BorderBeyondFloat", "a.svg", SQUARE_SVG, R"({"border": [1e39, 0, 0, 0]})", "border"},
        {"PivotBeyondFloat", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"pivot": [0.5, -1e39]}}})", "pivot"},
        {"ScaleBeyondFloat", "a.svg", SQUARE_SVG, R"({"sprites": {"a": {"scale": 1e39}}})", "scale"},
        {"BrokenManifest", "a.svg", SQUARE_SVG, "{ nope", "sprites.json"},
        {"NotAnSvg", "b.svg", "hello", nullptr, "b.svg"},
        {"HugeSvg", "c.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="90000" height="10"><rect width="5" height="5"/></svg>)",
         nullptr, "c.svg"},
    };
    for (const Case& c : cases) {
        // A new folder for each case; a bad file left from the previous row would otherwise cause
        // the error that this row expects.
        TempFolder dir;
        dir.Write(c.file, c.text);
        if (c.manifest != nullptr) {
            dir.Write("sprites.json", c.manifest);
        }
        Render::SpriteLibrary lib;
        try {
            lib.LoadFolder(dir.Path());
            // ADD_FAILURE records the problem and carries on with the remaining rows, where FAIL
            // would leave the test. An exception of another type is not caught below and fails the
            // test, so parser errors have to be turned into RenderError.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Render::RenderError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// The counterpart of the range rows above: these large values must load, so a check written with
// >= in place of > would show up here.
TEST(SpriteLibraryTest, ManifestLimitsThemselvesAreAccepted)
{
    TempFolder dir;
    dir.Write("a.svg", SQUARE_SVG);
    dir.Write(
        "sprites.json",
        R"({"sprites": {"a": {"pixelsPerUnit": 100000, "width": 4096, "pivot": [-1000, 1000], "border": [8192, 0, 0, 0]}}})");
    Render::SpriteLibrary lib;
    lib.LoadFolder(dir.Path());
    const Render::Sprite& a = lib.Get("a");
    // The width must be exactly what was asked for, not clamped or rounded to something smaller.
    EXPECT_EQ(a.region.width, 4096);
    EXPECT_FLOAT_EQ(a.pixelsPerUnit, 100000.0f);
    EXPECT_FLOAT_EQ(a.pivot.x, -1000.0f);
    EXPECT_FLOAT_EQ(a.borderLeft, 8192.0f);
}

TEST(SpriteLibraryTest, DuplicateNamesAndMissingFoldersAreErrors)
{
    Render::SpriteLibrary lib;
    lib.Add("x", Render::Image(4, 4, 0xFFFFFFFFu));
    // A second image under a taken name must throw and not quietly replace the first.
    EXPECT_THROW(lib.Add("x", Render::Image(4, 4, 0xFFFFFFFFu)), Render::RenderError);
    // A missing folder is an error too, so a mistyped path can't pass for a folder without
    // sprites.
    EXPECT_THROW(lib.LoadFolder("/nonexistent/fernhollow/sprites"), Render::RenderError);
}

// Documents that state, hide or double their size to make the rasteriser allocate gigabytes.
// Each is refused before any pixel is allocated (the first one used to take 20 GB and 36 s).
TEST(SpriteLibraryTest, HostileSvgSizesAreRefusedBeforeRasterising)
{
    const struct {
        const char* name;
        const char* svg;
        // Applied to the document's own size, so the limit concerns the result: 64 x 64 is small,
        // but at 1000 it would be 64000 a side.
        float scale;
        // Target width in pixels, with the height following in proportion; 0 leaves the size to
        // the document and the scale. A viewBox of 1 x 100000 brought to a width of 8 would be
        // 800000 high.
        int width;
        // Part of the message that identifies which rule refused the document. Sizes are judged in
        // pixels: at 96 to the inch, 100in is 9600 and over the limit of 8192. 8000 x 8000 passes
        // that limit on both sides, but its 64 million pixels break a separate one on the total.
        const char* mentions;
    } cases[] = {
        {"height in millimetres, width scaled to",
         R"(<svg width="47" height="9650650mm"><rect width="5" height="5"/></svg>)", 1.0f, 47, "larger than 8192"},
        {"height in millimetres", R"(<svg width="47" height="9650650mm"><rect width="5" height="5"/></svg>)", 1.0f, 0,
         "larger than 8192"},
        {"inches", R"(<svg width="10in" height="100in"/>)", 1.0f, 0, "larger than 8192"},
        {"width written twice", R"(<svg width="8" width="90000" height="8"/>)", 1.0f, 0, "written twice"},
        {"second svg element", R"(<svg width="8" height="8"><svg width="90000" height="90000"/></svg>)", 1.0f, 0,
         "more than one <svg>"},
        {"space after the bracket", R"(<svg width="8" height="8">< svg width="90000" height="9"/></svg>)", 1.0f, 0,
         "more than one <svg>"},
        {"font-relative unit", R"(<svg width="100em" height="10"/>)", 1.0f, 0, "cannot size"},
        {"percent", R"(<svg width="100%" height="10"/>)", 1.0f, 0, "cannot size"},
        {"no size at all", R"(<svg><rect x="0" y="0" width="900000" height="900000"/></svg>)", 1.0f, 0,
         "no positive size"},
        {"negative", R"(<svg width="-5" height="10"/>)", 1.0f, 0, "no positive size"},
        {"huge scale", R"(<svg width="64" height="64"/>)", 1000.0f, 0, "larger than 8192"},
        {"many pixels within the side limit", R"(<svg width="8000" height="8000"/>)", 1.0f, 0, "more than"},
        {"thin but long once scaled to a width", R"(<svg viewBox="0 0 1 100000"/>)", 1.0f, 8, "larger than 8192"},
        // Found by fuzzing: a radius the rasteriser's floats overflow on crashed it.
        {"huge radius with a gradient",
         R"svg(<svg width="36" height="36"><defs><radialGradient id="g"><stop offset="0"/>)svg"
         R"svg(</radialGradient></defs><ellipse cx="17" cy="11" rx="5655555555555555555555555555555555555555555.4" ry="3" fill="url(#g)"/></svg>)svg",
         1.0f, 0, "holds the number"},
        {"exponent", R"(<svg width="36" height="36"><circle r="1e30"/></svg>)", 1.0f, 0, "holds the number"},
    };
    for (const auto& c : cases) {
        // Adds the case name to any failure in this pass; the checks below don't print it
        // themselves.
        SCOPED_TRACE(c.name);
        try {
            const Render::Image img = Render::Image::FromSvg(c.svg, "hostile.svg", c.scale, c.width);
            ADD_FAILURE() << "rasterised at " << img.Width() << " x " << img.Height();
        } catch (const Render::RenderError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            // The name passed to FromSvg() has to appear as well, since the markup alone doesn't
            // tell which file it came from.
            EXPECT_NE(std::string(e.what()).find("hostile.svg"), std::string::npos) << e.what();
        }
    }
    // A commented-out element is not one the rasteriser reads.
    const Render::Image ok =
        Render::Image::FromSvg(R"(<svg width="4" height="2"><!-- <svg width="90000"> --></svg>)", "ok.svg");
    // The 90000 inside the comment must count neither as a second svg element nor as a size.
    EXPECT_EQ(ok.Width(), 4);
    EXPECT_EQ(ok.Height(), 2);
}

// A PNG header claiming a huge image is refused before the decoder allocates for it.
TEST(SpriteLibraryTest, PngSizesAreBoundedFromTheirHeader)
{
    TempFolder dir;
    Render::Image img(6, 3, Render::Image::Pack(10, 20, 30, 255));
    img.SavePng(dir.Path() + "/tile.png");
    std::string bytes;
    {
        std::ifstream in(dir.Path() + "/tile.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG starts with an 8-byte signature, then the header chunk's length and type; the width
    // fills bytes 16 to 19 and the height 20 to 23, both big-endian. 24 bytes are therefore the
    // least needed for the edit below.
    ASSERT_GE(bytes.size(), 24u);
    bytes[16] = 0x00;
    bytes[17] = 0x01; // width 65536 + 6
    // Only the width bytes differ from the good file; the pixel data and the header's checksum
    // stay as they were. The message expected below is about the size, so that check has to report
    // before any other complaint.
    std::ofstream(dir.Path() + "/wide.png", std::ios::binary) << bytes;
    try {
        Render::Image::Load(dir.Path() + "/wide.png");
        ADD_FAILURE() << "loaded";
    } catch (const Render::RenderError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 8192"), std::string::npos) << e.what();
    }
    // The scaled size is bounded as well: 6 x 2000 = 12000 pixels is over 8192. Without a scale
    // the same file loads.
    EXPECT_THROW(Render::Image::Load(dir.Path() + "/tile.png", 2000.0f), Render::RenderError);
    EXPECT_EQ(Render::Image::Load(dir.Path() + "/tile.png").Width(), 6);
}

TEST(SpriteLibraryTest, PngIsAcceptedToo)
{
    TempFolder dir;
    Render::Image img(6, 3, Render::Image::Pack(10, 20, 30, 255));
    img.SavePng(dir.Path() + "/tile.png");
    Render::SpriteLibrary lib;
    lib.LoadFolder(dir.Path());
    const Render::Sprite& tile = lib.Get("tile");
    EXPECT_EQ(tile.region.width, 6);
    // PNG is lossless, so the pixel must come back exactly as packed. The coordinates are relative
    // to the page, hence the region's offset.
    EXPECT_EQ(tile.atlas->PageImage(tile.region.page).At(tile.region.x + 1, tile.region.y + 1),
              Render::Image::Pack(10, 20, 30, 255));
}

TEST(SpriteLibraryTest, AtlasPacksManyImagesWithoutOverlap)
{
    Render::TextureAtlas atlas(256, 1);
    std::vector<Render::AtlasRegion> regions;
    for (int i = 0; i < 60; ++i) {
        // Mixed sizes without random numbers: widths run from 8 to 47 and heights from 8 to 37,
        // the same on each run.
        const int w = 8 + (i * 7) % 40;
        const int h = 8 + (i * 13) % 30;
        // Each image is filled with its own colour, its index plus 1 in the low byte and 255 in
        // the high one, so a pixel on a page tells which image wrote it.
        regions.push_back(atlas.Add(Render::Image(w, h, 0xFF000000u | static_cast<std::uint32_t>(i + 1))));
    }
    // Runs after all images are in, so a later one that overwrote an earlier one, or a page change
    // that moved it, would be seen.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& a = regions[i];
        EXPECT_LE(a.x + a.width, atlas.PageWidth(a.page));
        EXPECT_LE(a.y + a.height, atlas.PageHeight(a.page));
        // The pixels of each region are its own.
        EXPECT_EQ(atlas.PageImage(a.page).At(a.x, a.y), 0xFF000000u | static_cast<std::uint32_t>(i + 1));
        EXPECT_EQ(atlas.PageImage(a.page).At(a.x + a.width - 1, a.y + a.height - 1),
                  0xFF000000u | static_cast<std::uint32_t>(i + 1));
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const auto& b = regions[j];
            // Regions are half-open, so two that merely touch, with a.x + a.width equal to b.x,
            // don't overlap. Equal coordinates on different pages are no conflict.
            const bool overlap = a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width &&
                a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << i << " and " << j;
        }
    }
    EXPECT_GT(atlas.PageCount(), 1) << "60 images do not fit one 256 page";
    // An image bigger than a page gets its own.
    const Render::AtlasRegion big = atlas.Add(Render::Image(300, 20, 0xFFFFFFFFu));
    EXPECT_GE(atlas.PageWidth(big.page), 300);
}

} // namespace RenderTest
