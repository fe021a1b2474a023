#!/bin/sh
# quilmar-crc --ts and --section as a broadcast engineer's script runs them, on every build.
# ffmpeg writes the streams independently: its PAT, PMT and SDT must all verify, in 188- and
# 192-byte packets; then one byte flipped inside its PMT must be found where it is.
# Usage: ts_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
. "$(dirname "$0")/expect.sh"
in_work_folder
use_program "$@"
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing: run scripts/setup.sh"; exit 1; }

# The PID and table of a report's rows, with their counts.
rows() { grep '^  0x' out | tr -s ' ' | sed 's/^ //'; }

# A second of a small picture, as a broadcaster's multiplexer would carry it.
make_stream() {  # NAME [FFMPEG OPTION]...
    name=$1
    shift
    timeout 60 ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=32x32:rate=10 \
        -t 2 -c:v mpeg2video "$@" -f mpegts "$name"
}
make_stream a.ts
make_stream b.m2ts -mpegts_m2ts_mode 1

crc --ts a.ts
expect "ffmpeg's stream: exit status" 0 "$status"
expect "ffmpeg's stream: packets" "a.ts: 188-byte packets, $(($(wc -c <a.ts) / 188)) packets" \
    "$(head -n 1 out)"
expect "ffmpeg's stream: tables" "0x0000 PAT (0x00) 20 20 0 0 0
0x0011 SDT actual (0x42) 4 4 0 0 0
0x1000 PMT (0x02) 20 20 0 0 0" "$(rows)"
expect "ffmpeg's stream: verdict" "a.ts: OK (44 sections: 44 CRC OK, 0 CRC bad, 0 no CRC, 0 incomplete)" \
    "$(tail -n 1 out)"

crc --ts b.m2ts
expect "192-byte packets: exit status" 0 "$status"
expect "192-byte packets" "b.m2ts: 192-byte packets, $(($(wc -c <b.m2ts) / 192)) packets" \
    "$(head -n 1 out)"

./run.sh --ts - <a.ts >out 2>err
expect "standard input" "-: OK (44 sections: 44 CRC OK, 0 CRC bad, 0 no CRC, 0 incomplete)" \
    "$(tr -d '\r' <out | tail -n 1)"

# The third packet starts ffmpeg's first PMT: flip the last byte of its program_info_length.
python3 - <<'END'
data = bytearray(open("a.ts", "rb").read())
assert data[2 * 188 + 1] & 0x40 and data[2 * 188 + 5] == 0x02, "the PMT moved"
data[2 * 188 + 16] ^= 0x10
open("flipped.ts", "wb").write(data)
END
crc --ts flipped.ts
expect "a flipped byte: exit status" 1 "$status"
expect "a flipped byte: where" "  bad CRC at packet 2 (offset 381): PID 0x1000, PMT (0x02), table_id_extension 0x0001, version 0, section 0/0: stored" \
    "$(grep 'bad CRC' out | sed 's/: stored.*/: stored/')"
expect "a flipped byte: verdict" "flipped.ts: FAILED (44 sections: 43 CRC OK, 1 CRC bad, 0 no CRC, 0 incomplete)" \
    "$(tail -n 1 out)"

crc --ts --json a.ts flipped.ts
expect "--json: exit status" 1 "$status"
expect "--json: the document" "FAILED OK FAILED 1 2 381 4096 PMT True" "$(python3 -c '
import json
d = json.load(open("out"))
a, f = d["streams"]
bad = f["bad_sections"][0]
print(d["result"], a["result"], f["result"], f["totals"]["crc_bad"], bad["packet"],
      bad["offset"], bad["pid"], bad["table"], bad["stored"] != bad["computed"])')"
expect "--json: fields in the text report's order" "name packet_size packets skipped_bytes sync_losses resync_bytes trailing_bytes tables pid_trouble bad_sections unlisted_bad_sections cues unlisted_cues checks pids timing result totals
packet offset pid table_id table table_id_extension version section_number last_section_number stored computed mistake explanation" "$(python3 -c '
import json
f = json.load(open("out"))["streams"][1]
print(*f)
print(*f["bad_sections"][0])')"

# A PAT naming 8,000 PMT PIDs, each with 12 bad sections: both reports grow with the PIDs, not
# with the bad sections. 1,000 are listed in all, the rest counted on each PID's line.
python3 "$(dirname "$0")/many_pids_stream.py" many.ts 8000 12
crc --ts many.ts
expect "8,000 PIDs: exit status" 1 "$status"
expect "8,000 PIDs: listed, lines of the rest, the rest" "1000 8000 95000" \
    "$(grep -c '^  bad CRC' out) $(grep -c '^  \.\.\. ' out) \
$(awk '/^  \.\.\. / { sum += $2 } END { print sum }' out)"
expect "8,000 PIDs: at most 200 bytes a PID" 1 "$(($(wc -c <out) <= 8000 * 200))"
crc --ts --json many.ts
expect "8,000 PIDs, --json: listed and counted" "1000 8000 95000" "$(python3 -c '
import json
s = json.load(open("out"))["streams"][0]
unlisted = s["unlisted_bad_sections"]
print(len(s["bad_sections"]), len(unlisted), sum(u["count"] for u in unlisted))')"
expect "8,000 PIDs, --json: at most 400 bytes a PID" 1 "$(($(wc -c <out) <= 8000 * 400))"

# The same PIDs each with 253 short sections of as many table ids: 8,192 rows are listed, and
# every later table id of a PID is counted in one row of that PID's other tables.
python3 "$(dirname "$0")/many_pids_stream.py" ids.ts 8000 0 253
crc --ts ids.ts
expect "8,000 PIDs of 253 tables: exit status" 0 "$status"
expect "8,000 PIDs of 253 tables: listed, other rows, their ids and sections, all sections" \
    "8192 7967 1935809 1935809 1944032" "$(rows | awk '
    / other \([0-9]+ ids?\) / { other++; ids += substr($3, 2); sections += $5; next }
    { listed++ }
    END { print listed, other, ids, sections }') $(tail -n 1 out | sed 's/.*(\([0-9]*\) sections.*/\1/')"
expect "8,000 PIDs of 253 tables: at most 250 bytes a PID" 1 "$(($(wc -c <out) <= 8000 * 250))"
crc --ts --json ids.ts
expect "8,000 PIDs of 253 tables, --json: listed, other rows, their ids and sections, all sections" \
    "8192 7967 1935809 1935809 1944032" "$(python3 -c '
import json
s = json.load(open("out"))["streams"][0]
other = [t for t in s["tables"] if "table_ids" in t]
print(len(s["tables"]) - len(other), len(other), sum(t["table_ids"] for t in other),
      sum(t["sections"] for t in other), s["totals"]["sections"])')"
expect "8,000 PIDs of 253 tables, --json: at most 800 bytes a PID" 1 \
    "$(($(wc -c <out) <= 8000 * 800))"

# The first PMT's pointer_field made to point past its packet: the packet is lost, and counted.
python3 - <<'END'
data = bytearray(open("a.ts", "rb").read())
data[2 * 188 + 4] = 200
open("pointer.ts", "wb").write(data)
END
crc --ts pointer.ts
expect "a pointer_field past the packet: exit status" 0 "$status"
expect "a pointer_field past the packet" "0x1000 PMT (0x02) 19 19 0 0 0
  PID 0x1000: 1 pointer_field past the packet" "$(rows | grep PMT; grep '^  PID 0x' out)"
crc --ts --json pointer.ts
expect "a pointer_field past the packet, --json" "pid continuity_jumps transport_errors scrambled malformed_adaptation_fields broken_section_lengths pointer_fields_past_packet
4096 1" "$(python3 -c '
import json
trouble = json.load(open("out"))["streams"][0]["pid_trouble"][0]
print(*trouble)
print(trouble["pid"], trouble["pointer_fields_past_packet"])')"

# The first PMT's packet sent three times: the third copy breaks the counter's rule and is
# counted, but it is no section of its own.
python3 - <<'END'
data = open("a.ts", "rb").read()
pmt = data[2 * 188 : 3 * 188]
open("thrice.ts", "wb").write(data[: 3 * 188] + pmt + pmt + data[3 * 188 :])
END
crc --ts thrice.ts
expect "a packet sent three times: exit status" 0 "$status"
expect "a packet sent three times" "0x1000 PMT (0x02) 20 20 0 0 0
  PID 0x1000: 1 continuity jump" "$(rows | grep PMT; grep '^  PID 0x' out)"

# The first PMT made to claim more bytes than it has: the next PMT cuts it short. Incomplete
# sections fail only with --strict. The stream also ends in the middle of a packet.
python3 - <<'END'
data = bytearray(open("a.ts", "rb").read())
data[2 * 188 + 6] = 0xB1  # section_length 300
data[2 * 188 + 7] = 0x2C
open("cut.ts", "wb").write(data[: 40 * 188 + 150])
END
crc --ts cut.ts
expect "an incomplete section: exit status" 0 "$status"
expect "an incomplete section: the PMT" "0x1000 PMT (0x02) 10 9 0 0 1" "$(rows | grep PMT)"
expect "an incomplete section: the rest" "  the last 150 bytes are not a whole packet" \
    "$(grep 'not a whole' out)"
crc --ts --strict cut.ts
expect "--strict: exit status" 1 "$status"
expect "--strict: verdict" "cut.ts: FAILED" "$(tail -n 1 out | cut -d' ' -f1-2)"

# One section: a published PMT with a stale CRC, and a splice_insert cue in base64.
crc --section --hex "02 B0 12 00 01 C1 00 00 E1 01 F0 00 03 E1 01 F0 00 EC E2 B0 94"
expect "--section --hex: exit status" 1 "$status"
expect "--section --hex" "table: PMT (0x02), table_id_extension 0x0001, version 0, section 0/0
length: 21 bytes (section_length 18)
CRC: stored ECE2B094, computed 8DFF3411, which matches no related checksum
FAILED" "$(cat out)"
cue=/DAxAAAAAAAAAP/wFAUAAAD5f+//vbeKtH4AUmNiAAAAAAAMAQpDVUVJUJ8xMjEqiKYAKA==
crc --section --base64 "$cue"
expect "--section --base64: exit status" 0 "$status"
expect "--section --base64" "table: SCTE-35 (0xFC)
length: 52 bytes (section_length 49)
CRC: 88A60028
OK" "$(sed -n '1,3p;$p' out)"
python3 -c "
import base64, sys
open('cue.bin', 'wb').write(base64.b64decode('$cue') + b'\xff' * 8)"
crc --section cue.bin
expect "--section FILE: exit status" 0 "$status"
expect "--section FILE" "length: 52 bytes (section_length 49); 8 bytes after it are stuffing (FF)
cue.bin: OK" "$(sed -n '2p;$p' out)"
crc --section --hex "fc 30 31 00"
expect "a section cut short: exit status" 1 "$status"
expect "a section cut short" "FAILED (the section is cut short)" "$(tail -n 1 out)"

# A stream passed for a section: its sync byte 0x47 reads as a table id, and the bytes after
# that "section" are the rest of the stream.
head -c $((27 * 188)) a.ts >head.ts
crc --section head.ts
expect "a stream for a section: exit status" 1 "$status"
expect "a stream for a section" "length: 20 bytes (section_length 17); 5056 bytes after it are not part of it
head.ts: FAILED (5056 bytes after it are not part of it)" "$(sed -n '2p;$p' out)"

# What is no stream, and what cannot be read.
printf 'hello' >hello.txt
crc --ts hello.txt
expect "no stream: exit status" 1 "$status"
expect "no stream: standard error" \
    "quilmar-crc: hello.txt: no sync byte at 188-, 192- or 204-byte spacing in the first 5 bytes" \
    "$(cat err)"
expect "no stream: verdict" \
    "hello.txt: FAILED (no sync byte at 188-, 192- or 204-byte spacing in the first 5 bytes)" \
    "$(cat out)"
crc --ts --packet-size 204 a.ts
expect "the wrong packet size: exit status" 1 "$status"
crc --ts missing.ts a.ts
expect "a missing file: exit status" 1 "$status"
expect "a missing file: the next one is read" "a.ts: OK" "$(tail -n 1 out | cut -d' ' -f1-2)"

# ffmpeg's constant-bitrate streams, with the intervals it is asked for: the report gives them,
# and the bitrates, to the resolution of a packet (1.5 ms at 1 Mbit/s).
make_timed() {  # NAME [FFMPEG OPTION]...
    name=$1
    shift
    timeout 60 ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=32x32:rate=25 \
        -t 7 -c:v mpeg2video -g 100 -muxrate 1000000 "$@" -f mpegts "$name"
}
make_timed steady.ts -pcr_period 30 -pat_period 0.2 -sdt_period 1
make_timed slow.ts -pcr_period 60 -pat_period 1 -sdt_period 3
# json_of FILE: the failing checks with their first intervals, the stream's bitrate and
# duration, and the video PID's bitrate and longest PCR interval, rounded to the resolution.
json_of() {
    python3 -c '
import json, sys
s = json.load(open(sys.argv[1]))["streams"][0]
failing = ["%s %.2f" % (c["name"], c["first"].get("value", 0)) for c in s["checks"] if c["count"]]
video = [p for p in s["pids"] if p["pid"] == 0x100][0]
print(", ".join(failing) or "none")
print(round(s["timing"]["bitrate"] / 1e4) / 100, round(s["timing"]["duration"], 1),
      round(video["max_pcr_interval"], 2))' "$1"
}
crc --ts --json steady.ts
expect "ffmpeg, PCR every 30 ms, PAT every 0.2 s, SDT every 1 s: exit status" 0 "$status"
expect "ffmpeg, PCR every 30 ms, PAT every 0.2 s, SDT every 1 s" "none
1.0 7.0 0.03" "$(json_of out)"
crc --ts --json slow.ts
expect "ffmpeg, PCR every 60 ms, PAT every 1 s, SDT every 3 s" "PAT_error_2 1.00, PMT_error_2 1.00, PCR_repetition_error 0.06, SI_repetition_error 3.00
1.0 7.0 0.06" "$(json_of out)"
crc --ts slow.ts
expect "ffmpeg's slow intervals: priority 1 errors leave the exit status" 0 "$status"
expect "ffmpeg's slow intervals: the PAT line" 1 "$(grep -cE '^    PAT_error_2 +[0-9]+  PAT interval (0\.99[0-9]|1\.00[0-9]) s at 00:00:0[0-9]\.[0-9]{3}, limit 0\.5 s \(packet [0-9]+, offset [0-9]+, PID 0x0000\)$' out)"
expect "a file's PCRs cannot give their accuracy" \
    "    PCR_accuracy_error                     -  not measured from a file" \
    "$(grep PCR_accuracy_error out)"
crc --ts --strict slow.ts
expect "--strict: a priority 1 error fails" 1 "$status"
crc --ts --json --pcr-limit 100 --pts-limit 2000 --pid-timeout 10 slow.ts
expect "--pcr-limit 100: MPEG-2 systems' PCR interval" \
    "PAT_error_2 1.00, PMT_error_2 1.00, SI_repetition_error 3.00" "$(json_of out | head -n 1)"
crc --ts many.ts
expect "no PCR: the checks of time" "    PCR_repetition_error                   -  not measurable: no PCR
  no PCR: the checks of time are not measurable" \
    "$(grep -e '^    PCR_repetition_error' -e '^  no PCR' out)"

# A cue of SCTE-35's published examples (time_signal, a segmentation descriptor) on a PID that
# the PMT declares with stream type 0x86, 305 ms into a stream of a packet a millisecond.
python3 - <<'END'
import base64, zlib
def crc(data):
    value = 0xFFFFFFFF
    for byte in data:
        value ^= byte << 24
        for _ in range(8):
            value = ((value << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if value & 0x80000000 else (value << 1) & 0xFFFFFFFF
    return value.to_bytes(4, "big")
def section(table_id, body):
    head = bytes([table_id, 0xB0 | (len(body) + 9) >> 8, (len(body) + 9) & 0xFF, 0, 1, 0xC1, 0, 0])
    return head + body + crc(head + body)
counters = {}
def packet(pid, payload, start=True, adaptation=b""):
    counter = counters.get(pid, 0)
    control = (0x20 if adaptation else 0) | (0x10 if payload else 0)
    if payload:
        counters[pid] = (counter + 1) & 0x0F
        payload = b"\0" + payload if start else payload
    header = bytes([0x47, (0x40 if start and payload else 0) | pid >> 8, pid & 0xFF, control | counter])
    body = adaptation + payload
    return header + body + b"\xff" * (184 - len(body))
def pcr(ms):
    base = ms * 90
    field = bytes([base >> 25 & 0xFF, base >> 17 & 0xFF, base >> 9 & 0xFF, base >> 1 & 0xFF,
                   (base & 1) << 7 | 0x7E, 0])
    return bytes([183, 0x10]) + field + b"\xff" * 176
pat = section(0x00, bytes([0, 1, 0xF0, 0x00]))
pmt = section(0x02, bytes([0xE1, 0x00, 0xF0, 0x00, 0x02, 0xE1, 0x00, 0xF0, 0x00, 0x86, 0xE1, 0xF5, 0xF0, 0x00]))
cue = base64.b64decode("/DA0AAAAAAAA///wBQb+cr0AUAAeAhxDVUVJSAAAjn/PAAGlmbAICAAAAAAsoKGKNAIAmsnRfg==")
out = bytearray()
for ms in range(1000):
    if ms % 20 == 0:
        out += packet(0x100, b"", adaptation=pcr(ms))
    elif ms % 100 == 1:
        out += packet(0, pat)
    elif ms % 100 == 2:
        out += packet(0x1000, pmt)
    elif ms == 305:
        out += packet(0x1F5, cue)
    else:
        out += packet(0x100, bytes(184), start=False)
open("cue.ts", "wb").write(out)
END
crc --ts cue.ts
expect "a cue in a stream: exit status" 0 "$status"
expect "a cue in a stream: its line" \
    "  cue: PID 0x01F5, packet 305, 00:00:00.305: time_signal, splice time 1924989008 (05:56:28.766)" \
    "$(grep '^  cue: ' out | cut -d, -f1-4)"
crc --ts --json cue.ts
expect "a cue in a stream, --json: where it was" "501 305 0.305" "$(python3 -c '
import json
cue = json.load(open("out"))["streams"][0]["cues"][0]
print(cue["pid"], cue["packet"], round(cue["time"], 3))')"

crc --section --base64 "TWE中"
expect "--base64: a character beyond ASCII: exit status" 2 "$status"
expect "--base64: a character beyond ASCII: standard error" \
    "quilmar-crc: --base64: '中' at position 4 is not a base64 character" "$(head -n 1 err)"

for args in "--ts --section a.ts" "--base64 AA== a.ts" "--ts --packet-size 100 a.ts" \
    "--ts --pid 0x2000 a.ts" "--json a.ts" "--section --strict a.ts" "--ts --hex 00" \
    "--section --hex 00 a.ts" "--section a.ts b.m2ts" "--ts --related a.ts" \
    "--section --base64 A#==" "--ts --stm32 a.ts" "--ts --trailer be a.ts" \
    "--section --identify a.ts" "--ts --pcr-limit 50 a.ts" "--section --pts-limit 9 a.ts" \
    "--ts --pid-timeout 0 a.ts"; do
    # shellcheck disable=SC2086
    crc $args
    expect "usage: $args" 2 "$status"
done

all_passed
