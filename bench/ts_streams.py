"""Writes the two page-cache-sized transport streams that the benchmarks time --ts on, each
about 1 GiB: broadcast.ts, broadcast-like (a PAT and a PMT among every 64 packets, the rest
video), and tables.ts, where every packet is a table section. Both repeat a period of packets in
which every table PID has 16 packets, so that the continuity counters run on across the repeats.

  ts_streams.py FOLDER
"""
import sys, zlib

def crc32_mpeg2(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
    return crc

def section(table_id, extension, body):
    length = 5 + len(body) + 4
    data = bytes([table_id, 0xB0 | (length >> 8), length & 0xFF, extension >> 8, extension & 0xFF,
                  0xC1, 0, 0]) + body
    return data + crc32_mpeg2(data).to_bytes(4, "big")

def packet(pid, counter, payload, unit_start):
    header = bytes([0x47, (0x40 if unit_start else 0) | (pid >> 8), pid & 0xFF, 0x10 | counter])
    return header + payload + b"\xff" * (184 - len(payload))

pat = section(0x00, 1, bytes([0, 1, 0xF0, 0x00]))
pmt = section(0x02, 1, bytes([0xE1, 0, 0xF0, 0, 0x02, 0xE1, 0, 0xF0, 0]))
sdt = section(0x42, 1, bytes(60))
eit = section(0x4E, 1, bytes(170))
video = bytes(range(184))

broadcast = b"".join(packet(0, c, b"\0" + pat, True) + packet(0x1000, c, b"\0" + pmt, True) +
                     b"".join(packet(0x100, (c * 62 + i) % 16, video, False) for i in range(62))
                     for c in range(16))
tables = b"".join(packet(0, c, b"\0" + pat, True) + packet(0x1000, c, b"\0" + pmt, True) +
                  packet(0x11, c, b"\0" + sdt, True) + packet(0x12, c, b"\0" + eit, True)
                  for c in range(16))
for name, period in (("broadcast", broadcast), ("tables", tables)):
    repeats = (1 << 30) // len(period)
    with open(f"{sys.argv[1]}/{name}.ts", "wb") as out:
        for _ in range(repeats):
            out.write(period)
