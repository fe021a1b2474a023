"""Prints the tables of bench/compare.sh from the measurements it collected.

  report.py engine ENGINE_JSON   Google Benchmark aggregates of engine_bench
  report.py tools TOOLS_JSON     hyperfine's export of the side-by-side file timings
  report.py memory TIME_OUTPUT   /usr/bin/time -v of quilmar-crc on the 3 GiB file
  report.py floors FILES_JSON SMALL_10000_JSON SMALL_100000_JSON CPU CORES
                                 bench/floors.sh's medians (bench/interleaved_times.py --json)
"""
import json
import re
import sys

MIB = 1 << 20


def verdict(met):
    return "met" if met else "NOT met"


def runs(results):
    return max(r.get("repetitions", 1) for r in results)


def separator(name_width, *number_widths):
    """A Markdown rule line: the name column left-aligned, the numbers right-aligned."""
    return "|" + "-" * (name_width + 2) + "|" + "".join("-" * (w + 1) + ":|" for w in number_widths)


def engine(path):
    with open(path) as f:
        report = json.load(f)
    results = report["benchmarks"]
    medians = {}
    for r in results:
        if r.get("aggregate_name") == "median":
            medians[r["run_name"]] = r["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3}[r["time_unit"]]
    paths = sorted({n.rsplit("/", 1)[0] for n in medians if n.startswith("crc/clmul") or n.startswith("crc/slicing")},
                   key=lambda n: medians[f"{n}/{MIB}"], reverse=True)
    print(f"Engine, one buffer in memory (medians of {runs(results)} runs, wall time)")
    print(f"| {'code':<18} | {'1 MiB GB/s':>10} | {'x table loop':>12} | {'256 MiB GB/s':>12} | {'x XOR time':>10} |")
    print(separator(18, 10, 12, 12, 10))
    table_1m = medians[f"crc/table-loop/{MIB}"]
    floor_256m = medians.get(f"xor-floor/{256 * MIB}")
    for name in [*paths, "crc/table-loop", "xor-floor"]:
        t1, t256 = medians.get(f"{name}/{MIB}"), medians.get(f"{name}/{256 * MIB}")
        if t1 is None:
            continue
        speedup = table_1m / t1
        floor_ratio = t256 / floor_256m if floor_256m else float("nan")
        print(f"| {name:<18} | {MIB / t1 / 1e9:>10.2f} | {speedup:>12.1f} | {256 * MIB / t256 / 1e9:>12.2f} | {floor_ratio:>10.2f} |")
    best = report["context"]["default_path"]  # what CrcUpdate runs on this CPU
    print(f"Target: 1 MiB >= 50x table loop ({best}: {table_1m / medians[f'{best}/{MIB}']:.1f}x): "
          f"{verdict(table_1m / medians[f'{best}/{MIB}'] >= 50)}")
    if floor_256m:
        ratio = medians[f"{best}/{256 * MIB}"] / floor_256m
        print(f"Target: 256 MiB <= 1.25x XOR reduction ({best}: {ratio:.2f}x): {verdict(ratio <= 1.25)}")


def tools(path):
    with open(path) as f:
        measured = json.load(f)["results"]
    results = {r["command"]: r["median"] for r in measured}
    runs = min(len(r["times"]) for r in measured)
    ours, cat = results["quilmar-crc"], results["cat > /dev/null"]
    print(f"1 GiB file in the page cache (medians of {runs} runs, wall time)")
    print(f"| {'tool':<22} | {'seconds':>8} | {'GB/s':>6} | {'x quilmar-crc':>13} | {'x cat':>6} |")
    print(separator(22, 8, 6, 13, 6))
    for name, seconds in results.items():
        print(f"| {name:<22} | {seconds:>8.3f} | {1024 * MIB / seconds / 1e9:>6.2f} | "
              f"{seconds / ours:>13.2f} | {seconds / cat:>6.2f} |")
    cksum = results["GNU cksum"]
    print(f"Target: quilmar-crc <= GNU cksum ({ours:.3f} s vs {cksum:.3f} s): {verdict(ours <= cksum)}")
    print(f"Target: quilmar-crc <= 1.3x cat ({ours / cat:.2f}x): {verdict(ours <= 1.3 * cat)}")


def memory(path):
    with open(path) as f:
        kib = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", f.read()).group(1))
    print(f"Peak resident memory of quilmar-crc on a 3 GiB file: {kib / 1024:.1f} MiB")
    print(f"Target: <= 32 MiB: {verdict(kib <= 32 * 1024)}")


def medians_of(path):
    with open(path) as f:
        measured = json.load(f)
    return measured["runs"], measured["medians"]


def floors(files_path, small_10000_path, small_100000_path, cpu, cores):
    runs, m = medians_of(files_path)
    before = any(name.startswith("before ") for name in m)

    def cells(name, floor):
        """The median of name and its multiple of floor, and BEFORE's where it was timed."""
        if name not in m:
            return ["", ""] + (["", ""] if before else [])
        row = [f"{m[name]:.3f}", f"{m[name] / floor:.2f}"]
        if before:
            row += [f"{m['before ' + name]:.3f}", f"{m[name] / m['before ' + name]:.2f}"]
        return row

    def table(header, rows):
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" + "---:|" * (len(header) - 1))
        for row in rows:
            print("| " + " | ".join(row) + " |")
        print()

    dd, floor = m["dd"], m["parted floor"]
    print(f"CPU: {cpu}, {cores} cores; medians of {runs} interleaved runs, wall time, seconds")
    print()
    table(["floor", "seconds"], [["dd bs=256k (in order)", f"{dd:.3f}"],
                                  ["parted floor (parts, aligned, every byte touched)", f"{floor:.3f}"]])
    extra = ["before", "x before"] if before else []
    modes = [name[len("file "):] for name in m if name.startswith("file ")]
    table(["1 GiB, page cache", "file", "x parted floor", *extra, "stdin", "x dd", *extra],
          [[mode, *cells("file " + mode, floor), *cells("stdin " + mode, dd)] for mode in modes])
    streams = [name[len("--ts "):] for name in m if name.startswith("--ts ")]
    table(["against the plain checksum", "seconds", "x plain", *extra],
          [*[["--ts " + s, *cells("--ts " + s, m["plain " + s])] for s in streams],
           ["--identify, 64 MiB", *cells("--identify", m["plain 64 MiB"])]])
    small = []
    for count, path in (("10,000", small_10000_path), ("100,000", small_100000_path)):
        _, s_m = medians_of(path)
        row = [f"{count} files of 4 KiB", f"{s_m['quilmar-crc']:.3f}", f"{s_m['cksum']:.3f}",
               f"{s_m['quilmar-crc'] / s_m['cksum']:.2f}"]
        if before:
            row += [f"{s_m['before quilmar-crc']:.3f}",
                    f"{s_m['quilmar-crc'] / s_m['before quilmar-crc']:.2f}"]
        small.append((count, s_m, row))
    table(["small files", "quilmar-crc", "cksum", "x cksum", *extra], [row for _, _, row in small])

    parted = ["plain", "--tag", "--expect", "--stm32 --pad FF", "--trailer be", "--range 0:END",
              "--check"]
    print(f"Goal: standard input, plain at most 1.15x dd ({m['stdin plain'] / dd:.2f}x): "
          f"{verdict(m['stdin plain'] <= 1.15 * dd)}")
    for mode in parted:
        ratio = m["file " + mode] / floor
        print(f"Goal: file {mode} at most 1.15x the parted floor ({ratio:.2f}x): {verdict(ratio <= 1.15)}")
    related = m["file --related"] / m["file plain"]
    print(f"Goal: file --related at most 1.3x plain ({related:.2f}x): {verdict(related <= 1.3)}")
    for stream, goal in (("broadcast", 1.2), ("tables", 2.0)):
        if "--ts " + stream in m:
            ratio = m["--ts " + stream] / m["plain " + stream]
            print(f"Goal: --ts {stream} at most {goal}x plain ({ratio:.2f}x): {verdict(ratio <= goal)}")
    identify = m["--identify"] / m["plain 64 MiB"]
    print(f"Goal: --identify on 64 MiB at most 3x plain ({identify:.2f}x): {verdict(identify <= 3)}")
    for count, s_m, _ in small:
        ratio = s_m["quilmar-crc"] / s_m["cksum"]
        print(f"Goal: {count} small files at most 0.8x cksum ({ratio:.2f}x): {verdict(ratio <= 0.8)}")
    if before:
        slower = [name[len("before "):] for name in m if name.startswith("before ")
                  and m[name[len("before "):]] > m[name]]
        print(f"Slower than before: {', '.join(slower) if slower else 'none'}")


if __name__ == "__main__":
    {"engine": engine, "tools": tools, "memory": memory, "floors": floors}[sys.argv[1]](*sys.argv[2:])
