#pragma once

#include "cli/input/named_input.h"
#include "cli/options/exit_status.h"
#include "cli/options/options.h"
#include "formats/ts_reader.h"

// quilmar-crc --ts: the CRC of every table section in each transport stream the options name.

ExitStatus CheckTransportStreams(const Options& options);

// Hands the bytes of the stream called name to reader, read ahead on the other cores where a
// large file in the system's cache lets it: the headers of each chunk's packets in layout, or in
// any layout when none is given, are then found on the core that read it.
InputReading FeedStream(const std::string& name, const std::optional<PacketLayout>& layout,
                        TransportStreamReader& reader, const AheadSizes& sizes = kInputAheadSizes);
