#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <span>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

// Standard input replaced, while this lives, by a pipe that a thread of its own fills with bytes
// in writes of random sizes (of a fixed seed), pausing now and then, and closes at their end: a
// writer upstream in a pipeline. What the reader leaves of them is read away at the end, so that
// the writer always ends.
class PipedStandardInput {
  public:
    PipedStandardInput(std::span<const std::uint8_t> bytes, unsigned seed) {
        int ends[2];
#ifdef _WIN32
        _pipe(ends, 65536, _O_BINARY);
        saved_ = _dup(0);
        _dup2(ends[0], 0);
        _close(ends[0]);
#else
        if (pipe(ends) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
        saved_ = dup(0);
        dup2(ends[0], 0);
        close(ends[0]);
#endif
        writer_ = std::thread(&PipedStandardInput::Write, bytes, seed, ends[1]);
    }
    PipedStandardInput(const PipedStandardInput&) = delete;
    PipedStandardInput& operator=(const PipedStandardInput&) = delete;
    ~PipedStandardInput() {
        char rest[4096];
#ifdef _WIN32
        while (_read(0, rest, sizeof rest) > 0) {
        }
        _dup2(saved_, 0);
        _close(saved_);
#else
        while (read(0, rest, sizeof rest) > 0) {
        }
        dup2(saved_, 0);
        close(saved_);
#endif
        writer_.join();
    }

  private:
    static void Write(std::span<const std::uint8_t> bytes, unsigned seed, int end) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> sizes(1, 100000);
        std::uniform_int_distribution<int> pauses(0, 15);
        while (!bytes.empty()) {
            const auto wanted = static_cast<unsigned>(std::min(bytes.size(), sizes(random)));
#ifdef _WIN32
            const int written = _write(end, bytes.data(), wanted);
#else
            const ssize_t written = write(end, bytes.data(), wanted);
#endif
            if (written <= 0) {
                break;
            }
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            if (pauses(random) == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        }
#ifdef _WIN32
        _close(end);
#else
        close(end);
#endif
    }

    int saved_ = -1;
    std::thread writer_;
};
