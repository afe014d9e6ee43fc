/*
 * Checks the file layer beneath the save manager: paths, the binary and JSON forms, encryption,
 * locking, replacement and keeping files aside. Most tests build a small database holding one gold
 * amount, send it through SerializationHelper into a scratch folder, and read it back or inspect
 * the raw bytes. Encryption is also compared with the openssl command line tool, so that a mistake
 * made the same way in both directions cannot pass. The data folder is static state and is set
 * again before each test.
 */
#include "SaveTestFolder.h"
#include "engine/crypto/OpensslCli.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SaveFileLock.h"
#include "game/save/SerializationHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Engine::Core::LogCapture;
using Engine::Core::LogLevel;
using Fernhollow::CurrencySave;
using Fernhollow::Save::SaveDatabase;
using Fernhollow::Save::SaveFileLock;
using Fernhollow::Save::SerializationHelper;

namespace {
class SerializationHelperTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Platform::Platform::SetDataFolder(folder.path); }

    // Flush comes after the deposit and before the database is handed out, so the amount is part
    // of what gets serialized.
    static SaveDatabase WithGold(int amount)
    {
        SaveDatabase database;
        database.Init();
        database.GetSave<CurrencySave>("gold").Deposit(amount);
        database.Flush();
        return database;
    }

    // Takes a copy because Init and GetSave change the database; this also lets a temporary be
    // passed straight in.
    static int GoldOf(SaveDatabase database)
    {
        database.Init();
        return database.GetSave<CurrencySave>("gold").Amount();
    }

    SaveTestFolder folder;
};
} // namespace

TEST_F(SerializationHelperTest, FileNamesAreAppendedToTheDataFolder)
{
    EXPECT_EQ(SerializationHelper::PersistentDataPath(), folder.path.string() + "/");
    SerializationHelper::SetPersistentDataPath(folder.path / "elsewhere");
    EXPECT_EQ(SerializationHelper::PersistentDataPath(), (folder.path / "elsewhere").string() + "/");
    // An empty path drops the override and returns to the platform's data folder. The override is
    // static and SetUp does not clear it, so leaving it set would redirect the tests that follow.
    SerializationHelper::SetPersistentDataPath({});
    EXPECT_EQ(SerializationHelper::PathOf("game_save"), folder.File("game_save"));
}

TEST_F(SerializationHelperTest, BinaryFormRoundTripsThroughTheFile)
{
    SerializationHelper::SerializePersistent(WithGold(41), "game_save", false, "");
    // The exact list also shows that no temporary file stays behind after the write.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"game_save"});
    EXPECT_EQ(GoldOf(SerializationHelper::DeserializePersistent<SaveDatabase>("game_save", false, "", false)), 41);
}

TEST_F(SerializationHelperTest, MissingOrUnreadableFilesGiveANewDatabase)
{
    {
        LogCapture log;
        // The last argument asks for a message when the file is missing. The binary form then
        // warns, the JSON form logs an error, and with false nothing is logged at all.
        const auto database = SerializationHelper::DeserializePersistent<SaveDatabase>("game_save", false, "", true);
        EXPECT_TRUE(database.saveCells.empty());
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "File '" + folder.File("game_save").string() + "' does not exist."));
    }
    {
        LogCapture log;
        SerializationHelper::DeserializePersistent<SaveDatabase>("game_save", false, "", false);
        EXPECT_TRUE(log.Entries().empty());
    }
    {
        LogCapture log;
        SerializationHelper::DeserializePersistent<SaveDatabase>("game.json", true, "", true);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "File at path : \"" + folder.File("game.json").string() + "\" does not exist."));
    }
    folder.Write("game_save", {0x00, 0x01, 0x02});
    {
        LogCapture log;
        // The file exists but is cut short, so the error is logged even though the message for a
        // missing file is switched off.
        const auto database = SerializationHelper::DeserializePersistent<SaveDatabase>("game_save", false, "", false);
        EXPECT_TRUE(database.saveCells.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "truncated"));
    }
    SaveDatabase out;
    // ReadPersistent tells apart the cases that DeserializePersistent folds into a new database.
    // Zero bytes count as Empty and not as Unreadable, even though both hold no usable save.
    EXPECT_EQ(SerializationHelper::ReadPersistent("game_save", false, "", out).status,
              SerializationHelper::ReadStatus::Unreadable);
    folder.Write("game_save", {});
    EXPECT_EQ(SerializationHelper::ReadPersistent("game_save", false, "", out).status,
              SerializationHelper::ReadStatus::Empty);
}

TEST_F(SerializationHelperTest, JsonFormWithAKeyIsEncrypted)
{
    // An empty key means no encryption, so the file starts with readable JSON.
    SerializationHelper::SerializePersistent(WithGold(8), "save.json", true, "");
    const auto plain = folder.Read("save.json");
    EXPECT_THAT(std::string(plain.begin(), plain.end()), ::testing::StartsWith("{\"versionId\":\"\",\"saveCells\":"));

    SerializationHelper::SerializePersistent(WithGold(9), "secret.json", true, "key one");
    const auto cipher = folder.Read("secret.json");
    const std::string text(cipher.begin(), cipher.end());
    // The field name is present in any clear form of the database, so its absence shows that the
    // text was really transformed.
    EXPECT_EQ(text.find("saveCells"), std::string::npos);
    EXPECT_EQ(GoldOf(SerializationHelper::DeserializePersistent<SaveDatabase>("secret.json", true, "key one", true)),
              9);

    // Capturing starts after the successful read, so the single entry counted below belongs to the
    // wrong key alone. That failure gives a new database, hence 0 gold, and does not throw.
    LogCapture log;
    EXPECT_EQ(GoldOf(SerializationHelper::DeserializePersistent<SaveDatabase>("secret.json", true, "key two", true)),
              0);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
}

TEST_F(SerializationHelperTest, EncryptMatchesTheOpensslCommandLine)
{
    // A missing tool fails the test instead of skipping it, so the comparison cannot silently drop
    // out of a run.
    ASSERT_TRUE(OpensslCli::Available()) << "the openssl command line tool is required (Debian package openssl)";
    const std::string clear = "{\"amount\":5} \xE9\x87\x91"; // includes a non-ASCII character
    const std::string key = "fernhollow key";

    const std::vector<std::uint8_t> salt(SerializationHelper::ENCRYPTION_SALT.begin(),
                                         SerializationHelper::ENCRYPTION_SALT.end());
    // One PBKDF2 run yields 48 bytes: the first 32 are the AES-256 key and the last 16 the CBC
    // initialisation vector. Key and salt are passed as hex so that the shell cannot alter any
    // byte.
    const auto derived = OpensslCli::Run(
        "openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:" + OpensslCli::Hex(OpensslCli::Bytes(key)) +
        " -kdfopt hexsalt:" + OpensslCli::Hex(salt) + " -kdfopt iter:1000 PBKDF2");
    ASSERT_TRUE(derived);
    const auto material = OpensslCli::FromColonHex(*derived);
    ASSERT_EQ(material.size(), 48u);
    // The clear text goes in as UTF-16 little-endian.
    const std::vector<std::uint8_t> utf16{'{', 0, '"', 0, 'a', 0, 'm', 0, 'o', 0, 'u', 0, 'n',  0,
                                          't', 0, '"', 0, ':', 0, '5', 0, '}', 0, ' ', 0, 0xD1, 0x91}; // U+91D1
    OpensslCli::TempFile input(utf16);
    // With key and vector given outright, -nosalt keeps openssl from adding a salt header, and -A
    // puts the base64 on one line, the form Encrypt returns.
    const auto reference = OpensslCli::Run(
        "openssl enc -aes-256-cbc -nosalt -K " + OpensslCli::Hex({material.begin(), material.begin() + 32}) + " -iv " +
        OpensslCli::Hex({material.begin() + 32, material.end()}) + " -in " + input.Path() + " | openssl base64 -A");
    ASSERT_TRUE(reference);

    // Both directions are held against the outside reference; a plain round trip would also pass
    // with a wrong but matching pair.
    EXPECT_EQ(SerializationHelper::Encrypt(clear, key), *reference);
    EXPECT_EQ(SerializationHelper::Decrypt(*reference, key), clear);
}

TEST_F(SerializationHelperTest, DecryptAcceptsSpacesForPlusSigns)
{
    // Find a text whose cipher text has a '+', then mangle it as a form post would.
    for (int i = 0; i < 50; ++i) {
        // Each candidate is short: "text 0" is 12 bytes in UTF-16, padded to one 16-byte block and
        // so 24 base64 characters. Many such texts have no '+', hence the search.
        const std::string clear = "text " + std::to_string(i);
        std::string cipher = SerializationHelper::Encrypt(clear, "k");
        if (cipher.find('+') == std::string::npos)
            continue;
        std::replace(cipher.begin(), cipher.end(), '+', ' ');
        EXPECT_EQ(SerializationHelper::Decrypt(cipher, "k"), clear);
        // One match is enough; the failure below is reached only when none of the 50 texts gave a
        // '+'.
        return;
    }
    FAIL() << "no cipher text with a '+' among the candidates";
}

TEST_F(SerializationHelperTest, DecryptRefusesDamagedText)
{
    // The space would be read as a plus sign, but '!' is outside the base64 alphabet.
    EXPECT_ANY_THROW(SerializationHelper::Decrypt("not base64!", "k"));
    // Four base64 characters without padding carry three bytes, less than one 16-byte cipher
    // block.
    EXPECT_ANY_THROW(SerializationHelper::Decrypt("QUJD", "k")); // not whole blocks
}

TEST_F(SerializationHelperTest, TheLockTestSeesAWriterHoldingTheFile)
{
    EXPECT_FALSE(SerializationHelper::IsFileLocked("game_save")); // absent
    SerializationHelper::SerializePersistent(WithGold(1), "game_save", false, "");
    EXPECT_FALSE(SerializationHelper::IsFileLocked("game_save"));
    {
        // The lock is seen even though holder and tester are the same process. It lasts until the
        // end of this block, after which the file counts as free again.
        SaveFileLock lock = SaveFileLock::Acquire(*SerializationHelper::Folder(), "game_save");
        EXPECT_TRUE(SerializationHelper::IsFileLocked("game_save"));
        // TryAcquire gives up at once with an empty result, so it can be called here without
        // hanging on the lock held above.
        EXPECT_FALSE(SaveFileLock::TryAcquire(*SerializationHelper::Folder(), "game_save"));
    }
    EXPECT_FALSE(SerializationHelper::IsFileLocked("game_save"));
}

TEST_F(SerializationHelperTest, AWriteReplacesTheFileInsteadOfRewritingIt)
{
    SerializationHelper::SerializePersistent(WithGold(1), "game_save", false, "");
    const auto first = folder.Read("game_save");
    // A reader that opened the old file keeps reading it whole while a new one is written.
    std::ifstream oldReader(folder.File("game_save"), std::ios::binary);
    // The old stream is open but has read nothing yet, so its bytes come from disk after this
    // write. Truncating and rewriting the file in place would hand it the new content.
    SerializationHelper::SerializePersistent(WithGold(123456), "game_save", false, "");
    const std::vector<std::uint8_t> seen{std::istreambuf_iterator<char>(oldReader), {}};
    EXPECT_EQ(seen, first);
    EXPECT_EQ(GoldOf(SerializationHelper::DeserializePersistent<SaveDatabase>("game_save", false, "", false)), 123456);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"game_save"});
}

TEST_F(SerializationHelperTest, KeepAsideMovesTheFileToATimestampedName)
{
    folder.Write("game_save", {1, 2, 3});
    const auto first = SerializationHelper::KeepAside("game_save");
    folder.Write("game_save", {4, 5});
    const auto second = SerializationHelper::KeepAside("game_save");
    // Both calls follow closely on each other, so the names must differ even if the clock has
    // hardly moved; with equal names the second move would overwrite the first copy.
    EXPECT_NE(first, second);
    EXPECT_THAT(first.filename().string(), ::testing::StartsWith("game_save.corrupt-"));
    // The file is moved, not copied, which leaves the name free for a new save.
    EXPECT_FALSE(std::filesystem::exists(folder.File("game_save")));
    EXPECT_EQ(folder.Read(first.filename().string()), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.Read(second.filename().string()), (std::vector<std::uint8_t>{4, 5}));
}

TEST_F(SerializationHelperTest, DeletePersistentRemovesTheFile)
{
    SerializationHelper::SerializePersistent(WithGold(1), "game_save", false, "");
    // The first call removes a real file, the second meets a missing one and must neither throw
    // nor create anything.
    SerializationHelper::DeletePersistent("game_save");
    SerializationHelper::DeletePersistent("game_save"); // absent: nothing happens
    EXPECT_TRUE(folder.Names().empty());
}
