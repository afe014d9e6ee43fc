#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/serialization/AtomicFile.h"
#include "engine/serialization/BoundedFile.h"
#include "engine/serialization/JsonCodec.h"

#include <memory>
#include <optional>
#include <system_error>

namespace Engine::Prefs
{

using Engine::Core::Log;
using Engine::Serialization::JsonCodec;

namespace
{
std::optional<std::filesystem::path> sharedFolder;
std::unique_ptr<Preferences> shared;
} // namespace

Preferences::Preferences(std::filesystem::path folder)
    : filePath(std::move(folder) / FILE_NAME)
{
}

Preferences& Preferences::Shared()
{
    // Follows the platform's data folder when it is changed (tests point it at scratch folders).
    const std::filesystem::path folder = sharedFolder ? *sharedFolder : Platform::Platform::DataFolder();
    if (!shared || shared->filePath.parent_path() != folder)
        shared = std::make_unique<Preferences>(folder);
    return *shared;
}

void Preferences::SetSharedFolder(std::filesystem::path folder)
{
    if (folder.empty())
        sharedFolder.reset();
    else
        sharedFolder = std::move(folder);
    shared.reset();
}

void Preferences::EnsureLoaded()
{
    if (loaded)
        return;
    loaded = true;
    Load();
}

void Preferences::Load()
{
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec))
        return;
    std::vector<std::uint8_t> bytes;
    try
    {
        bytes = Serialization::BoundedFile::ReadAll(filePath, MAX_FILE_BYTES);
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Preferences file is ignored: ") + e.what());
        return;
    }
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto document = JsonCodec::Parse(text, &error);
    if (!document || !document->is_object())
    {
        Log::Error("Preferences file '" + filePath.string() +
                   "' is ignored: " + (document ? std::string("it is not a JSON object") : error));
        return;
    }
    std::size_t skipped = 0;
    for (const auto& [key, value] : document->items())
    {
        if (value.is_string())
            values.insert_or_assign(key, value.get<std::string>());
        else if (const auto number = JsonCodec::ToInt32(value))
            values.insert_or_assign(key, *number);
        else
            ++skipped;
    }
    if (skipped > 0)
        Log::Warning("Preferences file '" + filePath.string() + "': " + std::to_string(skipped) +
                     " entries that are neither text nor a 32-bit integer are ignored");
}

void Preferences::SetString(std::string_view key, std::string value)
{
    EnsureLoaded();
    values.insert_or_assign(std::string(key), std::move(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback)
{
    EnsureLoaded();
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(fallback);
    return std::get<std::string>(it->second);
}

void Preferences::SetInt(std::string_view key, std::int32_t value)
{
    EnsureLoaded();
    values.insert_or_assign(std::string(key), value);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback)
{
    EnsureLoaded();
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::int32_t>(it->second))
        return fallback;
    return std::get<std::int32_t>(it->second);
}

bool Preferences::HasKey(std::string_view key)
{
    EnsureLoaded();
    return values.find(key) != values.end();
}

void Preferences::DeleteKey(std::string_view key)
{
    EnsureLoaded();
    if (auto it = values.find(key); it != values.end())
        values.erase(it);
}

void Preferences::DeleteAll()
{
    loaded = true;
    values.clear();
    std::error_code ec;
    std::filesystem::remove(filePath, ec);
    if (ec)
        Log::Error("Cannot delete the preferences file '" + filePath.string() + "': " + ec.message());
}

bool Preferences::Save()
{
    EnsureLoaded();
    JsonCodec::Json document = JsonCodec::Json::object();
    for (const auto& [key, value] : values)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            document[key] = *text;
        else
            document[key] = std::get<std::int32_t>(value);
    }
    try
    {
        std::filesystem::create_directories(filePath.parent_path());
        Serialization::AtomicFile::Write(filePath, JsonCodec::Dump(document));
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("Preferences could not be saved: ") + e.what());
        return false;
    }
    return true;
}

} // namespace Engine::Prefs
