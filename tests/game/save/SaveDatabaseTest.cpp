/*
 * Tests the store that maps name hashes to cells and cells to typed records. GetSave creates or
 * decodes a record on first request and then hands out the same object; Flush encodes the
 * requested records into their cell texts and brings the saveCells array in line with
 * saveCellsList. The binary and JSON forms are made from those texts, so the tests flush after
 * changes and before they compare output. Cells that were not requested have to survive unchanged,
 * and damaged or foreign streams have to end in an NrbfError.
 */
#include "game/save/SaveDatabase.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/StageSave.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Engine::Serialization;
using Fernhollow::CharactersSave;
using Fernhollow::CurrencySave;
using Fernhollow::StageSave;
using Fernhollow::Save::NameHash;
using Fernhollow::Save::SaveCell;
using Fernhollow::Save::SaveDatabase;
using Fernhollow::Save::SaveTypeError;
using Json = JsonCodec::Json;

namespace {
// A database as a load leaves it, with texts spelled the way no encoder of ours would write them.
SaveDatabase Loaded(std::vector<std::pair<std::int32_t, std::string>> cells)
{
    SaveDatabase database;
    for (auto& [hash, json] : cells)
        database.saveCells.push_back(std::make_shared<SaveCell>(hash, json, true));
    // The trip through the binary form leaves the cells as a file would, with text but no live
    // record. The caller still has to call Init before requesting records.
    return SaveDatabase::FromBinary(database.ToBinary());
}

// Reads the array and not the list, so it shows the state of the last flush, in stored order.
std::vector<std::string> Texts(const SaveDatabase& database)
{
    std::vector<std::string> texts;
    for (const auto& cell : database.saveCells)
        texts.push_back(cell->Json());
    return texts;
}
} // namespace

TEST(SaveDatabase, ARequestedRecordIsCreatedOnceAndShared)
{
    SaveDatabase database;
    database.Init();
    CurrencySave& gold = database.GetSave<CurrencySave>("gold");
    gold.Deposit(5);
    // Compares addresses: later requests must give the same object, or changes made through one
    // reference would be lost to the other. The name and its hash lead to the same cell.
    EXPECT_EQ(&database.GetSave<CurrencySave>("gold"), &gold);
    EXPECT_EQ(&database.GetSave<CurrencySave>(NameHash("gold")), &gold);
    ASSERT_EQ(database.saveCellsList.size(), 1u);
    EXPECT_TRUE(database.saveCells.empty()); // appended to the list; the array follows at a flush
    database.Flush();
    ASSERT_EQ(database.saveCells.size(), 1u);
    EXPECT_EQ(database.saveCells[0]->Hash(), NameHash("gold"));
    EXPECT_EQ(database.saveCells[0]->Json(), R"({"amount":5})");
}

TEST(SaveDatabase, UnrequestedCellsAreWrittenBackByteForByte)
{
    // Each text would change if it were decoded and encoded again: the first would lose its
    // spaces, the second its unknown member, and the third cannot be decoded at all.
    SaveDatabase database = Loaded({{NameHash("gold"), "{ \"amount\" : 7 }"},
                                    {NameHash("Stage"), "{\"selectedStageId\":1, \"future\":[1,2]}"},
                                    {12345, "not even JSON"}});
    database.Init();
    // Taken after Init, so the comparison below isolates what Flush does to the bytes.
    const std::vector<std::uint8_t> before = database.ToBinary();
    database.Flush();
    EXPECT_EQ(database.ToBinary(), before);

    // Asking for one record re-encodes that one only.
    EXPECT_EQ(database.GetSave<CurrencySave>("gold").Amount(), 7);
    database.Flush();
    EXPECT_EQ(
        Texts(database),
        (std::vector<std::string>{R"({"amount":7})", "{\"selectedStageId\":1, \"future\":[1,2]}", "not even JSON"}));
}

TEST(SaveDatabase, ABrokenStoredTextGivesDefaults)
{
    // The first text breaks off in the middle, the second is valid JSON but an array instead of an
    // object. Neither may throw on request.
    SaveDatabase database = Loaded({{NameHash("gold"), "{\"amount\":"}, {NameHash("Stage"), "[1]"}});
    database.Init();
    EXPECT_EQ(database.GetSave<CurrencySave>("gold").Amount(), 0);
    EXPECT_EQ(database.GetSave<StageSave>("Stage").SelectedStageId(), 0);
}

TEST(SaveDatabase, OneCellAskedForAsTwoTypesIsATypeError)
{
    SaveDatabase database;
    database.Init();
    // The first request settles the record type of the cell, even though the returned reference is
    // not used.
    database.GetSave<CurrencySave>("gold");
    EXPECT_THROW(database.GetSave<StageSave>("gold"), SaveTypeError);

    // Two names with one hash share the cell, and so the type.
    database.GetSave<StageSave>(777);
    EXPECT_THROW(database.GetSave<CurrencySave>(777), SaveTypeError);

    // A stored cell decoded as one type cannot be asked for as another either.
    SaveDatabase stored = Loaded({{5, R"({"amount":1})"}});
    stored.Init();
    EXPECT_EQ(stored.GetSave<CurrencySave>(5).Amount(), 1);
    EXPECT_THROW(stored.GetSave<CharactersSave>(5), SaveTypeError);
}

TEST(SaveDatabase, BinaryFormRoundTripsWithSharedCells)
{
    SaveDatabase database;
    database.versionId = "v7";
    database.Init();
    database.GetSave<CurrencySave>("gold").Deposit(99);
    // This changes only the record's working list, so the database flush has to flush the record
    // as well before it encodes it. The check for character 4 at the end depends on that.
    database.GetSave<CharactersSave>("Characters").AddBoughtCharacter(4);
    database.Flush();

    const std::vector<std::uint8_t> bytes = database.ToBinary();
    NrbfReadOptions options;
    // The reader is given the same list of permitted classes that the database publishes for its
    // own format.
    options.allowedTypes = SaveDatabase::AllowedTypes();
    const NrbfGraph graph = NrbfReader::Read(bytes, options);
    // The array and the list's backing array hold the same cell objects.
    const NrbfClass* root = graph.AsClass(graph.Root());
    const NrbfArray* cells = graph.AsArray(root->FindMember("saveCells")->value);
    const NrbfClass* list = graph.AsClass(root->FindMember("saveCellsList")->value);
    // A .NET List keeps its elements in a member called _items, so the backing array is reached
    // through the list object.
    const NrbfArray* items = graph.AsArray(list->FindMember("_items")->value);
    ASSERT_EQ(cells->elements.size(), 2u);
    // The elements are references into the graph, so equality here means identical objects and not
    // merely equal texts. It also shows that the backing array has no spare slots.
    EXPECT_EQ(cells->elements, items->elements);
    EXPECT_NE(cells, items);

    SaveDatabase back = SaveDatabase::FromBinary(bytes);
    EXPECT_EQ(back.versionId, "v7");
    EXPECT_EQ(Texts(back), Texts(database));
    back.Init();
    EXPECT_EQ(back.GetSave<CurrencySave>("gold").Amount(), 99);
    EXPECT_TRUE(back.GetSave<CharactersSave>("Characters").HasCharacterBeenBought(4));
}

TEST(SaveDatabase, NullVersionAndEmptyStoreRoundTrip)
{
    SaveDatabase empty;
    empty.Init();
    SaveDatabase back = SaveDatabase::FromBinary(empty.ToBinary());
    // A missing version is stored as null and comes back as no value, not as an empty text.
    EXPECT_FALSE(back.versionId);
    EXPECT_TRUE(back.saveCells.empty());
}

TEST(SaveDatabase, SnapshotIsUntouchedByLaterChanges)
{
    SaveDatabase database;
    database.Init();
    database.GetSave<CurrencySave>("gold").Deposit(1);
    database.Flush();
    const SaveDatabase snapshot = database.Snapshot();
    ASSERT_EQ(snapshot.saveCells.size(), 1u);
    EXPECT_EQ(snapshot.saveCells[0], snapshot.saveCellsList[0]); // still shared, as in the original
    EXPECT_NE(snapshot.saveCells[0], database.saveCells[0]); // but not the same objects
    // A snapshot cell has its text but no record, so nothing ties it to the live CurrencySave that
    // is changed next.
    EXPECT_EQ(snapshot.saveCells[0]->Save(), nullptr);

    // The live store moves on to amount 2 and gains a second cell, while the snapshot has to stay
    // at amount 1 and one cell.
    database.GetSave<CurrencySave>("gold").Deposit(1);
    database.GetSave<StageSave>("Stage");
    database.Flush();
    EXPECT_EQ(Texts(snapshot), (std::vector<std::string>{R"({"amount":1})"}));
    EXPECT_EQ(snapshot.saveCellsList.size(), 1u);
}

TEST(SaveDatabase, JsonFormStoresHashAndTextOnly)
{
    SaveDatabase database;
    database.Init();
    database.GetSave<CurrencySave>("gold").Deposit(3);
    database.Flush();
    const std::string text = JsonCodec::Dump(database.ToJson());
    // The record's JSON is embedded as a string, hence the escaped quotes. The reassembled flag is
    // left out, and the unset version becomes an empty text, so this form does not keep the
    // difference between the two.
    EXPECT_EQ(text,
              "{\"versionId\":\"\",\"saveCells\":[{\"hash\":" + std::to_string(NameHash("gold")) +
                  ",\"json\":\"{\\\"amount\\\":3}\"}]}");
    auto back = SaveDatabase::FromJson(*JsonCodec::Parse(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->versionId, "");
    back->Init();
    EXPECT_EQ(back->GetSave<CurrencySave>("gold").Amount(), 3);
    // A root that is not an object gives no database at all, whereas bad entries inside a good
    // root are dropped one by one.
    EXPECT_FALSE(SaveDatabase::FromJson(Json::array()));
    // Entries that are not cells are skipped.
    auto partial = SaveDatabase::FromJson(*JsonCodec::Parse(R"({"saveCells":[5,{"json":"x"},{"hash":1,"json":"y"}]})"));
    ASSERT_TRUE(partial);
    // Of the three entries the first is a number and the second has no hash, so only the text of
    // the third remains.
    EXPECT_EQ(Texts(*partial), (std::vector<std::string>{"y"}));
}

TEST(SaveDatabase, RefusesStreamsThatAreNotASaveDatabase)
{
    // Writes the graph, reads it back and returns the refusal message. An accepted stream gives an
    // empty text, which fails the substring checks, and an exception of another type is not caught
    // and fails the test.
    auto errorOf = [](const NrbfGraph& graph) -> std::string {
        try {
            SaveDatabase::FromBinary(NrbfWriter::Write(graph));
        } catch (const NrbfError& e) {
            return e.what();
        }
        return "";
    };
    using ::testing::HasSubstr;

    NrbfGraph cellRoot;
    // The cell class is one the format knows, so it is the check of the root that has to refuse
    // it.
    cellRoot.SetRoot(cellRoot.Add(NrbfClass{SaveDatabase::CELL_CLASS, SaveDatabase::LIBRARY_NAME, {}}));
    EXPECT_THAT(errorOf(cellRoot), HasSubstr("root object is not a Fernhollow.Save.SaveDatabase"));

    NrbfGraph foreign;
    // This class is outside the permitted list, so it is refused as a type, with a different
    // message from the wrong root above.
    foreign.SetRoot(foreign.Add(NrbfClass{"System.Diagnostics.Process", {}, {}}));
    EXPECT_THAT(errorOf(foreign), HasSubstr("not allowed"));

    NrbfGraph noHash;
    // The cell is added first because the array needs its reference, and the root in turn needs
    // the array's. The cell has no members, and the hash is the one reported.
    const NrbfRef cell = noHash.Add(NrbfClass{SaveDatabase::CELL_CLASS, SaveDatabase::LIBRARY_NAME, {}});
    const NrbfRef cells =
        noHash.Add(NrbfArray{NrbfTypeInfo::Class(SaveDatabase::CELL_CLASS, SaveDatabase::LIBRARY_NAME), {cell}});
    noHash.SetRoot(noHash.Add(NrbfClass{
        SaveDatabase::DATABASE_CLASS,
        SaveDatabase::LIBRARY_NAME,
        {{"versionId", NrbfTypeInfo::String(), NrbfNull{}},
         {"saveCells", NrbfTypeInfo::Class(SaveDatabase::CELL_ARRAY_CLASS, SaveDatabase::LIBRARY_NAME), cells}}}));
    EXPECT_THAT(errorOf(noHash), HasSubstr("has no member hash"));
}

TEST(SaveDatabase, EveryTruncationOrByteFlipOfARealFileIsHandled)
{
    std::ifstream in(std::string(FERNHOLLOW_FIXTURES_DIR) + "/save/dotnet_store.bin", std::ios::binary);
    const std::vector<std::uint8_t> dotnet{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened gives an empty vector; stopping here names the cause before the
    // loops run.
    ASSERT_FALSE(dotnet.empty());
    SaveDatabase ours;
    ours.Init();
    ours.GetSave<CurrencySave>("gold").Deposit(1);
    ours.GetSave<StageSave>("Stage");
    ours.Flush();

    for (const std::vector<std::uint8_t>& file : {dotnet, ours.ToBinary()}) {
        // The undamaged file has to read first, otherwise the refusals below would prove nothing.
        ASSERT_NO_THROW(SaveDatabase::FromBinary(file));
        // Covers the lengths from 0 to one byte short of the whole file. Even the longest prefix
        // is incomplete, because the format closes with an end record.
        for (std::size_t length = 0; length < file.size(); ++length)
            EXPECT_THROW(SaveDatabase::FromBinary(std::span(file.data(), length)), NrbfError) << length;
        // A flipped byte either still reads (it hit text or a number) or is refused; never worse.
        std::size_t refused = 0;
        for (std::size_t i = 0; i < file.size(); ++i) {
            // Each round starts from a fresh copy, so exactly one byte differs from the good file.
            std::vector<std::uint8_t> damaged = file;
            // The mask is not zero, so the byte always changes: 0x00 becomes 0xA5 and 0xFF becomes
            // 0x5A.
            damaged[i] ^= 0xA5;
            try {
                SaveDatabase::FromBinary(damaged);
            } catch (const NrbfError&) {
                // Only NrbfError counts as a refusal. Another exception, such as one from a bad
                // length or index, leaves the loop and fails the test.
                ++refused;
            }
        }
        // Guards against a reader that accepts everything, which would pass the loop above without
        // a single refusal.
        EXPECT_GT(refused, 0u);
    }
}
