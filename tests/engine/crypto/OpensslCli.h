#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

// Runs the openssl command line tool, the reference these tests compare against. It is a
// required tool of the build machine; tests fail with a clear message when it is missing.
class OpensslCli {
public:
    static bool Available() { return std::system("openssl version > /dev/null 2>&1") == 0; }

    static std::string Hex(const std::vector<std::uint8_t>& bytes)
    {
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (const std::uint8_t b : bytes) {
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        return out;
    }

    // Standard output of the command, or none when it failed.
    static std::optional<std::string> Run(const std::string& command)
    {
        FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr)
            return std::nullopt;
        std::string out;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        if (::pclose(pipe) != 0)
            return std::nullopt;
        return out;
    }

    // A scratch file holding the bytes, removed with the object.
    class TempFile {
    public:
        explicit TempFile(const std::vector<std::uint8_t>& bytes)
            : path(std::filesystem::temp_directory_path() /
                   ("fernhollow-openssl-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        ~TempFile() { std::filesystem::remove(path); }
        TempFile(const TempFile&) = delete;
        TempFile& operator=(const TempFile&) = delete;
        std::string Path() const { return path.string(); }

    private:
        static inline int counter = 0;
        std::filesystem::path path;
    };

    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

    // "6F:C6:..." as printed by `openssl kdf`.
    static std::vector<std::uint8_t> FromColonHex(const std::string& text)
    {
        std::vector<std::uint8_t> out;
        std::string digits;
        for (const char c : text)
            if (std::isxdigit(static_cast<unsigned char>(c)))
                digits += c;
        for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
            out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
        return out;
    }
};
