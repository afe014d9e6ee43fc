#pragma once

#include "engine/platform/FolderFiles.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SaveFileLock.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Fernhollow::Save {

// Writes save files on background threads, one fresh thread per write. Each thread owns its
// snapshot and the file's lock, which it lets go once the new file is in place; it touches
// nothing the main thread uses. Outcomes are logged on the main thread by Collect(): success only
// once the new file has replaced the old one.
class BackgroundSaveWriter {
public:
    BackgroundSaveWriter() = default;
    BackgroundSaveWriter(const BackgroundSaveWriter&) = delete;
    BackgroundSaveWriter& operator=(const BackgroundSaveWriter&) = delete;
    // Waits for the writes still running: a write cut off at exit would only waste it.
    ~BackgroundSaveWriter();

    void Start(SaveFileLock lock, SaveDatabase snapshot, std::shared_ptr<const Engine::Platform::FolderFiles> folder,
               std::string fileName);
    // Joins the finished threads and logs how each write ended.
    void Collect();
    // Waits for every write, then collects.
    void WaitAll();
    std::size_t Pending() const { return jobs.size(); }

private:
    struct Outcome {
        std::atomic<bool> done{false};
        std::string error; // written by the thread before done is set
    };
    struct Job {
        std::thread thread;
        std::shared_ptr<Outcome> outcome;
    };

    static void Report(const Outcome& outcome);

    std::vector<Job> jobs;
};

} // namespace Fernhollow::Save
