/*
 * Covers text from choosing a font to pixels on an image. The first tests start no text system:
 * they check the search for a font, the environment override and the UTF-8 codec. The drawing
 * tests share a fixture whose Render helper takes a callback that fills a draw list and gives back
 * an image; InkOf then reports how many pixels are not background and the box they span. Layout
 * tests stop before drawing and check line counts, widths and the glyph cache.
 */
#include "TextFixture.h"

#include "engine/text/FontLocator.h"
#include "engine/text/TextError.h"
#include "engine/text/Utf8.h"

#include <cstdlib>
#include <filesystem>

namespace TextTest {

TEST(FontLocatorTest, FindsAFontThatShowsChinese)
{
    const Text::FontFace face = Text::FontLocator::Find();
    EXPECT_TRUE(std::filesystem::is_regular_file(face.path)) << face.path;
    EXPECT_FALSE(face.family.empty());
    // The same file, checked directly, covers the sample too.
    EXPECT_NO_THROW(Text::FontLocator::FromFile(face.path, face.index));
}

TEST(FontLocatorTest, NoFontForTheTextIsAClearError)
{
    // Private-use code points: no installed font covers them.
    try {
        // The bytes are U+F0000 and U+F0001. The family asked for may well be installed, so the
        // search has to fail on coverage of the text, and the message names what was tried.
        Text::FontLocator::Find({"Noto Sans CJK SC"}, "\xF3\xB0\x80\x80\xF3\xB0\x80\x81");
        FAIL() << "no error";
    } catch (const Text::TextError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("no installed font"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Noto Sans CJK SC"), std::string::npos) << msg;
    }
    EXPECT_THROW(Text::FontLocator::FromFile("/nonexistent/font.ttf"), Text::TextError);
}

TEST(FontLocatorTest, EnvironmentOverridePointsAtAFile)
{
    // The override has the form path:index, since a font collection holds several faces in one
    // file. The variable affects the whole process, so it is unset before the results are
    // compared.
    const Text::FontFace found = Text::FontLocator::Find();
    ::setenv("FERNHOLLOW_FONT", (found.path + ":" + std::to_string(found.index)).c_str(), 1);
    const Text::FontFace chosen = Text::FontLocator::Find();
    ::setenv("FERNHOLLOW_FONT", "/nonexistent/missing.ttc", 1);
    // A bad override is an error and does not fall back to the installed fonts. The check is
    // non-fatal, so the unsetenv after it runs even if it fails.
    EXPECT_THROW(Text::FontLocator::Find(), Text::TextError);
    ::unsetenv("FERNHOLLOW_FONT");
    EXPECT_EQ(chosen.path, found.path);
    EXPECT_EQ(chosen.index, found.index);
}

TEST(TextSystemTest, NotStartedIsAnError)
{
    // The text system is static state that an earlier test may have left running, so it is stopped
    // first; Stop also has to cope with a system that was not started.
    Text::TextSystem::Stop();
    EXPECT_FALSE(Text::TextSystem::IsRunning());
    EXPECT_THROW(Text::TextSystem::Measure("a", {}), Text::TextError);
}

TEST(Utf8Test, DecodesAndSurvivesMalformedInput)
{
    EXPECT_EQ(Text::Utf8::Decode("a中€"), U"a中€");
    // The literal is split because a hex escape takes as many hex digits as follow it: \xFFb would
    // be read as one escape.
    EXPECT_EQ(Text::Utf8::Decode("\xFF"
                                 "b"),
              U"\uFFFD"
              U"b");
    EXPECT_EQ(Text::Utf8::Decode("\xE4\xB8"), U"\uFFFD"); // cut short
    EXPECT_EQ(Text::Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD"); // overlong
    EXPECT_EQ(Text::Utf8::Encode(U"开始 go"), "开始 go");
}

using TextDrawTest = TextFixture;

TEST_F(TextDrawTest, ChineseTextRendersInkInItsColour)
{
    Text::TextStyle style;
    style.size = 32;
    style.color = {1.0f, 0.8f, 0.0f, 1.0f};
    const Render::Image img = Render([&](Render::DrawList& list) {
        Text::TextSystem::Draw(list, "开始游戏", style, {10, 10, 300, 60});
    });
    const Ink ink = InkOf(img, 0xFF000000u);
    EXPECT_GT(ink.count, 400) << "four CJK glyphs at 32 px";
    EXPECT_GE(ink.x0, 10);
    EXPECT_GE(ink.y0, 10);
    EXPECT_LE(ink.y1, 70);
    // Solid stroke pixels carry the style's colour.
    int solid = 0;
    for (int y = ink.y0; y <= ink.y1; ++y) {
        for (int x = ink.x0; x <= ink.x1; ++x) {
            // 0.8 * 255 = 204. The exact match leaves out the blended pixels at the glyph edges,
            // so this counts full-coverage ones.
            solid += img.At(x, y) == Render::Image::Pack(255, 204, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(solid, 100);
    // About four em wide: the glyphs are laid side by side.
    EXPECT_GT(ink.x1 - ink.x0, 100);
}

TEST_F(TextDrawTest, MeasureGrowsWithTextAndSize)
{
    Text::TextStyle small;
    small.size = 16;
    Text::TextStyle big = small;
    big.size = 32;
    const Core::Vector2 a = Text::TextSystem::Measure("等级", small);
    const Core::Vector2 b = Text::TextSystem::Measure("等级提升", small);
    const Core::Vector2 c = Text::TextSystem::Measure("等级提升", big);
    // Two glyphs at 16 px give 32; four give 64, and doubling the size gives 128.
    EXPECT_NEAR(a.x, 32.0f, 2.0f) << "CJK glyphs advance one em";
    EXPECT_NEAR(b.x, 2.0f * a.x, 1.0f);
    EXPECT_NEAR(c.x, 2.0f * b.x, 2.0f);
    EXPECT_GT(c.y, b.y);
    EXPECT_EQ(Text::TextSystem::Measure("", small).x, 0.0f);
    // Trailing spaces do not widen a line.
    EXPECT_FLOAT_EQ(Text::TextSystem::Measure("12  ", small).x, Text::TextSystem::Measure("12", small).x);
}

TEST_F(TextDrawTest, WrapsWithinTheWidth)
{
    Text::TextStyle style;
    style.size = 20;
    struct Case {
        const char* text;
        float width;
        int minLines;
    };
    // The line minimum follows from the em width: the first text has 18 glyphs of 20 px, 360 px in
    // all, which needs at least four lines of 100 px.
    const Case cases[] = {
        {"击败所有敌人以完成关卡并获得金币奖励", 100.0f, 4},
        {"the quick brown fox jumps over the lazy dog", 120.0f, 3},
        {"混合 mixed 文本 text 换行", 90.0f, 2},
        {"一行\n两行\n三行", 1000.0f, 3},
        {"Supercalifragilisticexpialidocious", 80.0f, 3}, // no break opportunity: cut inside the word
    };
    for (const Case& c : cases) {
        const Text::TextLayout layout = Text::TextSystem::Layout(c.text, style, c.width);
        EXPECT_GE(layout.LineCount(), c.minLines) << c.text;
        for (const auto& line : layout.lines) {
            EXPECT_LE(line.width, c.width + 0.01f) << c.text;
        }
        EXPECT_LE(layout.width, c.width + 0.01f) << c.text;
    }
    // Words stay whole when they fit a line.
    const Text::TextLayout words = Text::TextSystem::Layout("aaa bbb ccc", style, 45.0f);
    EXPECT_EQ(words.LineCount(), 3);
}

TEST_F(TextDrawTest, ClosingPunctuationNeverStartsALine)
{
    Text::TextStyle style;
    style.size = 20;
    // Width for exactly four CJK glyphs: the comma would be fifth.
    const float w = Text::TextSystem::Measure("一二三四", style).x + 1.0f;
    // Four glyphs of 20 px fit in 81 px. Breaking after the fourth would put the comma first on
    // line two, so the fourth moves down with it: three glyphs, then the other four.
    const Text::TextLayout layout = Text::TextSystem::Layout("一二三四，五六", style, w);
    ASSERT_GE(layout.LineCount(), 2);
    // The comma goes down with the character before it.
    EXPECT_EQ(layout.lines[0].glyphCount, 3u);
}

struct AlignCase {
    const char* name;
    Text::HorizontalAlignment h;
    Text::VerticalAlignment v;
    // For Left, two 24 px glyphs are 48 px wide, so their centre lies 24 px into the 280 px box:
    // 24 / 280 = 0.09. Right mirrors this as 0.91.
    float expectX; // ink centre, as a fraction of the box
    float expectY;
};

class TextAlignTest : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheInkInsideTheBox)
{
    const AlignCase& c = GetParam();
    Text::TextStyle style;
    style.size = 24;
    style.horizontal = c.h;
    style.vertical = c.v;
    const Core::Rect box{20, 20, 280, 160};
    const Render::Image img = Render([&](Render::DrawList& list) { Text::TextSystem::Draw(list, "中心", style, box); });
    const Ink ink = InkOf(img, 0xFF000000u);
    // Fatal, because the centre of an empty ink box means nothing.
    ASSERT_GT(ink.count, 50);
    EXPECT_NEAR((ink.CentreX() - box.x) / box.width, c.expectX, 0.06f);
    EXPECT_NEAR((ink.CentreY() - box.y) / box.height, c.expectY, 0.08f);
}

// The case's name becomes part of the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlignTest,
                         ::testing::Values(AlignCase{"TopLeft", Text::HorizontalAlignment::Left,
                                                     Text::VerticalAlignment::Top, 0.09f, 0.12f},
                                           AlignCase{"Centre", Text::HorizontalAlignment::Center,
                                                     Text::VerticalAlignment::Middle, 0.5f, 0.5f},
                                           AlignCase{"BottomRight", Text::HorizontalAlignment::Right,
                                                     Text::VerticalAlignment::Bottom, 0.91f, 0.88f}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST_F(TextDrawTest, OutlineRimsTheGlyphsInItsColour)
{
    Text::TextStyle style;
    style.size = 40;
    style.color = Color::White();
    style.outlineWidth = 3;
    style.outlineColor = Color::Red();
    const Core::Rect box{0, 0, W, H};
    style.horizontal = Text::HorizontalAlignment::Center;
    style.vertical = Text::VerticalAlignment::Middle;
    const Render::Image outlined =
        Render([&](Render::DrawList& list) { Text::TextSystem::Draw(list, "128", style, box); });
    // Render has already run its callback by now, so changing the style that the lambda captures
    // by reference affects just the second image.
    style.outlineWidth = 0;
    const Render::Image plain =
        Render([&](Render::DrawList& list) { Text::TextSystem::Draw(list, "128", style, box); });

    int red = 0;
    int white = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t p = outlined.At(x, y);
            red += p == Render::Image::Pack(255, 0, 0, 255) ? 1 : 0;
            white += p == Render::Image::Pack(255, 255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 200) << "a solid rim";
    EXPECT_GT(white, 100) << "fills stay on top of the rim";
    const Ink a = InkOf(outlined, 0xFF000000u);
    const Ink b = InkOf(plain, 0xFF000000u);
    // The rim sits evenly around the fill: wider on both sides, same centre.
    EXPECT_GE(b.x0 - a.x0, 2);
    EXPECT_GE(a.x1 - b.x1, 2);
    EXPECT_NEAR(a.CentreX(), b.CentreX(), 1.0f);
    EXPECT_NEAR(a.CentreY(), b.CentreY(), 1.0f);
}

TEST_F(TextDrawTest, GlyphsAreRenderedOncePerSize)
{
    Text::TextStyle style;
    style.size = 18;
    Text::TextSystem::Layout("金币金币金币", style);
    // Layout alone renders glyphs. Laying out the same two characters again in another order must
    // add nothing; a new size makes a new entry. The counts are compared with each other, not with
    // a fixed number, because the cache may already hold glyphs.
    const std::size_t after = Text::TextSystem::Glyphs().GlyphCount();
    Text::TextSystem::Layout("币金", style);
    EXPECT_EQ(Text::TextSystem::Glyphs().GlyphCount(), after);
    style.size = 19;
    Text::TextSystem::Layout("金", style);
    EXPECT_EQ(Text::TextSystem::Glyphs().GlyphCount(), after + 1);
}

TEST_F(TextDrawTest, ClipRectCutsText)
{
    Text::TextStyle style;
    style.size = 32;
    Text::TextDrawOptions options;
    options.clipped = true;
    options.clip = {0, 0, 60, H};
    const Render::Image img = Render([&](Render::DrawList& list) {
        Text::TextSystem::Draw(list, Text::TextSystem::Layout("设置设置设置", style), {10, 10, 300, 60}, options);
    });
    const Ink inside = InkOf(img, 0xFF000000u, {0, 0, 60, H});
    // Six glyphs of 32 px from x = 10 would reach about 202, well past the clip at 60. This region
    // starts at column 60, the first one outside.
    const Ink outside = InkOf(img, 0xFF000000u, {60, 0, W - 60, H});
    EXPECT_GT(inside.count, 50);
    EXPECT_EQ(outside.count, 0);
}

} // namespace TextTest
