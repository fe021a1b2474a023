#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/section_assembler.h"

// The PAT and the PMTs of a live stream as they change: each table's version and the PIDs it
// names. Only sections whose CRC verifies count, so that a damaged one is no change.

// Tables beyond this many (PID, program) pairs are not followed, so that a stream of made-up
// PMTs costs bounded memory.
inline constexpr std::size_t kMostWatchedTables = 4096;

// A table as the change says it: "version 3, PIDs 0x0100 0x0101".
struct TableChange {
    std::uint16_t pid = 0;
    std::uint8_t tableId = 0;
    std::uint16_t program = 0;  // table_id_extension: the transport stream or program number
    std::string before;
    std::string after;
    bool operator==(const TableChange&) const = default;
};

class TableWatch {
  public:
    TableWatch();
    ~TableWatch();
    TableWatch(const TableWatch&) = delete;
    TableWatch& operator=(const TableWatch&) = delete;

    // Takes one 188-byte packet, which starts with its sync byte.
    void Take(const std::uint8_t* packet);

    // The changes since the last call, in the order they came.
    std::vector<TableChange> TakeChanges();

    class Sink;

  private:
    struct Table {
        std::uint8_t version = 0;
        std::vector<std::uint16_t> pids;
    };

    void Learn(std::uint16_t pid, std::span<const std::uint8_t> section);

    std::array<std::unique_ptr<SectionAssembler>, 8192> assemblers_;   // on PID 0 and the PMTs'
    std::map<std::pair<std::uint16_t, std::uint16_t>, Table> tables_;  // by PID and program
    std::vector<TableChange> changes_;
    std::uint64_t packets_ = 0;
};
