/*
 * Feeds byte streams to the NRBF reader and checks either the graph it builds or the text of the
 * error it throws. Most streams are assembled by hand with StreamBuilder, and a table pairs
 * malformed ones with a fragment of the message they must cause. One test instead takes a valid
 * stream from the writer and cuts it at each length. Records are linked by object id, so changing
 * an id in a stream can change which rule the test exercises.
 */
#include "StreamBuilder.h"

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Engine::Serialization;
using ::testing::HasSubstr;

namespace {

// The class names the reader may accept. B[] is the declared type of a member in the truncation
// test's graph.
const NrbfReadOptions ALLOW_AB{{"A", "B", "B[]"}};

// A class A (library 2) with members: n Int32, s String, o Object.
StreamBuilder& ClassA(StreamBuilder& s, std::int32_t id)
{
    // The names come first, then the type codes 0, 1 and 2 for primitive, string and object, then
    // the detail for the primitive one, where 8 means Int32. The record is still open here: the
    // caller must append the library id and then the three member values.
    return s.U8(5).I32(id).Str("A").I32(3).Str("n").Str("s").Str("o").U8(0).U8(1).U8(2).U8(8);
}

// Returns an empty string when the stream is accepted, so a check for a message fragment then
// fails. An exception of another type is not caught and fails the test by itself.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes, const NrbfReadOptions& options = ALLOW_AB)
{
    try {
        NrbfReader::Read(bytes, options);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(NrbfReader, ResolvesForwardReferencesAndReusedLayouts)
{
    StreamBuilder s;
    s.Header(1).Library(2, "lib");
    ClassA(s, 1).I32(2);
    s.I32(7).U8(9).I32(5).U8(9).I32(3); // n = 7, s → 5 (forward), o → 3 (forward)
    s.U8(1).I32(3).I32(1); // a second A reusing the layout of object 1
    s.I32(8).U8(10).U8(9).I32(1); // n = 8, s null, o → back to the root? no: see below
    s.U8(6).I32(5).Str("hello");
    s.End();
    // Object 3's o points at the root, which holds object 3: a cycle.
    EXPECT_THAT(ErrorOf(s.bytes), HasSubstr("cyclic"));

    // The same stream with one change: o of object 3 now refers to string 5 instead of the root,
    // which removes the cycle.
    StreamBuilder ok;
    ok.Header(1).Library(2, "lib");
    ClassA(ok, 1).I32(2);
    ok.I32(7).U8(9).I32(5).U8(9).I32(3);
    // Only the new id and the id of the earlier class are written. Names, types and library come
    // from object 1, so the member values follow at once.
    ok.U8(1).I32(3).I32(1);
    ok.I32(8).U8(10).U8(9).I32(5); // the string is shared by both objects
    ok.U8(6).I32(5).Str("hello");
    ok.End();
    const NrbfGraph graph = NrbfReader::Read(ok.bytes, ALLOW_AB);
    const NrbfClass* root = graph.AsClass(graph.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::get<NrbfPrimitive>(root->members[0].value), NrbfPrimitive::Int32(7));
    EXPECT_EQ(graph.AsString(root->members[1].value)->value, "hello");
    const NrbfClass* second = graph.AsClass(root->members[2].value);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "A");
    EXPECT_EQ(second->libraryName, "lib");
    EXPECT_EQ(std::get<NrbfPrimitive>(second->members[0].value), NrbfPrimitive::Int32(8));
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(second->members[1].value));
    // Equal references show that the string is one object in the graph and not two copies.
    EXPECT_EQ(std::get<NrbfRef>(second->members[2].value), std::get<NrbfRef>(root->members[1].value));
}

TEST(NrbfReader, ReadsNestedRecordsUntypedClassesAndEveryArrayKind)
{
    StreamBuilder s;
    s.Header(1).Library(2, "lib");
    // An untyped class: every member value is a record.
    s.U8(3).I32(1).Str("B").I32(4).Str("p").Str("inner").Str("strings").Str("prims").I32(2);
    // Since the class declares no member types, record 8 has to name the type itself, and 11 is
    // Single. The bytes are little-endian 0x3FC00000, which is 1.5.
    s.U8(8).U8(11).Raw({0x00, 0x00, 0xC0, 0x3F}); // p = 1.5f, typed inline
    // inner: a class record nested in place, whose library is declared right before it.
    s.Library(3, "other");
    s.U8(5).I32(4).Str("A").I32(3).Str("n").Str("s").Str("o").U8(0).U8(1).U8(2).U8(8).I32(3);
    // n is -1 and s is null. The array has three slots: the string x takes the first, and a null
    // run (record 13) with count 2 fills the others.
    s.I32(-1).U8(10).U8(16).I32(5).I32(3).U8(6).I32(6).Str("x").U8(13).U8(2); // o: ArraySingleObject inline
    s.U8(17).I32(7).I32(2).U8(6).I32(8).Str("y").U8(10); // strings
    // The element type is given once, and the values then follow bare, without a record for each.
    s.U8(15).I32(9).I32(3).U8(8).I32(1).I32(2).I32(3); // prims
    s.End();

    const NrbfGraph graph = NrbfReader::Read(s.bytes, ALLOW_AB);
    const NrbfClass* root = graph.AsClass(graph.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::get<NrbfPrimitive>(root->members[0].value), NrbfPrimitive::Single(1.5f));
    const NrbfClass* inner = graph.AsClass(root->members[1].value);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->libraryName, "other");
    const NrbfArray* objects = graph.AsArray(inner->members[2].value);
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->elements.size(), 3u);
    EXPECT_EQ(graph.AsString(objects->elements[0])->value, "x");
    // The run of two nulls has been expanded, so each slot can be indexed.
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(objects->elements[2]));
    const NrbfArray* strings = graph.AsArray(root->members[2].value);
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(graph.AsString(strings->elements[0])->value, "y");
    const NrbfArray* prims = graph.AsArray(root->members[3].value);
    ASSERT_NE(prims, nullptr);
    EXPECT_EQ(std::get<NrbfPrimitive>(prims->elements[2]), NrbfPrimitive::Int32(3));
}

namespace {
// One malformed stream and the complaint it must cause. The build function gets an empty builder
// and writes the header too, so that a case can omit or alter it.
struct HostileCase {
    const char* name;
    std::function<void(StreamBuilder&)> build;
    const char* expected; // part of the error message
    NrbfReadOptions options = ALLOW_AB;
};

// Counts up to 2147483647 are declared here by streams of a few dozen bytes, so the reader has to
// judge the declared number before trying to fill it.
std::vector<HostileCase> HostileCases()
{
    return {
        {"no header", [](StreamBuilder& s) { s.Library(2, "lib").End(); }, "header"},
        {"unknown record kind", [](StreamBuilder& s) { s.Header().U8(42); }, "unexpected record kind 42"},
        {"record kind past the last", [](StreamBuilder& s) { s.Header().U8(18); }, "unexpected record kind 18"},
        {"value record at top level", [](StreamBuilder& s) { s.Header().U8(9).I32(1).End(); },
         "unexpected record kind 9"},
        {"wrong version", [](StreamBuilder& s) { s.U8(0).I32(1).I32(-1).I32(2).I32(0).End(); }, "version"},
        {"missing message end", [](StreamBuilder& s) { s.Header().U8(6).I32(1).Str("x"); }, "truncated"},
        {"huge string length",
         [](StreamBuilder& s) {
             // The length prefix holds seven bits per byte, lowest first. Four FF bytes give 28
             // set bits and 07 adds three more, which makes 2147483647.
             s.Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).Str("x").End();
         },
         "declares 2147483647 bytes"},
        {"overlong string length",
         [](StreamBuilder& s) {
             // The fifth byte is shifted by 28 bits, so 0x10 stands for 2^32, more than a 32-bit
             // length can hold.
             s.Header().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x10}).End();
         },
         "bad string length"},
        {"huge member count",
         [](StreamBuilder& s) { s.Header().Library(2, "lib").U8(5).I32(1).Str("A").I32(0x7FFFFFFF).End(); },
         "member count"},
        {"negative member count",
         [](StreamBuilder& s) { s.Header().Library(2, "lib").U8(5).I32(1).Str("A").I32(-1).End(); }, "negative"},
        {"huge primitive array", [](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(0x10000000).U8(8).I32(1).End(); },
         "array length"},
        {"huge object array beyond the element budget",
         [](StreamBuilder& s) { s.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End(); },
         "members and elements"},
        {"null run longer than the array", [](StreamBuilder& s) { s.Header().U8(16).I32(1).I32(2).U8(13).U8(3).End(); },
         "a run of 3 nulls"},
        {"null run in a class",
         [](StreamBuilder& s) {
             // A run stands for several slots in a row, while a class member is exactly one value,
             // so even a run of one is refused here.
             s.Header().Library(2, "lib").U8(5).I32(1).Str("A").I32(1).Str("o").U8(2).I32(2).U8(13).U8(1).End();
         },
         "outside an array"},
        {"undefined reference", [](StreamBuilder& s) { s.Header().U8(16).I32(1).I32(1).U8(9).I32(99).End(); },
         "undefined object 99"},
        {"self reference", [](StreamBuilder& s) { s.Header().U8(16).I32(1).I32(1).U8(9).I32(1).End(); }, "cyclic"},
        {"two-object cycle",
         [](StreamBuilder& s) {
             // This reference points forward, so the loop can only be seen once object 2 is known.
             s.Header().U8(16).I32(1).I32(1).U8(9).I32(2);
             s.U8(16).I32(2).I32(1).U8(9).I32(1).End();
         },
         "cyclic"},
        {"root not in the stream", [](StreamBuilder& s) { s.Header(5).U8(6).I32(1).Str("x").End(); }, "root object 5"},
        {"object defined twice", [](StreamBuilder& s) { s.Header().U8(6).I32(1).Str("x").U8(6).I32(1).Str("y").End(); },
         "defined twice"},
        {"undefined library", [](StreamBuilder& s) { s.Header().U8(5).I32(1).Str("A").I32(0).I32(7).End(); },
         "undefined library 7"},
        {"undefined class layout", [](StreamBuilder& s) { s.Header().U8(1).I32(1).I32(77).End(); },
         "undefined class layout 77"},
        {"disallowed class name",
         [](StreamBuilder& s) { s.Header().Library(2, "lib").U8(5).I32(1).Str("Evil").I32(0).I32(2).End(); },
         "type 'Evil' is not allowed"},
        {"disallowed system class",
         [](StreamBuilder& s) { s.Header().U8(4).I32(1).Str("System.IO.FileInfo").I32(0).End(); },
         "type 'System.IO.FileInfo' is not allowed"},
        {"disallowed member type",
         [](StreamBuilder& s) {
             // The member's value is null, so no such object is in the stream. The declared type
             // name alone must be enough for a refusal.
             s.Header().Library(2, "lib").U8(5).I32(1).Str("A").I32(1).Str("m").U8(3).Str("System.Delegate");
             s.I32(2).U8(10).End();
         },
         "type 'System.Delegate' is not allowed"},
        {"disallowed array element type",
         [](StreamBuilder& s) {
             // An array of rank 1 and length 1 whose only element is null: the element type is
             // checked even though no instance appears.
             s.Header().Library(2, "lib").U8(7).I32(1).U8(0).I32(1).I32(1).U8(4).Str("Evil").I32(2).U8(10).End();
         },
         "type 'Evil' is not allowed"},
        {"unknown binary type",
         [](StreamBuilder& s) { s.Header().Library(2, "lib").U8(5).I32(1).Str("A").I32(1).Str("m").U8(9).End(); },
         "unknown binary type 9"},
        {"unknown primitive type",
         [](StreamBuilder& s) {
             // Code 0 announces a primitive and the next byte selects which one; 4 is a gap in the
             // list of primitive types.
             s.Header().Library(2, "lib").U8(5).I32(1).Str("A").I32(1).Str("m").U8(0).U8(4).I32(2).End();
         },
         "unknown primitive type 4"},
        {"null primitive type", [](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1).U8(17).End(); },
         "unknown primitive type 17"},
        {"multi-dimensional array",
         [](StreamBuilder& s) { s.Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(2).End(); }, "array kind 2"},
        {"rank other than one", [](StreamBuilder& s) { s.Header().U8(7).I32(1).U8(0).I32(3).I32(1).U8(2).End(); },
         "rank 3"},
        {"bad UTF-8 char", [](StreamBuilder& s) { s.Header().U8(15).I32(1).I32(1).U8(3).U8(0xFF).End(); }, "UTF-8"},
        {"surrogate char",
         [](StreamBuilder& s) {
             // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 does not permit.
             s.Header().U8(15).I32(1).I32(1).U8(3).Raw({0xED, 0xA0, 0x80}).End();
         },
         "UTF-8"},
        {"overlong char",
         [](StreamBuilder& s) {
             // C0 80 spells U+0000 in two bytes where one is enough.
             s.Header().U8(15).I32(1).I32(1).U8(3).Raw({0xC0, 0x80}).End();
         },
         "UTF-8"},
        {"char past the last code point",
         [](StreamBuilder& s) {
             // These four bytes would decode to 0x1FFFFF, above the last code point 0x10FFFF.
             s.Header().U8(15).I32(1).I32(1).U8(3).Raw({0xF7, 0xBF, 0xBF, 0xBF}).End();
         },
         "UTF-8"},
        {"nesting deeper than the limit",
         [](StreamBuilder& s) {
             s.Header();
             // Each array has one slot and the next array is written straight into it, so forty
             // levels are open when the null arrives.
             for (int i = 1; i <= 40; ++i)
                 s.U8(16).I32(i).I32(1);
             s.U8(10).End();
         },
         "nested deeper"},
        {"reference chain deeper than the limit",
         [](StreamBuilder& s) {
             s.Header();
             // These arrays stand side by side and name the next one by id. No record is nested in
             // another, so the depth only shows when the references are followed.
             for (int i = 1; i <= 40; ++i)
                 s.U8(16).I32(i).I32(1).U8(9).I32(i + 1);
             // The empty array 41 ends the chain. Without it, array 40 would refer to an undefined
             // object, which is a different error.
             s.U8(16).I32(41).I32(0).End();
         },
         "nested deeper"},
    };
}
} // namespace

TEST(NrbfReader, RefusesHostileStreamsWithAClearError)
{
    for (const HostileCase& c : HostileCases()) {
        StreamBuilder s;
        c.build(s);
        EXPECT_THAT(ErrorOf(s.bytes, c.options), HasSubstr(c.expected)) << c.name;
    }
}

TEST(NrbfReader, RefusesEveryTruncationOfARealStream)
{
    NrbfGraph graph;
    const NrbfRef text = graph.Add(NrbfString{"{\"amount\":5}"});
    const NrbfRef b = graph.Add(NrbfClass{"B", "lib", {{"t", NrbfTypeInfo::String(), text}}});
    // Listing b twice with two nulls between them puts repeated references and a null run into the
    // stream, so the cuts fall inside those records as well.
    const NrbfRef array = graph.Add(NrbfArray{NrbfTypeInfo::Class("B", "lib"), {b, NrbfNull{}, NrbfNull{}, b}});
    graph.SetRoot(graph.Add(NrbfClass{"A",
                                      "lib",
                                      {{"n", NrbfTypeInfo::Primitive(PrimitiveType::Int64), NrbfPrimitive::Int64(-3)},
                                       {"s", NrbfTypeInfo::String(), text},
                                       {"o", NrbfTypeInfo::Class("B[]", "lib"), array}}}));
    const std::vector<std::uint8_t> bytes = NrbfWriter::Write(graph);
    // The whole stream must be accepted first, or the refusals below would say nothing about
    // truncation.
    ASSERT_NO_THROW(NrbfReader::Read(bytes, ALLOW_AB));
    // Runs from the empty input up to one byte short of the full stream.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        // Most cuts end in the middle of a read; a cut inside a string or a list leaves a declared
        // length that the rest cannot hold. Either way the stream is refused.
        EXPECT_THAT(ErrorOf(prefix), ::testing::AnyOf(HasSubstr("truncated"), HasSubstr("left")))
            << "prefix of " << length << " bytes";
    }
}

TEST(NrbfReader, TheElementBudgetIsConfigurable)
{
    StreamBuilder s;
    // These 32 bytes stand for 1000 elements, because a single null run fills the array. Record 14
    // stores its count in four bytes, where record 13 has only one.
    s.Header().U8(16).I32(1).I32(1000).U8(14).I32(1000).End();
    NrbfReadOptions tight = ALLOW_AB;
    // One less than the array needs; the same bytes pass below with the default budget.
    tight.maxElements = 999;
    EXPECT_THAT(ErrorOf(s.bytes, tight), HasSubstr("members and elements"));
    const NrbfGraph graph = NrbfReader::Read(s.bytes, ALLOW_AB);
    EXPECT_EQ(graph.AsArray(graph.Root())->elements.size(), 1000u);
}
