#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/work_team.h"

// What the search for an unknown CRC needs of one sample, read once as a stream in any split
// and in constant memory: its first bytes, its last 4, and every model register's pass over the
// middle that every covered span shares (core/crc_identify.h).
//
// A span of whole words of 2 or 4 bytes ends 0 or 4 bytes after length - 4, so its words start
// at offsets of length's remainder modulo the word size, which is known only at the end: the
// middle is passed over once for each remainder, from the first such offset at or after
// kLatestStart to length - 4, and the one that the length picks is kept.
//
// A sample may also be read in parts at once, each into a scan of its own (PartToJoin), joined in
// order afterwards (Join): every register's passes over each part, from a zero register, are
// moved on over the parts after it by the zeros shift, and the words across each part's ends come
// from the bytes carried on both sides, so that the joined scan equals the one read in order.
class CrcSampleScan {
  public:
    // The latest start of a covered span: a CRC in the first 4 bytes and a 16-byte header.
    static constexpr std::size_t kLatestStart = 20;
    // The bytes kept from the start. A sample of fewer has no middle: each of its spans is
    // taken whole from them.
    static constexpr std::size_t kHeadBytes = 64;
    // Samples up to this length are held whole, for the algebra that finds an unknown
    // generator from the bytes themselves (core/crc_solve.h); a longer one is not held at all.
    static constexpr std::size_t kHeldBytes = 4096;

    CrcSampleScan();

    // The scan of a sample known to be length bytes long before it is read, a file's: of the
    // passes over words of 2 and 4 bytes, only the one that the length picks is made, 3 passes
    // of 7. Its Middle is of no use at another length.
    static CrcSampleScan OfLength(std::uint64_t length);

    // With a team, a long update runs each register's passes on the team's threads.
    void Update(std::span<const std::uint8_t> bytes, WorkTeam* team = nullptr);

    // A scan for a part of the sample that starts after this scan's last byte: its passes start
    // at its own first byte, one for each remainder that this scan makes.
    CrcSampleScan PartToJoin() const;

    // A part that starts a multiple of 4 bytes after the sample's start has its words start at
    // the same remainders as the sample's: only the passes made here are needed there. A scan
    // that makes every pass joins parts that start anywhere.
    static constexpr std::uint64_t PartAlignment() { return 4; }

    // Goes on as if the bytes of part, a scan made by PartToJoin, had come after this scan's own.
    void Join(const CrcSampleScan& part);

    std::uint64_t Length() const { return length_; }

    // The first min(Length(), kHeadBytes) bytes.
    std::span<const std::uint8_t> Head() const {
        return std::span(head_).first(
            static_cast<std::size_t>(std::min<std::uint64_t>(length_, kHeadBytes)));
    }

    // The whole sample when Length() is at most kHeldBytes, else nothing.
    std::span<const std::uint8_t> Held() const { return held_; }

    // The last 4 bytes; Length() is at least 4.
    std::span<const std::uint8_t, 4> LastFour() const {
        return std::span(last_).subspan<kCarried - 4, 4>();
    }

    // Where the middle starts for words of wordSize (1, 2 or 4) at this length; it ends at
    // Length() - 4. Length() is at least kHeadBytes.
    std::uint64_t MiddleStart(unsigned wordSize) const;

    // Register r of TheCrcModelRegisters() over the middle for wordSize, its words' bytes
    // swapped, from a zero register.
    std::uint32_t Middle(std::size_t r, unsigned wordSize) const;

  private:
    // Passes whose first words start at passesStart and the next 3 bytes.
    explicit CrcSampleScan(std::uint64_t passesStart);

    // The bytes before an update that a pass over the middle may still need: up to 4 held back
    // as a possible CRC, and up to 3 of a word not yet whole.
    static constexpr std::size_t kCarried = 8;
    // Passes: one for bytes, one for each remainder modulo 2 and modulo 4.
    static constexpr std::size_t kPasses = 7;

    static std::size_t PassOf(unsigned wordSize, std::uint64_t remainder);
    static unsigned WordSizeOf(std::size_t pass);
    // Moves a pass on over the carried bytes that begin its next word, on its way to the offset
    // to, a whole number of words on; returns the update's bytes that the pass still takes.
    std::span<const std::uint8_t> PassOverCarried(std::size_t pass, unsigned wordSize,
                                                  std::uint64_t to,
                                                  std::span<const std::uint8_t> bytes);
    void PassOverRest(const std::array<std::span<const std::uint8_t>, kPasses>& rest,
                      WorkTeam* team);
    // The bytes from offset from to offset to, copied into joint: those before offset before are
    // among the carried ones, the others the first of next, which starts there.
    std::span<const std::uint8_t> Joint(std::span<std::uint8_t> joint, std::uint64_t from,
                                        std::uint64_t to, std::uint64_t before,
                                        std::span<const std::uint8_t> next) const;

    std::uint64_t length_ = 0;
    std::array<std::uint8_t, kHeadBytes> head_{};
    std::vector<std::uint8_t> held_;
    std::array<std::uint8_t, kCarried> last_{};  // the last kCarried bytes, the latest at the end
    std::array<bool, kPasses> made_{true, true, true, true, true, true, true};  // the passes kept
    std::array<std::uint64_t, kPasses> passedTo_{};           // where each pass has got to
    std::vector<std::array<std::uint32_t, kPasses>> middle_;  // [register][pass]
};
