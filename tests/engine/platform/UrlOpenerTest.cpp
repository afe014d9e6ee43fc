/*
 * Checks which addresses are handed to a browser and how that browser is started. The fixture's
 * tests swap in a launcher that only records its arguments, while the UrlOpenerSpawn tests start
 * real processes. Launcher and command are static state, so tests put them back: an empty launcher
 * restores real spawning and an empty command restores xdg-open. Started children stay in the
 * pending count until ReapFinished collects them.
 */
#include "engine/platform/UrlOpener.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using Engine::Core::LogCapture;
using Engine::Core::LogLevel;
using Engine::Platform::UrlOpener;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this, so TearDown must replace it before the fixture is destroyed.
        // Returning true tells OpenUrl that the start succeeded.
        UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    void TearDown() override
    {
        UrlOpener::SetLauncher({});
        UrlOpener::SetCommand("");
    }

    std::vector<std::vector<std::string>> launched;
};

} // namespace

TEST_F(UrlOpenerTest, WebAddressesGoToTheBrowserAsOneArgument)
{
    // Upper-case schemes, user info with a port, and percent-encoded bytes are accepted, and each
    // address must arrive unchanged, without any normalising.
    for (const char* url : {"https://example.com", "http://example.com/privacy?lang=zh#top", "HTTPS://EXAMPLE.COM/",
                            "https://user@example.com:8443/a;b", "https://example.com/%E9%9A%90%E7%A7%81"}) {
        SCOPED_TRACE(url);
        launched.clear();
        EXPECT_TRUE(UrlOpener::OpenUrl(url));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedAndLogged)
{
    // The prefix has 20 characters, so the whole address is 20 over the limit.
    const std::string tooLong = "https://example.com/" + std::string(UrlOpener::MAX_URL_LENGTH, 'a');
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"), std::string("ftp://example.com"),
          std::string("mailto:someone@example.com"), std::string("example.com"), std::string(""),
          std::string("http://"), std::string("https:///path"), std::string("https://?q"),
          std::string(" https://example.com"), std::string("https://exa mple.com"),
          std::string("https://example.com/\n--version"), std::string("https://example.com/\xE9\x9A\x90"),
          std::string("-https://example.com"), std::string("httpx://example.com"), std::string("https:/example.com"),
          std::string("https://:80/"), tooLong}) {
        SCOPED_TRACE(url);
        // A new capture for each address, so a warning from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(UrlOpener::IsOpenable(url));
        EXPECT_FALSE(UrlOpener::OpenUrl(url));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Refused to open"));
        EXPECT_TRUE(launched.empty());
    }
}

TEST_F(UrlOpenerTest, RefusalLogShowsNoControlCharacters)
{
    LogCapture log;
    UrlOpener::OpenUrl("file:///x\n[error] forged line\x1b[31m");
    // An assertion, because the next line indexes the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string& message = log.Entries()[0].message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
}

TEST(UrlOpenerSpawn, StartsTheBrowserWithTheAddressUntouchedAndDoesNotWait)
{
    // A stand-in browser: writes what it was given, then lingers.
    const auto dir = std::filesystem::temp_directory_path() / ("fernhollow_url_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto browser = dir / "browser";
    const auto received = dir / "received";
    // A file the game holds open (as it would its save) must not reach the browser.
    const int heldFd = ::open((dir / "held").c_str(), O_CREAT | O_WRONLY, 0600);
    // The descriptor was opened without O_CLOEXEC, so a plain fork and exec would pass it on to
    // the browser.
    ASSERT_GE(heldFd, 0);
    {
        // The inner block closes the script before it is run: Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(browser);
        // The script reports its argument count, the first argument and whether the held
        // descriptor exists in its own process. It writes to a .tmp name and then renames, so
        // received never appears half written.
        script << "#!/bin/sh\nif [ -e /proc/$$/fd/" << heldFd << " ]; then held=open; else held=closed; fi\n"
               << "printf '%s|%s|%s' \"$#\" \"$1\" \"$held\" > \"" << received.string() << ".tmp\"\n"
               << "mv \"" << received.string() << ".tmp\" \"" << received.string() << "\"\nsleep 1\n";
    }
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);

    UrlOpener::SetLauncher({});
    UrlOpener::SetCommand(browser.string());
    // Other children may still be pending, so the counts below are compared with this one and not
    // with zero.
    const auto before = UrlOpener::PendingCount();
    // Shell metacharacters stay inert: there is no shell between us and the browser.
    const std::string url = "https://example.com/a?b=1&c=$(touch%20pwned);d=`id`|e";
    EXPECT_TRUE(UrlOpener::OpenUrl(url));
    // Returned while the browser still runs (it lingers for a second).
    UrlOpener::ReapFinished();
    // ReapFinished collects only children that have exited, so the sleeping script must still be
    // counted.
    EXPECT_EQ(UrlOpener::PendingCount(), before + 1);

    // Waits up to 500 * 10 ms = 5 s and stops as soon as the file appears.
    for (int i = 0; i < 500 && !std::filesystem::exists(received); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(received);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url + "|closed");
    ::close(heldFd);
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // Allows 3 s for a script that sleeps for one, reaping on each pass because the count does not
    // drop until a finished child is collected.
    for (int i = 0; i < 300 && UrlOpener::PendingCount() > before; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        UrlOpener::ReapFinished();
    }
    EXPECT_EQ(UrlOpener::PendingCount(), before);
    UrlOpener::SetCommand("");
    EXPECT_EQ(UrlOpener::Command(), "xdg-open");
    std::filesystem::remove_all(dir);
}

TEST(UrlOpenerSpawn, AMissingBrowserIsLoggedNotFatal)
{
    UrlOpener::SetLauncher({});
    UrlOpener::SetCommand("/nonexistent/fernhollow-browser");
    LogCapture log;
    // The address itself is acceptable, so the false result comes from the failed start.
    EXPECT_FALSE(UrlOpener::OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/fernhollow-browser"));
    UrlOpener::SetCommand("");
}
