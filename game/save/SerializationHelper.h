#pragma once

#include "engine/core/Log.h"
#include "engine/platform/FolderFiles.h"
#include "engine/serialization/JsonCodec.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Save {

// File reading and writing for the save store, in the persistent data folder.
// T of the binary form provides ToBinary() and static FromBinary(bytes); T of the JSON form
// provides ToJson() and static FromJson(json) → optional<T>.
class SerializationHelper {
public:
    // The salt of the text encryption; a constant of the build (files encrypted with another
    // salt cannot be read).
    static constexpr std::array<std::uint8_t, 13> ENCRYPTION_SALT{0x5e, 0x21, 0xa7, 0x3c, 0x90, 0x0d, 0x6b,
                                                                  0xf2, 0x48, 0xc1, 0x17, 0x8e, 0xd4};
    static constexpr int ENCRYPTION_ITERATIONS = 1000;
    // A file larger than this is not read (it cannot be a save the game wrote).
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

    enum class ReadStatus {
        Loaded,
        Missing,
        Empty,
        Unreadable,
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string message;
    };

    // The data folder followed by "/"; file names are appended to it directly.
    static std::string PersistentDataPath();
    // Replaces the data folder (tests); an empty path goes back to the platform's.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static std::filesystem::path PathOf(const std::string& fileName) { return PersistentDataPath() + fileName; }
    // The data folder, opened; every file of the store is read and written through it.
    static std::shared_ptr<Engine::Platform::FolderFiles> Folder();

    // Writes the file in full or not at all (a temporary file renamed over it), holding the
    // file's lock meanwhile. Never writes through a link. Throws on failure.
    template <class T>
    static void SerializePersistent(const T& object, const std::string& fileName, bool isJson,
                                    const std::string& secureKey);
    // A missing, empty or unreadable file yields a new default T. A link, directory or special
    // file under the name counts as unreadable and is never followed or opened blocking.
    template <class T>
    static T DeserializePersistent(const std::string& fileName, bool isJson, const std::string& secureKey,
                                   bool useLogs);
    // The same read, telling the caller what happened instead of logging it.
    template <class T>
    static ReadResult ReadPersistent(const std::string& fileName, bool isJson, const std::string& secureKey, T& out);

    static bool IsFileLocked(const std::string& fileName);
    static void DeletePersistent(const std::string& fileName);
    // Moves a file that could not be read out of the way, to "<name>.corrupt-<UTC time>", and
    // returns where it went.
    static std::filesystem::path KeepAside(const std::string& fileName);

    static std::string Encrypt(std::string_view clearText, std::string_view encryptionKey);
    // Throws when the text is not Base64, the key is wrong or the data is damaged.
    static std::string Decrypt(std::string_view cipherText, std::string_view encryptionKey);

    // The writes behind SerializePersistent.
    static void WriteBinary(const std::string& fileName, std::span<const std::uint8_t> bytes);
    static void WriteText(const std::string& fileName, std::string_view text);
};

template <class T>
void SerializationHelper::SerializePersistent(const T& object, const std::string& fileName, bool isJson,
                                              const std::string& secureKey)
{
    if (!isJson) {
        WriteBinary(fileName, object.ToBinary());
        return;
    }
    std::string text = Engine::Serialization::JsonCodec::Dump(object.ToJson());
    if (!secureKey.empty())
        text = Encrypt(text, secureKey);
    WriteText(fileName, text);
}

template <class T>
SerializationHelper::ReadResult SerializationHelper::ReadPersistent(const std::string& fileName, bool isJson,
                                                                    const std::string& secureKey, T& out)
{
    const std::filesystem::path path = PathOf(fileName);
    std::vector<std::uint8_t> bytes;
    try {
        const auto folder = Folder();
        const Engine::Platform::FolderFiles::Kind kind = folder->KindOf(fileName);
        if (kind == Engine::Platform::FolderFiles::Kind::Missing) {
            if (isJson)
                return {ReadStatus::Missing, "File at path : \"" + path.string() + "\" does not exist."};
            return {ReadStatus::Missing, "File '" + path.string() + "' does not exist."};
        }
        if (kind != Engine::Platform::FolderFiles::Kind::Regular)
            return {ReadStatus::Unreadable,
                    "'" + path.string() + "' is " + Engine::Platform::FolderFiles::KindName(kind) +
                        ", not a save file"};
        bytes = folder->ReadAll(fileName, MAX_FILE_BYTES);
    } catch (const std::exception& e) {
        return {ReadStatus::Unreadable, e.what()};
    }
    try {
        if (bytes.empty())
            return {ReadStatus::Empty, "File '" + path.string() + "' is empty."};
        if (!isJson) {
            out = T::FromBinary(bytes);
            return {ReadStatus::Loaded, {}};
        }
        std::string text(bytes.begin(), bytes.end());
        if (!secureKey.empty())
            text = Decrypt(text, secureKey);
        std::string error;
        const auto document = Engine::Serialization::JsonCodec::Parse(text, &error);
        if (!document)
            return {ReadStatus::Unreadable, error};
        std::optional<T> decoded = T::FromJson(*document);
        if (!decoded)
            return {ReadStatus::Unreadable, "File '" + path.string() + "' does not hold the expected object."};
        out = std::move(*decoded);
        return {ReadStatus::Loaded, {}};
    } catch (const std::exception& e) {
        return {ReadStatus::Unreadable, e.what()};
    }
}

template <class T>
T SerializationHelper::DeserializePersistent(const std::string& fileName, bool isJson, const std::string& secureKey,
                                             bool useLogs)
{
    T result{};
    const ReadResult read = ReadPersistent(fileName, isJson, secureKey, result);
    switch (read.status) {
    case ReadStatus::Loaded:
        return result;
    case ReadStatus::Missing:
        if (useLogs) {
            if (isJson)
                Engine::Core::Log::Error(read.message);
            else
                Engine::Core::Log::Warning(read.message);
        }
        break;
    case ReadStatus::Empty:
    case ReadStatus::Unreadable:
        Engine::Core::Log::Error(read.message);
        break;
    }
    return T{};
}

} // namespace Fernhollow::Save
