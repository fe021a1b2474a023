#include "core/crc_sample_scan.h"

#include "core/crc_model_registers.h"

namespace {

// Below this, an update's work is too short to be worth waking the team.
constexpr std::size_t kThreadedUpdate = 64 * 1024;

constexpr unsigned kWordSizes[] = {1, 2, 4};

}  // namespace

// kLatestStart is a multiple of 4, so the first offset at or after it with remainder r modulo
// a word size is kLatestStart + r.
static_assert(CrcSampleScan::kLatestStart % 4 == 0);

CrcSampleScan::CrcSampleScan() : middle_(TheCrcModelRegisters().registers.size()) {
    for (const unsigned wordSize : kWordSizes) {
        for (unsigned remainder = 0; remainder < wordSize; ++remainder) {
            passedTo_[PassOf(wordSize, remainder)] = kLatestStart + remainder;
        }
    }
}

std::size_t CrcSampleScan::PassOf(unsigned wordSize, std::uint64_t remainder) {
    return wordSize == 1 ? 0 : wordSize == 2 ? 1 + remainder % 2 : 3 + remainder % 4;
}

void CrcSampleScan::Update(std::span<const std::uint8_t> bytes, WorkTeam* team) {
    if (bytes.empty()) {
        return;
    }
    if (length_ < kHeadBytes) {
        const std::size_t taken =
            std::min(bytes.size(), kHeadBytes - static_cast<std::size_t>(length_));
        std::copy_n(bytes.begin(), taken, head_.begin() + length_);
    }
    if (length_ + bytes.size() <= kHeldBytes) {
        held_.insert(held_.end(), bytes.begin(), bytes.end());
    } else {
        held_ = {};
    }
    length_ += bytes.size();
    // The last 4 bytes may be the CRC: no pass takes them yet.
    const std::uint64_t limit = length_ >= 4 ? length_ - 4 : 0;
    std::array<std::span<const std::uint8_t>, kPasses> rest;
    for (const unsigned wordSize : kWordSizes) {
        for (unsigned remainder = 0; remainder < wordSize; ++remainder) {
            const std::size_t pass = PassOf(wordSize, remainder);
            const std::uint64_t from = passedTo_[pass];
            if (limit < from + wordSize) {
                continue;
            }
            const std::uint64_t to = from + (limit - from) / wordSize * wordSize;
            rest[pass] = PassOverCarried(pass, wordSize, to, bytes);
            passedTo_[pass] = to;
        }
    }
    PassOverRest(rest, team);
    if (bytes.size() >= kCarried) {
        std::copy(bytes.end() - kCarried, bytes.end(), last_.begin());
    } else {
        std::copy(last_.begin() + bytes.size(), last_.end(), last_.begin());
        std::copy(bytes.begin(), bytes.end(), last_.end() - bytes.size());
    }
}

// Every pass has got to within kCarried bytes of the update's start, so the bytes before it that
// the pass still needs are carried; a word may begin among them and end in the update.
std::span<const std::uint8_t> CrcSampleScan::PassOverCarried(std::size_t pass, unsigned wordSize,
                                                             std::uint64_t to,
                                                             std::span<const std::uint8_t> bytes) {
    const std::uint64_t before = length_ - bytes.size();
    std::uint64_t from = passedTo_[pass];
    if (from < before) {
        // The carried bytes, then the first of the update's that complete their last word.
        const std::uint64_t wholeWords = (before - from + wordSize - 1) / wordSize * wordSize;
        const std::uint64_t jointEnd = std::min(to, from + wholeWords);
        const auto fromCarried = static_cast<std::size_t>(std::min(jointEnd, before) - from);
        const auto fromUpdate = static_cast<std::size_t>(jointEnd - std::min(jointEnd, before));
        std::array<std::uint8_t, kCarried + 3> joint;
        std::copy_n(last_.end() - static_cast<std::ptrdiff_t>(before - from), fromCarried,
                    joint.begin());
        std::copy_n(bytes.begin(), fromUpdate, joint.begin() + fromCarried);
        const auto jointBytes = std::span(joint).first(fromCarried + fromUpdate);
        const std::vector<CrcShiftRegister>& registers = TheCrcModelRegisters().registers;
        for (std::size_t r = 0; r < registers.size(); ++r) {
            middle_[r][pass] = registers[r].Update(middle_[r][pass], jointBytes, wordSize);
        }
        from = jointEnd;
    }
    if (to <= from) {
        return {};
    }
    return bytes.subspan(static_cast<std::size_t>(from - before),
                         static_cast<std::size_t>(to - from));
}

// Each register's pass is a task of its own: they share nothing but the bytes they read.
void CrcSampleScan::PassOverRest(const std::array<std::span<const std::uint8_t>, kPasses>& rest,
                                 WorkTeam* team) {
    const std::vector<CrcShiftRegister>& registers = TheCrcModelRegisters().registers;
    const auto task = [&](std::size_t t) {
        const std::size_t r = t / kPasses;
        const std::size_t pass = t % kPasses;
        if (!rest[pass].empty()) {
            middle_[r][pass] = registers[r].Update(middle_[r][pass], rest[pass], WordSizeOf(pass));
        }
    };
    const std::size_t tasks = registers.size() * kPasses;
    if (team != nullptr && rest[0].size() >= kThreadedUpdate) {
        team->Run(tasks, task);
        return;
    }
    for (std::size_t t = 0; t < tasks; ++t) {
        task(t);
    }
}

unsigned CrcSampleScan::WordSizeOf(std::size_t pass) {
    return pass == 0 ? 1 : pass < 3 ? 2 : 4;
}

std::uint64_t CrcSampleScan::MiddleStart(unsigned wordSize) const {
    return kLatestStart + length_ % wordSize;
}

std::uint32_t CrcSampleScan::Middle(std::size_t r, unsigned wordSize) const {
    return middle_[r][PassOf(wordSize, length_ % wordSize)];
}
