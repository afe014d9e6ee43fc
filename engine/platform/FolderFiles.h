#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Platform {

// Files of one folder, reached through the folder's own descriptor. Every operation works on a
// plain name inside the folder and never follows a symbolic link there: a link planted in the
// folder cannot make the game read, create or truncate a file elsewhere. Writes go to a fresh
// temporary file created exclusively under an unpredictable name, then renamed over the target.
// Failures throw std::system_error carrying the real errno (ENOSPC, EACCES, ELOOP, ...).
class FolderFiles {
public:
    enum class Kind { Missing, Regular, SymbolicLink, Directory, Other };

    // Opens the folder, creating it (and its parents) first when asked.
    static std::shared_ptr<FolderFiles> Open(const std::filesystem::path& folder, bool create);

    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;
    ~FolderFiles();

    const std::filesystem::path& Path() const { return path; }
    int Descriptor() const { return fd; }
    std::filesystem::path PathOf(std::string_view name) const { return path / std::string(name); }

    // What the name is, without following a link.
    Kind KindOf(std::string_view name) const;
    static const char* KindName(Kind kind);

    // Reads a regular file in full. Opens without blocking (a FIFO or device under the name is
    // refused, not waited on) and refuses a link, a non-regular file or one larger than maxBytes
    // (std::length_error).
    std::vector<std::uint8_t> ReadAll(std::string_view name, std::size_t maxBytes) const;
    // Replaces the named file in full or not at all; the folder is flushed so the rename is kept.
    // Without `flush` nothing waits for the disk: a power cut may then leave the file torn.
    void WriteAtomic(std::string_view name, std::span<const std::uint8_t> bytes, bool flush = true) const;
    // The same with the file's bytes given in parts, one after the other.
    void WriteAtomic(std::string_view name, std::span<const std::span<const std::uint8_t>> parts, bool flush) const;
    void WriteAtomic(std::string_view name, std::string_view text) const;
    // Removes the name (a link itself, never its target). False when it was not there.
    bool Remove(std::string_view name) const;
    // Renames within the folder; never replaces an existing name.
    void RenameNoReplace(std::string_view from, std::string_view to) const;
    std::vector<std::string> Names() const;
    // Opens a regular file of the folder for reading (and locking), creating it empty when missing.
    // The returned descriptor is the caller's to close.
    int OpenRegular(std::string_view name, bool create) const;

    // Creates, writes, flushes and removes a temporary file under a fresh name: touches no name
    // that exists. Throws with the cause when the folder cannot take a file.
    void ProbeWritable() const;
    // Takes the folder's instance lock without waiting: false when another process holds it.
    // Held until this object is destroyed.
    bool TryLockInstance();
    bool HoldsInstanceLock() const { return instanceLock >= 0; }
    // False once the folder's path names another folder (or nothing) than the one held open.
    bool StillAtItsPath() const;
    // Removes the temporary files that an interrupted write left behind for the named file.
    // Returns how many were removed.
    // With a minimum age, only those not written to for that long (another process may be writing
    // a younger one).
    int RemoveStaleTemporaries(std::string_view name, std::chrono::seconds minimumAge = {}) const;

    // The prefix of the temporary files written for a name.
    static std::string TemporaryPrefix(std::string_view name) { return std::string(name) + ".tmp-"; }

private:
    FolderFiles(std::filesystem::path path, int fd) : path(std::move(path)), fd(fd) {}
    // Creates a temporary file for the name exclusively; returns its descriptor and sets tempName.
    int CreateTemporary(std::string_view name, std::string& tempName) const;

    std::filesystem::path path;
    int fd = -1;
    int instanceLock = -1;
};

} // namespace Engine::Platform
