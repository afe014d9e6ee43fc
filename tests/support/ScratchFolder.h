#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace TestSupport {

// A folder under the temporary directory for the running test alone: named
// after the prefix, the process and the test, emptied (not yet made).
inline std::filesystem::path ScratchFolder(const std::string& prefix)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
        (prefix + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

} // namespace TestSupport
