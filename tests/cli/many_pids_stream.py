"""Writes a transport stream whose PAT names PIDS PMT PIDs, each carrying BAD sections with a bad
CRC, then IDS empty short-form sections, each with another table id (up to 253), then LONG private
sections of the largest size, 4,096 bytes, with a good CRC: a stream whose report or whose state
grows with its PIDs, for the tests that bound them.
Usage: python3 many_pids_stream.py OUT PIDS BAD [IDS [LONG]]"""
import sys

FIRST_PID = 0x0020  # above the PIDs of the fixed tables


def crc_mpeg2(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
    return crc


def long_section(table_id, extension, body, number, last, good=True):
    length = 5 + len(body) + 4
    section = bytes([table_id, 0xB0 | length >> 8, length & 0xFF, extension >> 8, extension & 0xFF,
                     0xC1, number, last]) + body
    crc = crc_mpeg2(section) if good else 0
    return section + crc.to_bytes(4, "big")


# Every table id but the PMT's and the stuffing's.
OTHER_TABLE_IDS = [0x01] + list(range(0x03, 0xFF))


def packets(pid, sections, counters):
    """The sections back to back, each packet in which one starts with its pointer_field."""
    data = b"".join(sections)
    starts, at = [], 0
    for section in sections:
        starts.append(at)
        at += len(section)
    out, at = bytearray(), 0
    while at < len(data):
        start = next((s for s in starts if at <= s < at + 183), None)
        if start is None:
            payload = data[at:at + 184]
        else:
            payload = bytes([start - at]) + data[at:at + 183]
        at += len(payload) - (start is not None)
        counter = counters.get(pid, 0)
        counters[pid] = (counter + 1) & 0x0F
        unit_start = 0x40 if start is not None else 0
        out += bytes([0x47, unit_start | pid >> 8, pid & 0xFF, 0x10 | counter])
        out += payload + b"\xff" * (184 - len(payload))
    return out


def main():
    out, pids, bad = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    ids = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    others = [bytes([table_id, 0x30, 0x00]) for table_id in OTHER_TABLE_IDS[:ids]]
    longs = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    private = long_section(0x80, 1, bytes(4096 - 12), 0, 0)
    programs = [(n + 1, FIRST_PID + n) for n in range(pids)]
    per_section = 250
    pats = [programs[i:i + per_section] for i in range(0, pids, per_section)]
    counters = {}
    stream = bytearray()
    for number, part in enumerate(pats):
        body = b"".join(bytes([n >> 8, n & 0xFF, 0xE0 | pid >> 8, pid & 0xFF]) for n, pid in part)
        stream += packets(0x0000, [long_section(0x00, 1, body, number, len(pats) - 1)], counters)
    pmt_body = bytes([0xFF, 0xFF, 0xF0, 0x00])  # no PCR_PID, no descriptors, no streams
    for program, pid in programs:
        pmt = long_section(0x02, program, pmt_body, 0, 0, good=False)
        stream += packets(pid, [pmt] * bad + others + [private] * longs, counters)
    with open(out, "wb") as file:
        file.write(stream)


main()
