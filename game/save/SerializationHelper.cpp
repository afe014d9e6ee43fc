/*
 * Chooses the folder that save files live in and does the work behind reading and writing them:
 * atomic writes, lock tests, deletion, moving a bad file aside and encrypting text. File access
 * here goes through Folder, so an override set with SetPersistentDataPath redirects all of it
 * together. The override and its opened folder are shared state without a mutex, so change them
 * only while no other call is running. Encrypt and Decrypt mirror each other: UTF-8 to UTF-16
 * bytes, AES-256-CBC, Base64, and back.
 */
#include "game/save/SerializationHelper.h"

#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/platform/Platform.h"
#include "engine/serialization/Utf16.h"
#include "game/save/SaveFileLock.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace Fernhollow::Save {

namespace {
std::optional<std::filesystem::path> folderOverride;
// The opened form of folderOverride, made by Folder on first use and kept for later calls.
std::shared_ptr<Engine::Platform::FolderFiles> overrideFiles;

struct KeyAndVector {
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
};

// Stretches the key text into 48 bytes and cuts them: the first 32 are the AES key, the last 16
// the initialisation vector. Both follow from key text, salt and iteration count alone, so Decrypt
// arrives at the same pair with nothing stored beside the text. Changing the salt or the count
// makes existing texts unreadable.
KeyAndVector Derive(std::string_view encryptionKey)
{
    using Engine::Crypto::Aes256Cbc;
    const auto secret = std::span(reinterpret_cast<const std::uint8_t*>(encryptionKey.data()), encryptionKey.size());
    const std::vector<std::uint8_t> derived = Engine::Crypto::Pbkdf2::HmacSha1(
        secret, SerializationHelper::ENCRYPTION_SALT, SerializationHelper::ENCRYPTION_ITERATIONS,
        Aes256Cbc::KEY_SIZE + Aes256Cbc::IV_SIZE);
    return {{derived.begin(), derived.begin() + Aes256Cbc::KEY_SIZE},
            {derived.begin() + Aes256Cbc::KEY_SIZE, derived.end()}};
}
} // namespace

// The slash is added here because PathOf appends the bare name: folder "saves" and file
// "game_save" give "saves/game_save".
std::string SerializationHelper::PersistentDataPath()
{
    if (folderOverride)
        return folderOverride->string() + "/";
    return Engine::Platform::Platform::DataFolderPrefix();
}

void SerializationHelper::SetPersistentDataPath(const std::filesystem::path& folder)
{
    if (folder.empty())
        folderOverride.reset();
    else
        folderOverride = folder;
    // Without this, Folder would go on serving the earlier folder for as long as it still stood at
    // its path.
    overrideFiles.reset();
}

// Reopens the override when the opened folder is no longer the one at its path, for example after
// the directory was deleted and made anew. Callers holding the earlier pointer keep that object
// alive.
std::shared_ptr<Engine::Platform::FolderFiles> SerializationHelper::Folder()
{
    if (!folderOverride)
        return Engine::Platform::Platform::DataFolderFiles();
    if (!overrideFiles || !overrideFiles->StillAtItsPath())
        overrideFiles = Engine::Platform::FolderFiles::Open(*folderOverride, true);
    return overrideFiles;
}

// The folder is fetched once, so lock and write meet in the same directory, and the lock lives
// until the write has returned. Acquire waits, so a caller must not already hold this file's lock.
void SerializationHelper::WriteBinary(const std::string& fileName, std::span<const std::uint8_t> bytes)
{
    const auto folder = Folder();
    SaveFileLock lock = SaveFileLock::Acquire(*folder, fileName);
    folder->WriteAtomic(fileName, bytes);
}

void SerializationHelper::WriteText(const std::string& fileName, std::string_view text)
{
    Folder()->WriteAtomic(fileName, text);
}

bool SerializationHelper::IsFileLocked(const std::string& fileName)
{
    return SaveFileLock::IsLocked(*Folder(), fileName);
}

// A failure is logged and not thrown, so SaveManager::DeleteSaveFile still goes on to clear the
// preferences.
void SerializationHelper::DeletePersistent(const std::string& fileName)
{
    try {
        Folder()->Remove(fileName);
    } catch (const std::exception& e) {
        Engine::Core::Log::Error(std::string("Save file could not be deleted: ") + e.what());
    }
}

std::filesystem::path SerializationHelper::KeepAside(const std::string& fileName)
{
    const auto folder = Folder();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    // Renames the name itself: a link is kept as the link, its target is not touched.
    const std::string base = fileName + ".corrupt-" + stamp;
    // A taken name is never overwritten: the plain stamp is tried first, then "-1", "-2" and so on
    // for files kept within the same second. Any other error, or a clash still present at "-100",
    // goes to the caller.
    for (int n = 0;; ++n) {
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        try {
            folder->RenameNoReplace(fileName, target);
            return folder->PathOf(target);
        } catch (const std::system_error& e) {
            if (e.code() != std::errc::file_exists || n >= 100)
                throw;
        }
    }
}

std::string SerializationHelper::Encrypt(std::string_view clearText, std::string_view encryptionKey)
{
    const std::u16string units = Engine::Serialization::Utf16::FromUtf8(clearText);
    std::vector<std::uint8_t> plain;
    plain.reserve(units.size() * 2);
    // Low byte first: U+20AC becomes 0xAC 0x20. Decrypt joins the pairs in the same order.
    for (const char16_t u : units) {
        plain.push_back(static_cast<std::uint8_t>(u & 0xFF));
        plain.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    const KeyAndVector derived = Derive(encryptionKey);
    return Engine::Crypto::Base64::Encode(Engine::Crypto::Aes256Cbc::Encrypt(plain, derived.key, derived.iv));
}

std::string SerializationHelper::Decrypt(std::string_view cipherText, std::string_view encryptionKey)
{
    // Text that went through a URL or form may have had its '+' turned into spaces.
    std::string text(cipherText);
    // A space is not a Base64 character, so the swap cannot alter intact text.
    for (char& c : text)
        if (c == ' ')
            c = '+';
    const auto cipher = Engine::Crypto::Base64::Decode(text);
    if (!cipher)
        throw std::runtime_error("encrypted text is not Base64");
    const KeyAndVector derived = Derive(encryptionKey);
    const std::vector<std::uint8_t> plain = Engine::Crypto::Aes256Cbc::Decrypt(*cipher, derived.key, derived.iv);
    // Also keeps plain[i + 1] below within bounds.
    if (plain.size() % 2 != 0)
        throw std::runtime_error("decrypted text is not UTF-16");
    std::u16string units;
    units.reserve(plain.size() / 2);
    for (std::size_t i = 0; i < plain.size(); i += 2)
        units.push_back(static_cast<char16_t>(plain[i] | (plain[i + 1] << 8)));
    return Engine::Serialization::Utf16::ToUtf8(units);
}

} // namespace Fernhollow::Save
