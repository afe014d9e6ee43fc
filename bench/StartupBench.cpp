// Process start to first frame and the peak memory of that start: the game run as a whole
// process (`--headless --frames 1`), with an empty content cache (cold) and a filled one (warm).
// Each repetition is one start; read the mean, the median and the p99 over the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Launches the game as a child process and reports how long it ran and how much memory it took at
// its peak. StartToFirstFrame makes scratch folders, runs the game once beforehand if the cache
// should be warm, and passes the measured run to Report. RunGame does the launching and returns
// its findings in a Start. Time is set by hand, so folder work and the warming run stay out of the
// result.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The defaults describe a failed start: an exit code of -1 stands until the child has exited
// normally.
struct Start {
    double seconds = 0.0;
    double peakMiB = 0.0;
    int exitCode = -1;
};

// Returns an empty folder even if the name was used before. The process id keeps two benchmark
// runs at once from deleting each other's folders.
fs::path Scratch(const std::string& what)
{
    const fs::path dir = fs::temp_directory_path() / ("fh-startup-bench-" + std::to_string(::getpid()) + "-" + what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

Start RunGame(const fs::path& cacheHome, const fs::path& dataDir, const std::vector<std::string>& extra)
{
    std::vector<std::string> args = {FERNHOLLOW_BINARY, "--headless", "--frames", "1", "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers refer to the strings in args, so args must not change from here until the
    // spawn. The same holds for envp and env.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = {"XDG_CACHE_HOME=" + cacheHome.string()};
    for (char** e = environ; *e; ++e) {
        // The inherited value is dropped so that the child sees a single XDG_CACHE_HOME, the one
        // set above.
        if (!std::string(*e).starts_with("XDG_CACHE_HOME=")) {
            env.emplace_back(*e);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Start start;
    // The clock runs from before the spawn until the child has been waited for, so process
    // creation and shutdown are part of the figure.
    const auto began = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the binary has to be given as a path. On failure the
    // defaults of Start are returned.
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        start.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB.
        start.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        // A child ended by a signal has no exit code and is reported as -1, which Report treats as
        // a failure.
        start.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return start;
}

void Report(benchmark::State& state, const Start& start)
{
    if (start.exitCode != 0) {
        state.SkipWithError("the game did not start");
        return;
    }
    state.SetIterationTime(start.seconds);
    state.counters["peak_MiB"] = start.peakMiB;
}

void StartToFirstFrame(benchmark::State& state, bool warm, const std::vector<std::string>& extra)
{
    const fs::path data = Scratch("data");
    for (auto _ : state) {
        const fs::path cache = Scratch("cache");
        if (warm) {
            // Fills the cache; its result is dropped. The data folder is shared with the measured
            // run, so a warm start also finds the data this run left.
            RunGame(cache, data, extra);
        }
        Report(state, RunGame(cache, data, extra));
        fs::remove_all(cache);
    }
    fs::remove_all(data);
}

// Nothing is drawn: the start a test or the autoplay bot makes.
void BM_StartToFirstFrameWarm(benchmark::State& state) { StartToFirstFrame(state, true, {}); }
void BM_StartToFirstFrameCold(benchmark::State& state) { StartToFirstFrame(state, false, {}); }
// The first frame drawn offscreen, as a windowed start draws it, then saved as a PNG (the saving,
// a few tens of milliseconds, is no part of a windowed start).
void BM_StartToFirstDrawnFrameWarm(benchmark::State& state)
{
    const fs::path shot = Scratch("shot") / "first.png";
    StartToFirstFrame(state, true, {"--screenshot", shot.string()});
    fs::remove_all(shot.parent_path());
}

// Takes the nearest rank: 20 values give ceil(19.8) - 1 = 19, the last index. Below 100
// repetitions this is simply the slowest start.
double P99(const std::vector<double>& v)
{
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    const auto i = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
}

// One iteration per repetition makes each start a sample of its own, which the median and p99
// need. UseManualTime makes the benchmark take the time Report sets.
#define STARTS(name, reps)                                                                                             \
    BENCHMARK(name)                                                                                                    \
        ->Iterations(1)                                                                                                \
        ->Repetitions(reps)                                                                                            \
        ->ComputeStatistics("p99", P99)                                                                                \
        ->ReportAggregatesOnly(true)                                                                                   \
        ->UseManualTime()                                                                                              \
        ->Unit(benchmark::kMillisecond)

STARTS(BM_StartToFirstFrameWarm, 20);
STARTS(BM_StartToFirstDrawnFrameWarm, 10);
STARTS(BM_StartToFirstFrameCold, 5);

} // namespace

BENCHMARK_MAIN();
