#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Memory with an inaccessible page on either side, so that a read even one byte before the
// start or past the end faults at once instead of passing unseen.
class GuardedRegion {
  public:
    explicit GuardedRegion(std::size_t pages);
    ~GuardedRegion();
    GuardedRegion(const GuardedRegion&) = delete;
    GuardedRegion& operator=(const GuardedRegion&) = delete;

    std::span<std::uint8_t> Bytes() const { return {usable_, size_}; }

  private:
    std::uint8_t* mapping_ = nullptr;
    std::uint8_t* usable_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mappingSize_ = 0;
};
