#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/image_span.h"
#include "formats/memory_image.h"

// The plan for storing a checksum into a copy of a firmware file, as data: where its 4 bytes go
// and which addresses the copy gains. Readers make it, writers carry it out.

// The checksum stored into a copy of a firmware file.
struct Insertion {
    std::uint64_t address = 0;            // where its 4 bytes go
    std::array<std::uint8_t, 4> bytes{};  // in the order they are stored
    // For the addresses between the input's end and them; without it a record file leaves them
    // unwritten, as ECC flash needs: writing a word there, even as erased, sets its ECC bits so
    // that the word cannot be programmed again. A binary always has a fill, holding every address.
    std::optional<std::uint8_t> fill = 0xFF;
};

// A run of addresses that the copy holds and the input does not.
struct AddedRun {
    std::uint64_t address = 0;
    std::uint64_t length = 0;
    bool fill = false;  // the fill byte, else the checksum's bytes at these addresses

    bool operator==(const AddedRun&) const = default;
};

struct InsertionPlan {
    Insertion insertion;
    std::vector<AddedRun> added;  // in address order
};

// The 4 bytes of value in the order they are stored.
std::array<std::uint8_t, 4> StoredBytes(std::uint32_t value, bool littleEndian);

// Why the checksum cannot be stored at address, for a checksum over span: its bytes would lie
// inside the span, or, in a record file, past the image's limit. Empty when they fit.
std::string InsertionProblem(ImageSpan span, std::uint64_t address, bool inRecords);

// The plan for a binary of size bytes, which holds every address below size.
InsertionPlan PlanInsertion(const Insertion& insertion, std::uint64_t size);

// The plan for a record file whose memory is image.
InsertionPlan PlanInsertion(const Insertion& insertion, const MemoryImage& image);

// Hands the bytes of the added runs to take in address order, in pieces of at most kFillChunk
// bytes (formats/image_span.h) that each start a run or follow the piece before.
void ForEachAddedPiece(
    const InsertionPlan& plan,
    const std::function<void(std::uint64_t address, std::span<const std::uint8_t> bytes)>& take);
