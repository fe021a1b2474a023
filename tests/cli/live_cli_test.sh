#!/bin/sh
# quilmar-crc --ts udp://... and rtp://... watching streams that the test's own sender
# (live_sender.py) and ffmpeg send on loopback: the lines a user reads, the events, local drops
# apart from continuity errors, the final report and the exit status. Each run is in a network
# namespace of its own, so that nothing leaves the machine and no other test's stream is seen.
# Usage: live_cli_test.sh QUILMAR_CRC [EMULATOR [ARG]...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${QUILMAR_LIVE_NAMESPACE:-}" ]; then
    for how in "unshare --net" "unshare --net --map-root-user"; do
        if $how true 2>/dev/null; then
            QUILMAR_LIVE_NAMESPACE=1 exec $how sh "$0" "$@"
        fi
    done
    echo "SKIPPED: no network namespace can be made here (unshare --net)"
    exit 77
fi
ip link set lo up && ip route add 224.0.0.0/4 dev lo || {
    echo "SKIPPED: loopback cannot carry multicast in the namespace"
    exit 77
}
if [ $# -gt 1 ] && [ -n "${WINEPREFIX:-}" ]; then
    # Wine's server makes the sockets of the programs it serves: a server still running from
    # another namespace would receive there. The test's prefix is its own, so its server is ended.
    /usr/lib/wine/wineserver -k 2>/dev/null || true
fi
. "$here/expect.sh"
in_work_folder
use_program "$@"
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing: run scripts/setup.sh"; exit 1; }

# waits_for FILE PATTERN: whether FILE holds a line that matches within 30 seconds (Wine's
# first start takes several).
waits_for() {
    tries=300
    while [ $tries -gt 0 ]; do
        grep -q -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# watch NAME ARG...: starts the monitor with --ts ARG... in the background, its output in NAME
# and NAME.err once it ends (ends_watch), and returns when it has joined.
watch() {
    name=$1
    shift
    timeout 90 ./run.sh --ts "$@" >"$name.raw" 2>"$name.err.raw" &
    pid=$!
    waits_for "$name.raw" '^[a-z]*://.*: \(joined\|receiving\|listening\)\|"type":"start"' ||
        expect "$name: the monitor joined" "yes" "no"
}

ends_watch() {
    wait "$pid"
    status=$?
    tr -d '\r' <"$name.raw" >"$name"
    tr -d '\r' <"$name.err.raw" >"$name.err"
}

send() {
    timeout 60 python3 "$here/live_sender.py" "$@"
}

# The whole run's line, from "total" on.
run_line() { grep '^whole run of' "$1" | sed 's/.*Z  //'; }
count_of() {  # FILE WORD: the number after WORD in the whole run's line
    run_line "$1" | tr ',' '\n' | sed -n "s/^ *$2 \([0-9]*\).*/\1/p"
}

watch clean udp://239.1.1.1:5000 --duration 4
send --to 239.1.1.1:5000 --seconds 2 --rate 2000000
ends_watch
expect "a clean stream: exit status" 0 "$status"
expect "a clean stream: the start line" \
    "udp://239.1.1.1:5000: joined 239.1.1.1 from any source on 0.0.0.0, port 5000, UDP over IPv4" \
    "$(head -n 1 clean | sed 's/, receive buffer.*//')"
expect "a clean stream: four interval lines" 4 "$(grep -c '^[0-9-]*T[0-9:.]*Z  total' clean)"
expect "a clean stream: the report's last line" "udp://239.1.1.1:5000: OK" \
    "$(tail -n 1 clean | sed 's/ (.*//')"
# 2 Mbit/s for 2 s in datagrams of 7 packets of 188 bytes: 379 whole datagrams.
expect "a clean stream: the packets" "2653 packets" \
    "$(run_line clean | tr ',' '\n' | grep ' packets$' | sed 's/^ *//')"

watch faults udp://239.1.1.1:5000 --duration 7 --down-after 1
send --to 239.1.1.1:5000 --seconds 3 --lose-pmt 2 --bad-crc 1 --pause-at 1 --pause-for 2 \
    --second-sender-at 2.5 --new-pmt-at 2.7
ends_watch
expect "faults: exit status" 1 "$status"
expect "faults: continuity errors" 2 "$(count_of faults continuity)"
expect "faults: CRC errors" 1 "$(count_of faults CRC)"
# The two continuity errors are TR 101 290's first priority; the bad PAT's CRC its second.
expect "faults: priority 1 errors" 2 "$(count_of faults 'priority 1')"
expect "faults: priority 1 errors of the first interval" 2 \
    "$(grep -m 1 'Z  total' faults | tr ',' '\n' | sed -n 's/^ *priority 1 \([0-9]*\)$/\1/p')"
expect "faults: no local drops" 0 "$(count_of faults 'local drops')"
expect "faults: the burst of continuity errors" \
    "continuity_burst_start: continuity errors PID 0x0100" \
    "$(grep -o 'continuity_burst_start: continuity errors PID 0x0100' faults | head -n 1)"
expect "faults: down, then up after the pause" "stream_down stream_up" \
    "$(grep -o 'stream_\(down\|up\)' faults | head -n 2 | tr '\n' ' ' | sed 's/ $//')"
expect "faults: the outage" 1 "$(grep -c 'stream_up: data again after 2\.[0-9]* s without' faults)"
expect "faults: the second sender" 1 "$(grep -c 'sender_changed: from 127.0.0.1:[0-9]* to 127.0.0.1:[0-9]*' faults)"
expect "faults: the new PMT" 1 "$(grep -c 'tables_changed: PMT (0x02) on PID 0x0100, program 1: from version 0, PIDs 0x0101 to version 1, PIDs 0x0101$' faults)"
expect "faults: the bad section in the report" 1 "$(grep -c '^  bad CRC at packet 0 .*PID 0x0000, PAT' faults)"

watch rtp rtp://239.1.1.1:5004 --duration 3
send --to 239.1.1.1:5004 --seconds 2 --rtp --rtp-gap 3
ends_watch
expect "RTP: exit status" 1 "$(echo "$status")"
expect "RTP: sequence numbers lost" 3 "$(count_of rtp 'RTP lost')"
expect "RTP: no continuity errors" 0 "$(count_of rtp continuity)"

# A burst far beyond a small buffer: the system drops datagrams, and says so.
watch drops "udp://239.1.1.1:5000?buffer=4096" --duration 3
send --to 239.1.1.1:5000 --seconds 1 --burst 5000
ends_watch
drops=$(count_of drops 'local drops')
case "${2:-}" in
*qemu*)
    # Under qemu-user the program reads no drop counter (checked: none where the native build
    # counts hundreds, and the continuity errors show the loss).
    echo "skipped: a small buffer's local drops, which qemu-user does not report" ;;
*)
    expect "a small buffer: local drops counted" yes \
        "$([ "${drops:-0}" -gt 0 ] && echo yes || echo no: "$(run_line drops)")" ;;
esac

# A socket bound to a port receives the datagrams of every group joined on it: each monitor
# keeps only its own group's.
watch other udp://239.1.1.1:5000 --duration 3
first=$pid
timeout 90 ./run.sh --ts udp://239.1.1.2:5000 --duration 3 >second.raw 2>&1 &
second=$!
waits_for second.raw 'joined'
send --to 239.1.1.2:5000 --seconds 1
pid=$first
ends_watch
wait "$second"
expect "another group on the port: exit status" 2 "$status"
expect "another group on the port: the reason" "quilmar-crc: udp://239.1.1.1:5000: nothing received in 3 s" "$(cat other.err)"
expect "another group on the port: the other monitor read it" 1 "$(grep -c '^udp://239.1.1.2:5000: OK' second.raw)"

watch unicast udp://:5006 --duration 2
send --to 127.0.0.1:5006 --seconds 1
ends_watch
expect "unicast: exit status" 0 "$status"
expect "unicast: the start line" "udp://:5006: receiving unicast on 0.0.0.0, port 5006" \
    "$(head -n 1 unicast | sed 's/, UDP over.*//')"

watch ipv6 "udp://[::1]:5007" --duration 2
send --to "[::1]:5007" --seconds 1
ends_watch
expect "IPv6: exit status" 0 "$status"
expect "IPv6: the start line" "udp://[::1]:5007: receiving unicast on ::1, port 5007, UDP over IPv6" \
    "$(head -n 1 ipv6 | sed 's/, receive buffer.*//')"

# Natively only: Wine 8 takes the source-specific join without an error, and then nothing of the
# group arrives.
if [ $# -eq 1 ]; then
    watch ssm udp://127.0.0.1@232.1.1.1:5000 --duration 2
    send --to 232.1.1.1:5000 --seconds 1
    ends_watch
    expect "source-specific: exit status" 0 "$status"
    expect "source-specific: the start line" "udp://127.0.0.1@232.1.1.1:5000: joined 232.1.1.1 from 127.0.0.1" \
        "$(head -n 1 ssm | sed 's/ on .*//')"
fi

watch json udp://239.1.1.1:5000 --duration 2 --json --metrics metrics.prom
send --to 239.1.1.1:5000 --seconds 1
ends_watch
expect "JSON: exit status" 0 "$status"
expect "JSON: every line an object, in order" "start interval interval run report" \
    "$(python3 -c 'import json,sys; print(" ".join(json.loads(l)["type"] for l in open(sys.argv[1])))' json)"
expect "JSON: the report's result" OK \
    "$(tail -n 1 json | python3 -c 'import json,sys; print(json.load(sys.stdin)["report"]["result"])')"
expect "JSON: an interval's counts of TR 101 290" "0 0" \
    "$(sed -n 2p json | python3 -c 'import json,sys; o=json.load(sys.stdin); print(o["priority_1_errors"], o["priority_2_errors"])')"
expect "metrics: the packets of the run" "quilmar_live_packets_total{stream=\"udp://239.1.1.1:5000\"} 1323" \
    "$(grep '^quilmar_live_packets_total' metrics.prom)"

# Stopped by SIGTERM, the monitor prints the same report and its status (natively: under Wine
# the signal ends the emulator, not the program).
if [ $# -eq 1 ]; then
    timeout 90 ./run.sh --ts udp://239.1.1.1:5000 --interval 0.5 >term.raw 2>term.err.raw &
    pid=$!
    name=term
    waits_for term.raw 'joined'
    send --to 239.1.1.1:5000 --seconds 1
    waits_for term.raw '  total' && kill -TERM "$pid"
    ends_watch
    expect "SIGTERM: exit status" 0 "$status"
    expect "SIGTERM: the report's last line" "udp://239.1.1.1:5000: OK" "$(tail -n 1 term | sed 's/ (.*//')"
fi

# ffmpeg, an independent sender, in both of its forms.
timeout 60 ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=25 \
    -t 2 -c:v mpeg2video -b:v 300k -f mpegts stream.ts
for form in "udp mpegts" "rtp rtp_mpegts"; do
    set -- $form
    watch "ffmpeg_$1" "$1://239.1.1.1:5010" --duration 4
    timeout 60 ffmpeg -hide_banner -loglevel error -re -i stream.ts -c copy -f "$2" \
        "$1://239.1.1.1:5010?pkt_size=1316&ttl=1"
    ends_watch
    expect "ffmpeg over $1: exit status" 0 "$status"
    expect "ffmpeg over $1: the report's last line" "$1://239.1.1.1:5010: OK" \
        "$(tail -n 1 "ffmpeg_$1" | sed 's/ (.*//')"
done

# SRT where the build has it, with ffmpeg as the peer in both roles; else what the build says.
crc --ts "srt://127.0.0.1:9000?mode=caller"
if grep -q 'has no SRT' err; then
    expect "SRT in a build without it: exit status" 2 "$status"
    expect_error "SRT in a build without it" "quilmar-crc: this build of quilmar-crc has no SRT"
else
    expect "SRT with no listener: exit status" 2 "$status"
    expect_error_line "SRT with no listener" "quilmar-crc: srt://127.0.0.1:9000: calling 127.0.0.1:9000: "
    watch srt_listener "srt://:9020?mode=listener&latency=120" --duration 4
    timeout 60 ffmpeg -hide_banner -loglevel error -re -i stream.ts -c copy -f mpegts \
        "srt://127.0.0.1:9020?mode=caller&latency=120000&pkt_size=1316"
    ends_watch
    expect "SRT listener: exit status" 0 "$status"
    expect "SRT listener: SRT's counters in the lines" 1 \
        "$(grep -c '^whole run of srt://:9020: .*, SRT RTT [0-9.]* ms, lost 0, retransmitted 0, dropped 0$' srt_listener)"
    expect "SRT listener: the report's last line" "srt://:9020: OK" \
        "$(tail -n 1 srt_listener | sed 's/ (.*//')"
    timeout 60 ffmpeg -hide_banner -loglevel error -re -i stream.ts -c copy -f mpegts \
        "srt://127.0.0.1:9021?mode=listener&pkt_size=1316" &
    peer=$!
    ss -uln >ports 2>&1
    tries=100
    while ! grep -q ':9021 ' ports && [ $tries -gt 0 ]; do
        sleep 0.1
        ss -uln >ports 2>&1
        tries=$((tries - 1))
    done
    crc --ts "srt://127.0.0.1:9021?mode=caller" --duration 3
    wait "$peer"
    expect "SRT caller: exit status" 0 "$status"
    expect "SRT caller: the start line" "srt://127.0.0.1:9021: connected to 127.0.0.1:9021, SRT" \
        "$(head -n 1 out | sed 's/, local drops.*//')"
fi
run "a URL without a port" 2 "" --ts udp://239.1.1.1
run "--interval without a live stream" 2 "" --ts a.ts --interval 2
run "a live stream beside a file" 2 "" --ts udp://239.1.1.1:5000 a.ts
all_passed
