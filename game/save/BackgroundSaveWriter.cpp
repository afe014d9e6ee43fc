/*
 * Writes each save snapshot on a thread of its own and logs the result later, on the thread that
 * calls Collect or WaitAll. The thread owns the snapshot and the lock, and shares an Outcome with
 * its job: the error is filled in first and done is set last.
 */
#include "game/save/BackgroundSaveWriter.h"

#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace Fernhollow::Save {

BackgroundSaveWriter::~BackgroundSaveWriter()
{
    // Destroying a std::thread that is still joinable ends the program, so pending writes are
    // waited for here.
    for (Job& job : jobs)
        if (job.thread.joinable())
            job.thread.join();
}

void BackgroundSaveWriter::Start(SaveFileLock lock, SaveDatabase snapshot,
                                 std::shared_ptr<const Engine::Platform::FolderFiles> folder, std::string fileName)
{
    auto outcome = std::make_shared<Outcome>();
    std::thread thread([outcome, lock = std::move(lock), snapshot = std::move(snapshot), folder = std::move(folder),
                        fileName = std::move(fileName)]() mutable {
        try {
            folder->WriteAtomic(fileName, snapshot.ToBinary());
        } catch (const std::exception& e) {
            outcome->error = e.what();
        }
        // The lock is released before done is set, so a job that Collect removes no longer holds
        // it.
        lock.Release();
        outcome->done.store(true, std::memory_order_release);
    });
    jobs.push_back({std::move(thread), std::move(outcome)});
}

void BackgroundSaveWriter::Report(const Outcome& outcome)
{
    if (outcome.error.empty())
        Engine::Core::Log::Info("Save file is updated");
    else
        Engine::Core::Log::Error("Save file could not be written: " + outcome.error);
}

void BackgroundSaveWriter::Collect()
{
    std::erase_if(jobs, [](Job& job) {
        // The acquire load pairs with the release store in the thread, which makes the error text
        // visible before Report reads it.
        if (!job.outcome->done.load(std::memory_order_acquire))
            return false;
        job.thread.join();
        Report(*job.outcome);
        return true;
    });
}

void BackgroundSaveWriter::WaitAll()
{
    for (Job& job : jobs) {
        job.thread.join();
        Report(*job.outcome);
    }
    jobs.clear();
}

} // namespace Fernhollow::Save
