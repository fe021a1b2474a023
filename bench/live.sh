#!/usr/bin/env bash
# The live monitor on one core watching a stream of RATE bits per second (1 Gbit/s by default)
# on loopback, in a network namespace of its own: the packets it read, the datagrams the system
# dropped before it read them, and its CPU time per second and per 100 Mbit/s. The receive
# buffer is the most net.core.rmem_max allows (4 MiB on the machines of this project; the
# README says how to raise it). The sender runs on another core.
# Usage: bash bench/live.sh [RATE] [SECONDS]; BUILD_DIR picks the build (build/native).
set -euo pipefail
cd "$(dirname "$0")/.."
rate=${1:-1e9}
seconds=${2:-10}
build=${BUILD_DIR:-build/native}
if [ -z "${QUILMAR_LIVE_NAMESPACE:-}" ]; then
    QUILMAR_LIVE_NAMESPACE=1 exec unshare --net bash "$0" "$@"
fi
ip link set lo up
ip route add 224.0.0.0/4 dev lo
buffer=$(cat /proc/sys/net/core/rmem_max)
out=$(mktemp)
times=$(mktemp)
trap 'rm -f "$out" "$times"' EXIT
taskset -c 1 /usr/bin/time -o "$times" -f '%U %S' \
    "$build/quilmar-crc" --ts "udp://239.1.1.1:5000?buffer=$buffer" --duration $((seconds + 2)) \
    >"$out" &
monitor=$!
until grep -q 'joined' "$out"; do sleep 0.1; done
taskset -c 3 timeout $((seconds + 30)) python3 tests/cli/live_sender.py --fast \
    --to 239.1.1.1:5000 --rate "$rate" --seconds "$seconds"
wait "$monitor" || true
run=$(grep '^whole run of' "$out")
packets=$(sed -n 's/.*, \([0-9]*\) packets, .*/\1/p' <<<"$run")
drops=$(sed -n 's/.*local drops \([0-9]*\).*/\1/p' <<<"$run")
read -r user system <"$times"
python3 - "$rate" "$seconds" "$packets" "$drops" "$user" "$system" <<'PY'
import sys
rate, seconds, packets, drops, user, system = map(float, sys.argv[1:])
received = packets * 188 * 8 / seconds
cpu = (user + system) / seconds
print(f"asked {rate / 1e6:.0f} Mbit/s for {seconds:.0f} s: read {received / 1e6:.1f} Mbit/s "
      f"({packets:.0f} packets), {drops:.0f} datagrams dropped locally")
print(f"monitor CPU: {100 * cpu:.1f} % of one core ({user:.2f} s user, {system:.2f} s system), "
      f"{100 * cpu / (received / 1e8):.2f} % per 100 Mbit/s")
PY
