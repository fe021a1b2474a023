#pragma once

#include <windows.h>

#include <utility>

// Owns a kernel handle and closes it exactly once, so no path can leak it.
class UniqueHandle {
  public:
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    // A swap: the handle held so far goes to other, which closes it when it goes, and assigning
    // a handle to itself changes nothing.
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() {
        // Closing errors are ignored: the file is no longer ours either way.
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }

    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};
