#pragma once

// A test whose content cache is a scratch folder of its own (named after the
// prefix, the process and the test), gone again afterwards.
#include "engine/platform/ContentCache.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace TestSupport {

class CacheFolderTest : public ::testing::Test {
protected:
    explicit CacheFolderTest(std::string folderPrefix) : prefix(std::move(folderPrefix)) {}

    void SetUp() override
    {
        dir = ScratchFolder(prefix);
        Engine::Platform::ContentCache::SetFolder(dir);
    }
    void TearDown() override
    {
        Engine::Platform::ContentCache::ResetFolder();
        std::filesystem::remove_all(dir);
    }

    std::string prefix;
    std::filesystem::path dir;
};

} // namespace TestSupport
