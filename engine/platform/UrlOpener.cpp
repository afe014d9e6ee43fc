/*
 * Checks a web address and hands it to an external program as a child process. OpenUrl first
 * collects finished children, then refuses whatever IsOpenable rejects, then starts the command
 * through the replacement launcher or, when that is empty, SpawnDetached. The command, the
 * launcher and the list of child pids are function-local statics shared by these calls. Only
 * SpawnDetached adds pids to the list, and only ReapFinished takes them out.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace Engine::Platform {

namespace {

std::string& CommandSlot()
{
    static std::string command = "xdg-open";
    return command;
}

UrlOpener::Launcher& LauncherSlot()
{
    static UrlOpener::Launcher launcher;
    return launcher;
}

std::vector<pid_t>& Pending()
{
    static std::vector<pid_t> pids;
    return pids;
}

bool SpawnDetached(const std::vector<std::string>& args)
{
    // These pointers borrow the strings in args, which must outlive the spawn call; the list ends
    // with the null that posix_spawnp needs.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    // The browser gets no stdin, none of the game's open files (the save file
    // among them) and its own session, so quitting the game leaves it running.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
#ifdef POSIX_SPAWN_SETSID
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
#endif
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        Core::Log::Error("Could not start " + args[0] + ": " + std::strerror(rc));
        return false;
    }
    Pending().push_back(pid);
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// What a refused address looks like in the log: bounded, printable.
std::string Printable(std::string_view url)
{
    std::string out;
    for (char c : url.substr(0, 200)) {
        // A byte of 0x80 or more fails one of the two tests whether char is signed or not.
        out += c >= 0x20 && c < 0x7F ? c : '?';
    }
    if (url.size() > 200) {
        out += "...";
    }
    return out;
}

} // namespace

bool UrlOpener::IsOpenable(std::string_view url)
{
    if (url.empty() || url.size() > MAX_URL_LENGTH) {
        return false;
    }
    // Printable ASCII only: no spaces, controls or raw non-ASCII bytes.
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7F; })) {
        return false;
    }
    std::string_view rest;
    if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    // The host runs to the first slash, question mark or hash, or to the end when there is none. A
    // rest of "example/a?b" gives "example"; "/a" gives an empty host and is refused, as is
    // ":80/a".
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::OpenUrl(std::string_view url)
{
    ReapFinished();
    if (!IsOpenable(url)) {
        Core::Log::Warning("Refused to open \"" + Printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    const std::vector<std::string> argv{CommandSlot(), std::string(url)};
    const bool started = LauncherSlot() ? LauncherSlot()(argv) : SpawnDetached(argv);
    if (!started) {
        Core::Log::Warning("Could not open " + std::string(url) + " in the browser");
    }
    return started;
}

void UrlOpener::SetCommand(std::string program) { CommandSlot() = program.empty() ? "xdg-open" : std::move(program); }

const std::string& UrlOpener::Command() { return CommandSlot(); }

void UrlOpener::SetLauncher(Launcher launcher) { LauncherSlot() = std::move(launcher); }

void UrlOpener::ReapFinished()
{
    auto& pids = Pending();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        // waitpid gives 0 while the child still runs, so its pid stays. ECHILD means there is no
        // such child left to collect; without that case the pid would stay in the list for good.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

std::size_t UrlOpener::PendingCount() { return Pending().size(); }

} // namespace Engine::Platform
