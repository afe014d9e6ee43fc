#include "game/save/NameHash.h"

#include <gtest/gtest.h>

using Fernhollow::Save::NameHash;

// Stored save files are keyed by these values, so they are pinned here.
static_assert(NameHash("") == 371857150);
static_assert(NameHash("abc") == 1099313834);

TEST(NameHash, MatchesTheKnownValues)
{
    EXPECT_EQ(NameHash(""), 371857150);
    EXPECT_EQ(NameHash("abc"), 1099313834);
    EXPECT_EQ(NameHash(u"abc"), 1099313834);
}

TEST(NameHash, StopsAtAZeroUnit)
{
    EXPECT_EQ(NameHash(std::u16string_view(u"abc\0def", 7)), NameHash("abc"));
    EXPECT_EQ(NameHash(std::string_view("ab\0c", 4)), NameHash("ab"));
    EXPECT_EQ(NameHash(std::u16string_view(u"\0abc", 4)), NameHash(""));
}

TEST(NameHash, HashesTheUtf16FormOfUtf8Names)
{
    // Non-ASCII names hash their UTF-16 units, so both spellings agree (a surrogate pair counts
    // as two units).
    EXPECT_EQ(NameHash("\xE9\x87\x91\xE5\xB8\x81"), NameHash(u"\u91D1\u5E01"));
    EXPECT_EQ(NameHash("x\xF0\x9F\x98\x80"), NameHash(u"x\U0001F600"));
    // Order and position matter: units alternate between the two accumulators.
    EXPECT_NE(NameHash("ab"), NameHash("ba"));
    EXPECT_NE(NameHash("gold"), NameHash("temp_gold"));
}
