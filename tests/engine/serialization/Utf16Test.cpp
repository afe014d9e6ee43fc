/*
 * Checks conversion between UTF-8 bytes and UTF-16 units both ways, and that ill-formed input
 * turns into U+FFFD rather than failing.
 */
#include "engine/serialization/Utf16.h"

#include <gtest/gtest.h>

using Engine::Serialization::Utf16;

TEST(Utf16, ConvertsBothWaysIncludingSurrogatePairs)
{
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"; // a, é, 中, 😀
    const std::u16string units = Utf16::FromUtf8(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x4E2D, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16::ToUtf8(units), text);
}

TEST(Utf16, IllFormedInputBecomesReplacementCharacters)
{
    struct Case {
        std::string utf8;
        std::u16string units;
    };
    // The cut-short E4 B8 and the encoded surrogate ED A0 80 give one U+FFFD, while the overlong
    // C0 AF gives one per byte.
    for (const Case& c : {Case{"\xFF", u"\xFFFD"}, Case{"a\xE4\xB8", u"a\xFFFD"}, Case{"\xC0\xAF", u"\xFFFD\xFFFD"},
                          Case{"\xED\xA0\x80", u"\xFFFD"}, Case{"\x80z", u"\xFFFDz"}})
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.units) << c.utf8;
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
}
