/*
 * Checks the bytes the NRBF writer produces and the graphs it refuses. A small save store is
 * compared byte for byte with the same records assembled by StreamBuilder, and a graph of many
 * value kinds is written, read back and written again. Graphs are built by adding objects and
 * joining them through the returned references, so a root that refers to later objects is added
 * empty and filled in at the end.
 */
#include "StreamBuilder.h"

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

using namespace Engine::Serialization;

namespace {

constexpr const char* LIB = "plain, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* DB = "Fernhollow.Save.SaveDatabase";
constexpr const char* CELL = "Fernhollow.Save.SaveCell";
constexpr const char* CELLS = "Fernhollow.Save.SaveCell[]";
// The generic argument is spelled out inside the double brackets together with its own assembly,
// whose text equals LIB.
constexpr const char* LIST = "System.Collections.Generic.List`1[[Fernhollow.Save.SaveCell, plain, Version=0.0.0.0, "
                             "Culture=neutral, PublicKeyToken=null]]";

// Adds the json text to the graph as an object of its own, but returns the cell by value, so the
// caller still has to add it. The string therefore comes before its cell in the graph, although
// the stream numbers it after.
NrbfClass Cell(NrbfGraph& graph, std::int32_t hash, const char* json)
{
    return NrbfClass{CELL,
                     LIB,
                     {{"hash", NrbfTypeInfo::Primitive(PrimitiveType::Int32), NrbfPrimitive::Int32(hash)},
                      {"json", NrbfTypeInfo::String(), graph.Add(NrbfString{json})},
                      {"<IsReassembled>k__BackingField", NrbfTypeInfo::Primitive(PrimitiveType::Boolean),
                       NrbfPrimitive::Boolean(false)}}};
}

// The two-cell store as the .NET runtime lays it out: database, forward references to the
// array and the list, the list's own backing array with two spare (null) slots.
NrbfGraph TwoCellStore()
{
    NrbfGraph graph;
    // Holds the root's place at the front of the graph until the objects it refers to exist.
    const NrbfRef root = graph.Add(NrbfClass{});
    graph.SetRoot(root);
    const NrbfRef a = graph.Add(Cell(graph, -151839020, "{\"amount\":5}"));
    const NrbfRef b = graph.Add(Cell(graph, 1, "{\"x\":1}"));
    const NrbfRef cells = graph.Add(NrbfArray{NrbfTypeInfo::Class(CELL, LIB), {a, b}});
    // Holds the same two references as the array above, so the cells are shared and not
    // duplicated. Four slots with a _size of 2 leave two spare.
    const NrbfRef items = graph.Add(NrbfArray{NrbfTypeInfo::Class(CELL, LIB), {a, b, NrbfNull{}, NrbfNull{}}});
    const NrbfRef list =
        graph.Add(NrbfClass{LIST,
                            {},
                            {{"_items", NrbfTypeInfo::Class(CELLS, LIB), items},
                             {"_size", NrbfTypeInfo::Primitive(PrimitiveType::Int32), NrbfPrimitive::Int32(2)},
                             {"_version", NrbfTypeInfo::Primitive(PrimitiveType::Int32), NrbfPrimitive::Int32(2)}}});
    // Replaces the placeholder in place, so the root reference set earlier still holds.
    graph.At(root) = NrbfClass{DB,
                               LIB,
                               {{"versionId", NrbfTypeInfo::String(), NrbfNull{}},
                                {"saveCells", NrbfTypeInfo::Class(CELLS, LIB), cells},
                                {"saveCellsList", NrbfTypeInfo::SystemClass(LIST), list}}};
    return graph;
}

// Writes the member count, the names, the type codes and then details for the primitives only: 8
// for the Int32 hash and 1 for the Boolean, nothing for the string. It is needed once per stream,
// as the second cell reuses the first one's layout.
StreamBuilder& CellMembers(StreamBuilder& s)
{
    return s.I32(3).Str("hash").Str("json").Str("<IsReassembled>k__BackingField").U8(0).U8(1).U8(0).U8(8).U8(1);
}

} // namespace

TEST(NrbfWriter, LaysOutTheTwoCellStoreLikeTheDotNetRuntime)
{
    StreamBuilder s;
    // Ids follow the order in which objects are first met, and the library takes one as well: root
    // 1, library 2, cell array 3, list 4, cells 5 and 6, backing array 7, then the strings 8 and
    // 9.
    s.Header(1);
    s.Library(2, LIB);
    s.U8(5).I32(1).Str(DB).I32(3).Str("versionId").Str("saveCells").Str("saveCellsList");
    // All type codes come first, then the details in member order. The string has none, class code
    // 4 takes a name and a library id, and system class code 3 takes a name only. The final 2 is
    // the library of the root itself.
    s.U8(1).U8(4).U8(3).Str(CELLS).I32(2).Str(LIST).I32(2);
    s.U8(10).U8(9).I32(3).U8(9).I32(4);
    s.U8(7).I32(3).U8(0).I32(1).I32(2).U8(4).Str(CELL).I32(2).U8(9).I32(5).U8(9).I32(6);
    // Record 4 is a system class, so no library id of its own closes the layout; the 2 after CELLS
    // belongs to the type of _items.
    s.U8(4)
        .I32(4)
        .Str(LIST)
        .I32(3)
        .Str("_items")
        .Str("_size")
        .Str("_version")
        .U8(4)
        .U8(0)
        .U8(0)
        .Str(CELLS)
        .I32(2)
        .U8(8)
        .U8(8);
    s.U8(9).I32(7).I32(2).I32(2);
    s.U8(5).I32(5).Str(CELL);
    CellMembers(s).I32(2);
    // The string is written in full at its first mention, inside the cell, and gets its id there.
    s.I32(-151839020).U8(6).I32(8).Str("{\"amount\":5}").U8(0);
    // Object 6 takes its layout from object 5, so the hash follows directly.
    s.U8(1).I32(6).I32(5).I32(1).U8(6).I32(9).Str("{\"x\":1}").U8(0);
    // The two spare slots shrink to one run record with count 2.
    s.U8(7).I32(7).U8(0).I32(1).I32(4).U8(4).Str(CELL).I32(2).U8(9).I32(5).U8(9).I32(6).U8(13).U8(2);
    s.End();

    EXPECT_EQ(NrbfWriter::Write(TwoCellStore()), s.bytes);
}

TEST(NrbfWriter, RoundTripsEveryPrimitiveKindAndNullRuns)
{
    NrbfGraph graph;
    const NrbfRef root = graph.Add(NrbfClass{});
    graph.SetRoot(root);
    // Integers are held in 64 bits, unsigned for Byte, Char and the UInt kinds, signed for the
    // others, while Decimal is kept as text. Several values sit at the edge of their range, such
    // as -32768 and 65535.
    const std::vector<NrbfPrimitive> primitives{
        NrbfPrimitive::Boolean(true),
        {PrimitiveType::Byte, std::uint64_t{250}},
        {PrimitiveType::Char, std::uint64_t{0x4E2D}}, // a three-byte UTF-8 character
        {PrimitiveType::Decimal, std::string("-12.5")},
        NrbfPrimitive::Double(-0.1),
        {PrimitiveType::Int16, std::int64_t{-32768}},
        NrbfPrimitive::Int32(-7),
        NrbfPrimitive::Int64(-(std::int64_t{1} << 60)),
        {PrimitiveType::SByte, std::int64_t{-128}},
        NrbfPrimitive::Single(0.1f),
        {PrimitiveType::TimeSpan, std::int64_t{36000000000}},
        {PrimitiveType::DateTime, std::int64_t{637000000000000000}},
        {PrimitiveType::UInt16, std::uint64_t{65535}},
        {PrimitiveType::UInt32, std::uint64_t{4294967295u}},
        {PrimitiveType::UInt64, std::uint64_t{18446744073709551615u}},
    };
    NrbfClass cls{"Sample", "lib", {}};
    // The primitives go in first, so member i and primitive i share an index, which the checks
    // after reading rely on.
    for (std::size_t i = 0; i < primitives.size(); ++i)
        cls.members.push_back({"p" + std::to_string(i), NrbfTypeInfo::Primitive(primitives[i].type), primitives[i]});

    const NrbfRef shared = graph.Add(NrbfString{"shared text"});
    // The finished list has 307 elements with null runs of 1, 2 and 300, the last too long for a
    // one-byte count. The shared string lands at 0, 3 and 6.
    std::vector<NrbfValue> elements{shared, NrbfPrimitive::Int32(5), NrbfNull{}, shared};
    elements.insert(elements.end(), 2, NrbfNull{});
    elements.push_back(shared);
    elements.insert(elements.end(), 300, NrbfNull{});
    const NrbfRef objects = graph.Add(NrbfArray{NrbfTypeInfo::Object(), elements});
    const NrbfRef strings = graph.Add(NrbfArray{NrbfTypeInfo::String(), {shared, NrbfNull{}}});
    const NrbfRef ints = graph.Add(
        NrbfArray{NrbfTypeInfo::Primitive(PrimitiveType::Int32), {NrbfPrimitive::Int32(1), NrbfPrimitive::Int32(-2)}});
    cls.members.push_back({"objects", NrbfTypeInfo::Object(), objects});
    cls.members.push_back({"strings", {BinaryType::StringArray, PrimitiveType::Int32, {}, {}}, strings});
    cls.members.push_back({"ints", {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}}, ints});
    cls.members.push_back({"text", NrbfTypeInfo::String(), shared});
    cls.members.push_back({"nothing", NrbfTypeInfo::Object(), NrbfNull{}});
    // The graph receives a copy, so cls can still serve as the expected value below.
    graph.At(root) = cls;

    const auto bytes = NrbfWriter::Write(graph);
    const NrbfGraph back = NrbfReader::Read(bytes, {{"Sample"}});

    const NrbfClass* read = back.AsClass(back.Root());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "Sample");
    EXPECT_EQ(read->libraryName, "lib");
    ASSERT_EQ(read->members.size(), cls.members.size());
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        EXPECT_EQ(read->members[i].name, cls.members[i].name);
        EXPECT_EQ(read->members[i].type, cls.members[i].type);
        EXPECT_EQ(std::get<NrbfPrimitive>(read->members[i].value), primitives[i]) << "member " << i;
    }
    const NrbfArray* readObjects = back.AsArray(read->FindMember("objects")->value);
    ASSERT_NE(readObjects, nullptr);
    ASSERT_EQ(readObjects->elements.size(), elements.size());
    // Every mention of the shared string is one object in the result too.
    const NrbfRef sharedBack = std::get<NrbfRef>(read->FindMember("text")->value);
    EXPECT_EQ(back.AsString(sharedBack)->value, "shared text");
    for (std::size_t i : {std::size_t{0}, std::size_t{3}, std::size_t{6}})
        EXPECT_EQ(std::get<NrbfRef>(readObjects->elements[i]), sharedBack);
    EXPECT_EQ(std::get<NrbfPrimitive>(readObjects->elements[1]), NrbfPrimitive::Int32(5));
    // Looks at the single null, both nulls of the pair and the two ends of the long run.
    for (std::size_t i : {std::size_t{2}, std::size_t{4}, std::size_t{5}, std::size_t{7}, elements.size() - 1})
        EXPECT_TRUE(std::holds_alternative<NrbfNull>(readObjects->elements[i])) << "element " << i;
    const NrbfArray* readStrings = back.AsArray(read->FindMember("strings")->value);
    ASSERT_NE(readStrings, nullptr);
    EXPECT_EQ(std::get<NrbfRef>(readStrings->elements[0]), sharedBack);
    const NrbfArray* readInts = back.AsArray(read->FindMember("ints")->value);
    ASSERT_NE(readInts, nullptr);
    EXPECT_EQ(std::get<NrbfPrimitive>(readInts->elements[1]), NrbfPrimitive::Int32(-2));
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(read->FindMember("nothing")->value));

    // Writing what was read gives the same bytes again.
    EXPECT_EQ(NrbfWriter::Write(back), bytes);
}

TEST(NrbfWriter, RefusesGraphsItCannotEncode)
{
    NrbfGraph outside;
    // The graph holds one object, so reference 42 leads nowhere.
    outside.SetRoot(outside.Add(NrbfClass{"C", "lib", {{"x", NrbfTypeInfo::Object(), NrbfRef{42}}}}));
    EXPECT_THROW(NrbfWriter::Write(outside), NrbfError);

    NrbfGraph mismatch;
    // The member is declared Int32 but holds a Boolean. A primitive member is written without a
    // type tag of its own, so a reader would take the wrong number of bytes.
    mismatch.SetRoot(mismatch.Add(
        NrbfClass{"C", "lib", {{"x", NrbfTypeInfo::Primitive(PrimitiveType::Int32), NrbfPrimitive::Boolean(true)}}}));
    EXPECT_THROW(NrbfWriter::Write(mismatch), NrbfError);

    NrbfGraph range;
    // 256 is one more than a byte can hold and must be refused, not cut down to 0.
    range.SetRoot(range.Add(NrbfClass{"C",
                                      "lib",
                                      {{"x", NrbfTypeInfo::Primitive(PrimitiveType::Byte),
                                        NrbfPrimitive{PrimitiveType::Byte, std::uint64_t{256}}}}}));
    EXPECT_THROW(NrbfWriter::Write(range), NrbfError);

    // An empty graph has no root to start from.
    EXPECT_THROW(NrbfWriter::Write(NrbfGraph{}), NrbfError);
}
