/*
 * Pins the text the JSON codec writes and the input it accepts: key order, float formatting,
 * nesting depth, typed reads and invalid UTF-8. A typed read that fails returns false and leaves
 * its output variable alone, so one variable serves several failing reads in a row.
 */
#include "engine/serialization/JsonCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Engine::Serialization::JsonCodec;
using Json = JsonCodec::Json;

TEST(JsonCodec, DumpsCompactlyInDeclarationOrder)
{
    Json record = Json::object();
    // A container that sorts its keys would put alpha first.
    record["zeta"] = 1;
    record["alpha"] = true;
    record["list"] = Json::array({1, 2});
    EXPECT_EQ(JsonCodec::Dump(record), R"({"zeta":1,"alpha":true,"list":[1,2]})");
}

TEST(JsonCodec, FloatsUseTheShortestTextThatReadsBack)
{
    struct Case {
        float value;
        const char* text;
    };
    // Printed as a double, 0.1f would come out as 0.10000000149011612, so the digits must be
    // chosen at float precision.
    for (const Case& c : {Case{0.1f, "0.1"}, Case{1.0f, "1.0"}, Case{-2.5f, "-2.5"}, Case{1e-7f, "1e-07"},
                          Case{16777216.0f, "16777216.0"}, Case{3.4028235e38f, "3.4028235e+38"}}) {
        Json record = Json::object();
        record["v"] = JsonCodec::FromFloat(c.value);
        const std::string text = JsonCodec::Dump(record);
        EXPECT_EQ(text, std::string(R"({"v":)") + c.text + "}") << c.value;
        float back = 0.0f;
        ASSERT_TRUE(JsonCodec::Read(*JsonCodec::Parse(text), "v", back));
        EXPECT_EQ(back, c.value);
    }
    // JSON has no way to write NaN, so it becomes null.
    EXPECT_TRUE(JsonCodec::FromFloat(std::numeric_limits<float>::quiet_NaN()).is_null());
}

TEST(JsonCodec, ParseRefusesBrokenAndTooDeepText)
{
    std::string error;
    EXPECT_FALSE(JsonCodec::Parse("{\"a\":", &error));
    EXPECT_FALSE(error.empty());

    const std::string deep = std::string(100, '[') + std::string(100, ']');
    error.clear();
    EXPECT_FALSE(JsonCodec::Parse(deep, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("deeper than 32"));
    // Depth 32 is the last one accepted.
    EXPECT_TRUE(JsonCodec::Parse(std::string(32, '[') + std::string(32, ']')));

    // A million levels must fail the same way, not exhaust the stack.
    const std::string hostile(1'000'000, '[');
    EXPECT_FALSE(JsonCodec::Parse(hostile));
}

TEST(JsonCodec, ReadersAssignOnlyMatchingValues)
{
    const Json doc = *JsonCodec::Parse(
        R"({"i":5,"big":3000000000,"neg":-2147483648,"f":2,"b":false,"s":"x","wrong":"5","real":1.5})");
    std::int32_t i = -1;
    EXPECT_TRUE(JsonCodec::Read(doc, "i", i));
    EXPECT_EQ(i, 5);
    // 3000000000 is above the Int32 maximum of 2147483647 and must be refused, not wrapped.
    EXPECT_FALSE(JsonCodec::Read(doc, "big", i));
    EXPECT_FALSE(JsonCodec::Read(doc, "wrong", i));
    EXPECT_FALSE(JsonCodec::Read(doc, "real", i));
    EXPECT_FALSE(JsonCodec::Read(doc, "missing", i));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(JsonCodec::Read(doc, "neg", i));
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign
    // applies.
    EXPECT_EQ(i, -2147483647 - 1);

    float f = 0.0f;
    EXPECT_TRUE(JsonCodec::Read(doc, "f", f)); // integers are numbers too
    EXPECT_EQ(f, 2.0f);
    bool b = true;
    EXPECT_FALSE(JsonCodec::Read(doc, "i", b));
    EXPECT_TRUE(JsonCodec::Read(doc, "b", b));
    EXPECT_FALSE(b);
    std::string s;
    EXPECT_TRUE(JsonCodec::Read(doc, "s", s));
    EXPECT_EQ(s, "x");
    // An array has no keys, so the lookup must report failure.
    EXPECT_FALSE(JsonCodec::Read(Json::array(), "s", s));
}

TEST(JsonCodec, DumpReplacesInvalidUtf8InsteadOfThrowing)
{
    Json record = Json::object();
    // The literal is split because \xFFb would be read as a single escape.
    record["t"] = std::string("a\xFF"
                              "b");
    // EF BF BD is U+FFFD, the replacement character.
    EXPECT_EQ(JsonCodec::Dump(record),
              "{\"t\":\"a\xEF\xBF\xBD"
              "b\"}");
}
