#!/usr/bin/env python3
"""Sends a transport stream over UDP or RTP at a chosen rate, paced by its PCRs, with the faults
a live monitor must see: lost packets, a bad CRC, a pause, a new PMT version, a second sender, a
gap in the RTP sequence numbers, and a burst sent as fast as the system takes it."""

import argparse
import socket
import struct
import time

PMT_PID = 0x100
VIDEO_PID = 0x101
NULL_PID = 0x1FFF
PACKETS_PER_DATAGRAM = 7


def crc32_mpeg2(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def section(table_id, extension, version, body, bad_crc=False):
    length = 5 + len(body) + 4
    head = bytes([table_id, 0xB0 | (length >> 8), length & 0xFF, extension >> 8, extension & 0xFF,
                  0xC1 | (version << 1), 0, 0]) + body
    crc = crc32_mpeg2(head) ^ (1 if bad_crc else 0)
    return head + struct.pack(">I", crc)


def pat(bad_crc):
    return section(0x00, 1, 0, struct.pack(">HH", 1, 0xE000 | PMT_PID), bad_crc)


def pmt(version):
    stream = bytes([0x02, 0xE0 | (VIDEO_PID >> 8), VIDEO_PID & 0xFF, 0xF0, 0])
    return section(0x02, 1, version, struct.pack(">HH", 0xE000 | VIDEO_PID, 0xF000) + stream)


class Stream:
    def __init__(self):
        self.continuity = {}

    def packet(self, pid, payload, unit_start=False, pcr=None):
        counter = self.continuity.get(pid, 0)
        self.continuity[pid] = (counter + 1) & 0x0F
        header = bytes([0x47, (0x40 if unit_start else 0) | (pid >> 8), pid & 0xFF])
        if pcr is None:
            body = bytes(payload) + b"\xff" * (184 - len(payload))
            return header + bytes([0x10 | counter]) + body
        base = pcr // 300
        extension = pcr % 300
        field = bytes([7, 0x10]) + struct.pack(">IH", (base >> 1) & 0xFFFFFFFF,
                                               ((base & 1) << 15) | 0x7E00 | extension)
        body = bytes(payload) + b"\xff" * (184 - len(field) - len(payload))
        return header + bytes([0x30 | counter, len(field) - 1]) + field[1:] + body

    def null(self):
        return bytes([0x47, NULL_PID >> 8, NULL_PID & 0xFF, 0x10]) + b"\xff" * 184

    def table(self, pid, table_section):
        return self.packet(pid, b"\x00" + table_section, unit_start=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--to", required=True, help="ADDRESS:PORT")
    parser.add_argument("--rate", type=float, default=2e6, help="bits per second")
    parser.add_argument("--seconds", type=float, default=3)
    parser.add_argument("--rtp", action="store_true")
    parser.add_argument("--lose-pmt", type=int, default=0, help="PMT packets to leave out")
    parser.add_argument("--bad-crc", type=int, default=0, help="PATs sent with a bad CRC")
    parser.add_argument("--pause-at", type=float, help="seconds into the stream")
    parser.add_argument("--pause-for", type=float, default=0)
    parser.add_argument("--new-pmt-at", type=float, help="then the PMT's version is 1")
    parser.add_argument("--second-sender-at", type=float, help="then send from another port")
    parser.add_argument("--rtp-gap", type=int, default=0, help="sequence numbers to skip once")
    parser.add_argument("--burst", type=int, default=0,
                        help="datagrams sent at once, unpaced, before the stream")
    parser.add_argument("--fast", action="store_true",
                        help="for high rates: the same 160 datagrams over and over, which keep "
                             "every continuity counter in step")
    args = parser.parse_args()
    host, port = args.to.rsplit(":", 1)
    family = socket.AF_INET6 if ":" in host else socket.AF_INET
    host = host.strip("[]")
    senders = [socket.socket(family, socket.SOCK_DGRAM) for _ in range(2)]
    for sender in senders:
        if family == socket.AF_INET:
            sender.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_TTL, 1)
            sender.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 1)
        sender.bind(("::1" if family == socket.AF_INET6 else "127.0.0.1", 0))
        sender.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 22)

    stream = Stream()
    sequence = 1000
    datagram_bits = PACKETS_PER_DATAGRAM * 188 * 8
    interval = datagram_bits / args.rate
    count = int(args.seconds / interval)
    lose_pmt, bad_crc, rtp_gap = args.lose_pmt, args.bad_crc, args.rtp_gap

    def datagram(number):
        nonlocal lose_pmt, bad_crc
        packets = []
        if number % 10 == 0:
            packets.append(stream.table(0, pat(bad_crc > 0)))
            bad_crc = max(0, bad_crc - 1)
            new_pmt = args.new_pmt_at is not None and number * interval >= args.new_pmt_at
            packet = stream.table(PMT_PID, pmt(1 if new_pmt else 0))
            # Every other one from the fifth on, so that each loss is a jump of its own.
            if lose_pmt > 0 and number >= 50 and number // 10 % 2 == 1:
                lose_pmt -= 1
            else:
                packets.append(packet)
        pcr = int(number * interval * 27e6)
        packets.append(stream.packet(VIDEO_PID, b"", pcr=pcr))
        while len(packets) < PACKETS_PER_DATAGRAM:
            packets.append(stream.null() if len(packets) % 2 else stream.packet(VIDEO_PID, b"\0"))
        return b"".join(packets)

    def send(payload, sender):
        nonlocal sequence, rtp_gap
        if args.rtp:
            if rtp_gap and sequence == 1010:
                sequence += rtp_gap
                rtp_gap = 0
            payload = struct.pack(">BBHII", 0x80, 33, sequence & 0xFFFF, 0, 0x1234) + payload
            sequence += 1
        sender.sendto(payload, (host, int(port)))

    for number in range(args.burst):
        send(datagram(number), senders[0])
    if args.fast:
        # 160 datagrams hold 16 PATs and PMTs and 16 x 39 video packets.
        cycle = [datagram(number) for number in range(160)]
        start = time.monotonic()
        for number in range(count):
            wait = start + number * interval - time.monotonic()
            if wait > 0.001:
                time.sleep(wait)
            senders[0].sendto(cycle[number % 160], (host, int(port)))
        return
    start = time.monotonic()
    paused = 0.0
    for number in range(count):
        due = number * interval
        if args.pause_at is not None and due >= args.pause_at and paused == 0 and args.pause_for:
            paused = args.pause_for
        wait = start + due + paused - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        second = args.second_sender_at is not None and due >= args.second_sender_at
        send(datagram(args.burst + number), senders[1 if second else 0])


if __name__ == "__main__":
    main()
