#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

// A file of a test, of count bytes that follow no short pattern, removed at the end. Its folder is
// one that both a native and, as Z:, a Wine program reach by a Linux path; its name may be
// anything UTF-8 spells.
class TestFile {
  public:
    TestFile(const std::string& name, std::size_t count) : bytes_(count) {
        std::uint32_t state = 29;
        for (std::uint8_t& byte : bytes_) {
            state = state * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
#ifdef _WIN32
        path_ = "Z:/tmp/quilmar-input-" + std::to_string(GetCurrentProcessId()) + "-" + name;
#else
        path_ = "/tmp/quilmar-input-" + std::to_string(getpid()) + "-" + name;
#endif
        std::ofstream(Path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes_.data()),
                   static_cast<std::streamsize>(count));
    }
    TestFile(const TestFile&) = delete;
    TestFile& operator=(const TestFile&) = delete;
    ~TestFile() {
        std::filesystem::remove(Path());
    }

    const std::string& Name() const {
        return path_;
    }
    std::filesystem::path Path() const {
        return std::filesystem::u8path(path_);
    }
    std::span<const std::uint8_t> Bytes() const {
        return bytes_;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::string path_;
};
