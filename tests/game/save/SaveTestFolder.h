/*
 * Gives each save test an empty directory under the system temp path, with helpers that read,
 * write and list its files directly, without going through the save code.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

// A scratch data folder per test, removed afterwards.
class SaveTestFolder {
public:
    // Process id, suite and test name keep parallel runs apart. current_test_info() is null
    // outside a running test, so build this inside a test or as a fixture member.
    SaveTestFolder()
        : path(std::filesystem::temp_directory_path() /
               ("fernhollow-save-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~SaveTestFolder() { std::filesystem::remove_all(path); }
    SaveTestFolder(const SaveTestFolder&) = delete;
    SaveTestFolder& operator=(const SaveTestFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return path / name; }

    // A missing file reads as an empty vector, the same as an empty file.
    std::vector<std::uint8_t> Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream out(File(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Directory order is unspecified, so the names are sorted for comparison. Links and
    // subdirectories are listed too.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::filesystem::path path;
};
