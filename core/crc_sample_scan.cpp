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

CrcSampleScan::CrcSampleScan() : CrcSampleScan(kLatestStart) {}

CrcSampleScan::CrcSampleScan(std::uint64_t passesStart)
    : middle_(TheCrcModelRegisters().registers.size()) {
    for (const unsigned wordSize : kWordSizes) {
        for (unsigned remainder = 0; remainder < wordSize; ++remainder) {
            passedTo_[PassOf(wordSize, remainder)] = passesStart + remainder;
        }
    }
}

CrcSampleScan CrcSampleScan::OfLength(std::uint64_t length) {
    CrcSampleScan scan;
    for (const unsigned wordSize : kWordSizes) {
        for (unsigned remainder = 0; remainder < wordSize; ++remainder) {
            scan.made_[PassOf(wordSize, remainder)] = remainder == length % wordSize;
        }
    }
    return scan;
}

CrcSampleScan CrcSampleScan::PartToJoin() const {
    CrcSampleScan part(0);
    part.made_ = made_;
    return part;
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
            if (!made_[pass] || limit < from + wordSize) {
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
        std::array<std::uint8_t, kCarried + 3> joint;
        const auto jointBytes = Joint(joint, from, jointEnd, before, bytes);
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

std::span<const std::uint8_t> CrcSampleScan::Joint(std::span<std::uint8_t> joint,
                                                   std::uint64_t from, std::uint64_t to,
                                                   std::uint64_t before,
                                                   std::span<const std::uint8_t> next) const {
    // Where next's bytes begin among them.
    const std::uint64_t split = std::clamp(before, from, to);
    const auto fromCarried = static_cast<std::size_t>(split - from);
    const auto fromNext = static_cast<std::size_t>(to - split);
    std::copy_n(last_.end() - static_cast<std::ptrdiff_t>(before - std::min(from, before)),
                fromCarried, joint.begin());
    std::copy_n(next.begin() + static_cast<std::ptrdiff_t>(split - before), fromNext,
                joint.begin() + static_cast<std::ptrdiff_t>(fromCarried));
    return joint.first(fromCarried + fromNext);
}

// A part's pass over words of one remainder covers all of its bytes but at most 3 at its
// start, which end the word before, and at most 4 + 3 at its end, held back as a possible CRC and
// a word not yet whole: the bytes carried from before the part and the part's first bytes bring
// this scan's pass to where the part's starts. Only a pass that has not started, in a scan shorter
// than kLatestStart + 3, lies beyond that start: its first bytes are taken out of the part's pass
// instead. Both ways the pass goes on over the part by the zeros shift.
void CrcSampleScan::Join(const CrcSampleScan& part) {
    // A part shorter than the bytes kept from the start holds them all: they go on as an update.
    if (part.length_ < kHeadBytes) {
        Update(part.Head());
        return;
    }
    const std::vector<CrcShiftRegister>& registers = TheCrcModelRegisters().registers;
    // Every pass moves on over between base and base + kHeadBytes bytes: one factor for them all,
    // and a few zero bytes for each.
    const std::uint64_t base = part.length_ - kHeadBytes;
    std::vector<std::uint32_t> factors(registers.size());
    for (std::size_t r = 0; r < registers.size(); ++r) {
        factors[r] = registers[r].ZerosFactor(base);
    }
    static constexpr std::array<std::uint8_t, kHeadBytes> kZeros{};
    for (const unsigned wordSize : kWordSizes) {
        for (unsigned remainder = 0; remainder < wordSize; ++remainder) {
            const std::size_t pass = PassOf(wordSize, remainder);
            if (!made_[pass]) {
                continue;
            }
            // The part's pass whose words start where this one's do.
            const std::uint64_t partStart = (remainder + wordSize - length_ % wordSize) % wordSize;
            const std::size_t partPass = PassOf(wordSize, partStart);
            const std::uint64_t from = passedTo_[pass];
            const std::uint64_t joinStart = length_ + partStart;
            std::array<std::uint8_t, kCarried + kHeadBytes> joint;
            const auto jointBytes = Joint(joint, std::min(from, joinStart),
                                          std::max(from, joinStart), length_, part.Head());
            const auto zeros = std::span(kZeros).first(static_cast<std::size_t>(
                length_ + part.passedTo_[partPass] - std::max(from, joinStart) - base));
            for (std::size_t r = 0; r < registers.size(); ++r) {
                const CrcShiftRegister& reg = registers[r];
                const std::uint32_t crc = reg.Update(middle_[r][pass], jointBytes, wordSize);
                middle_[r][pass] =
                    reg.Update(reg.Advance(crc, factors[r]), zeros) ^ part.middle_[r][partPass];
            }
            passedTo_[pass] = length_ + part.passedTo_[partPass];
        }
    }
    if (length_ < kHeadBytes) {
        std::copy_n(part.head_.begin(), kHeadBytes - length_, head_.begin() + length_);
    }
    if (length_ + part.length_ <= kHeldBytes) {
        held_.insert(held_.end(), part.held_.begin(), part.held_.end());
    } else {
        held_ = {};
    }
    last_ = part.last_;
    length_ += part.length_;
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
