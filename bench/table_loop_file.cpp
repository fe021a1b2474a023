// The checksum of a file with the byte-at-a-time table loop, for the side-by-side timing.
#include "bench/file_checksum_loop.h"
#include "core/crc32.h"
#include "core/crc_engine.h"

int main(int argc, char** argv) {
    return ChecksumFile(argc, argv, kCrcStart, MsbCrcUpdateTable);
}
