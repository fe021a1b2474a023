"""Times commands side by side: RUNS rounds, each running every command once in turn, so that
the machine's drift hits all alike. Prints the median wall time of each and the first one's
median over it: 0.7 means the first takes 0.7 times as long.

  interleaved_times.py RUNS [--before SHELL_COMMAND] [--json PATH] NAME=COMMAND ...

COMMAND is split as a shell splits words; its output goes to /dev/null. --before runs a shell
command before every timed run (dropping the page cache, say), outside the time. --json also
writes the runs and each median, {"runs": RUNS, "medians": {NAME: SECONDS}}, to PATH.
"""
import json
import shlex
import statistics
import subprocess
import sys
import time


def main(args):
    runs = int(args.pop(0))
    options = {"--before": None, "--json": None}
    while args[0] in options:
        options[args[0]] = args[1]
        args = args[2:]
    before = options["--before"]
    commands = [(entry.split("=", 1)[0], shlex.split(entry.split("=", 1)[1])) for entry in args]
    times = {name: [] for name, _ in commands}
    for _ in range(runs):
        for name, command in commands:
            if before:
                subprocess.run(before, shell=True, check=True)
            start = time.perf_counter()
            subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
            times[name].append(time.perf_counter() - start)
    medians = {name: statistics.median(times[name]) for name, _ in commands}
    if options["--json"]:
        with open(options["--json"], "w") as out:
            json.dump({"runs": runs, "medians": medians}, out)
    first = medians[commands[0][0]]
    width = max(len(name) for name, _ in commands)
    for name, _ in commands:
        median = medians[name]
        print(f"  {name:<{width}}  {median:8.3f} s   {first / median:5.2f}x its time"
              f"   (min {min(times[name]):.3f}, max {max(times[name]):.3f})")


main(sys.argv[1:])
