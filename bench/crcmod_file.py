"""The checksum of a file with python3-crcmod, for the side-by-side timing."""
import sys

import crcmod.predefined

crc = crcmod.predefined.Crc("crc-32-mpeg")
with open(sys.argv[1], "rb", buffering=0) as f:
    while chunk := f.read(256 << 10):
        crc.update(chunk)
print(f"{crc.crcValue:X}")
