#!/usr/bin/env bash
# Fuzzes what reads files from outside with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, for SECONDS seconds (600 unless given), in build/fuzz/: TARGET
# transport_stream (the default: the stream reader, the section checks, base64) or elf (the ELF
# reader). A crash, a leak, undefined behaviour, an input that takes more than 30 seconds or an
# allocation beyond what the input's size explains stops it with the input saved in build/fuzz/
# and status 1. The corpus stays in build/fuzz/corpus (corpus-elf) for the next run.
# Usage: bash scripts/fuzz.sh [SECONDS [TARGET]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
target=${2:-transport_stream}

bash scripts/setup.sh >/dev/null
if ! command -v clang++ >/dev/null; then
    as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUILMAR_FUZZ=ON -DQUILMAR_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link" \
    >/dev/null
cmake --build "$build" --target "${target}_fuzz"

if [ "$target" = elf ]; then
    # Seeds: a Cortex-M program with code, data and .bss, as ELF32 of both byte orders, and a
    # host ELF64. No single allocation may pass 64 MiB, far beyond what an input of at most
    # 200,000 bytes explains.
    corpus=$build/corpus-elf
    mkdir -p "$corpus"
    if [ ! -f "$corpus/seed-arm" ]; then
        printf 'int counter; int table[4] = {1, 2, 3, 4};\nint main(void) { return table[counter]; }\n' \
            >"$build/seed.c"
        arm-none-eabi-gcc -mcpu=cortex-m4 -mthumb -nostdlib -Os -Wl,-e,main -Wl,-Ttext=0x08000000 \
            -Wl,-Tdata=0x20000000 -o "$corpus/seed-arm" "$build/seed.c"
        arm-none-eabi-gcc -mcpu=cortex-m4 -mthumb -mbig-endian -nostdlib -Os -Wl,-e,main \
            -Wl,-Ttext=0x08000000 -Wl,-Tdata=0x20000000 -o "$corpus/seed-arm-big" "$build/seed.c"
        gcc -Os -o "$corpus/seed-host" "$build/seed.c"
    fi
    exec "$build/tests/fuzz/elf_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -malloc_limit_mb=64 -max_len=200000 -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
fi

# Seeds: a stream as ffmpeg writes it, in each fuzzed mode, two published sections and a cue.
corpus=$build/corpus
mkdir -p "$corpus"
if [ ! -f "$corpus/seed-stream" ]; then
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=32x32:rate=5 -t 1 \
        -c:v mpeg2video -f mpegts "$build/seed.ts"
    { printf '\000'; head -c 20000 "$build/seed.ts"; } >"$corpus/seed-stream"
    { printf '\104'; head -c 20000 "$build/seed.ts"; } >"$corpus/seed-stream-188"
    printf '\002\002\260\022\000\001\301\000\000\341\001\360\000\003\341\001\360\000\354\342\260\224' \
        >"$corpus/seed-section"
    printf '\003/DAxAAAAAAAAAP/wFAUAAAD5f+//vbeKtH4AUmNiAAAAAAAMAQpDVUVJUJ8xMjEqiKYAKA==' \
        >"$corpus/seed-base64"
fi
if [ ! -f "$corpus/seed-cue" ]; then
    { printf '\002'; base64 -d <<<'/DBIAAAAAAAA///wBQb+ek2ItgAyAhdDVUVJSAAAGH+fCAgAAAAALMvDRBEAAAIXQ1VFSUgAABl/nwgIAAAAACyk26AQAACZcuND'; } \
        >"$corpus/seed-cue"
fi

"$build/tests/fuzz/transport_stream_fuzz" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -max_len=200000 -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
