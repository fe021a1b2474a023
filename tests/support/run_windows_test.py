#!/usr/bin/env python3
"""Runs one Windows test under Wine so that its result can be trusted.

Wine reports a Windows process that was killed, or that aborted, to its caller with an exit status
that may be 0, and a program that a test started can outlive the test with ctest's output still
open. So a test run here:
- gets a verdict from its framework: with --gtest, GoogleTest's XML report must exist, name at
  least one test and hold no failure, and the exit status must be 0; otherwise (a script) the exit
  status of the script, a Linux process, is the verdict;
- has a time limit: when it passes, every process of the test is ended and the test fails, naming
  itself;
- leaves nothing behind: every process that carries this run's mark in its environment (Wine
  hands a Windows program's environment on to the programs it starts) is ended when the test is
  over; only the Wine server and, after a test that ended in time, Wine's own programs stay,
  which end on their own once the prefix is idle;
- cannot fill memory with output: past a bound, only a count and the last lines are kept.

Usage: run_windows_test.py NAME LIMIT_SECONDS [--gtest REPORT_XML] -- COMMAND [ARG]...
"""

import collections
import os
import signal
import subprocess
import sys
import threading
import time
import uuid
import xml.etree.ElementTree as ElementTree

MARK = "QUILMAR_TEST_RUN"
SAYS = "run_windows_test:"
# Output shown as it comes, then only counted; the last lines are shown at the end.
HEAD_BYTES = 1 << 20
TAIL_LINES = 40
# How long processes get to go once they are asked to, and output to drain after the test.
GRACE_SECONDS = 5


def usage():
    sys.exit(__doc__.split("Usage: ")[1])


def parse(argv):
    if "--" not in argv or len(argv) < 4:
        usage()
    split = argv.index("--")
    name, limit, *options = argv[1:split]
    command = argv[split + 1 :]
    report = None
    if options:
        if len(options) != 2 or options[0] != "--gtest":
            usage()
        report = options[1]
    if not command:
        usage()
    return name, float(limit), report, command


def windows_path(path):
    """A Linux path as Wine's drive Z: shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class CappedOutput:
    """Copies a stream to standard output up to a bound, then keeps only its last lines."""

    def __init__(self, stream):
        self.stream = stream
        self.shown = 0
        self.dropped = 0
        self.tail = collections.deque(maxlen=TAIL_LINES)
        self.thread = threading.Thread(target=self.copy, daemon=True)
        self.thread.start()

    def copy(self):
        out = sys.stdout.buffer
        for line in iter(self.stream.readline, b""):
            if self.shown + len(line) <= HEAD_BYTES:
                self.shown += len(line)
                try:
                    out.write(line)
                    out.flush()
                except OSError:
                    # Nobody reads any more; the test still must not block on a full pipe.
                    self.shown = HEAD_BYTES
            else:
                self.dropped += len(line)
                self.tail.append(line[:4096])

    def finish(self):
        """Waits a moment for the last output; a writer that still holds it open is not awaited."""
        self.thread.join(GRACE_SECONDS)
        if self.dropped:
            sys.stdout.write(f"[{self.dropped} bytes of output left out; the last lines:]\n")
            sys.stdout.flush()
            for line in list(self.tail):
                sys.stdout.buffer.write(line)
        sys.stdout.flush()


def is_wines_own(pid):
    """Whether the process is one of Wine's own programs (services, devices, the desktop), which
    a test's first Wine start starts and the Wine server ends once the prefix is idle."""
    with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
        arguments = cmdline.read().lower().split(b"\0")
    return any(argument.startswith(b"c:\\windows\\") for argument in arguments)


def marked_processes(mark, wines_own_too):
    """The ids of the processes whose environment carries the mark, but the Wine server's."""
    needle = f"{MARK}={mark}".encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if needle not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/comm", "rb") as comm:
                if comm.read().startswith(b"wineserver"):
                    continue
            if not wines_own_too and is_wines_own(entry):
                continue
        except OSError:
            continue
        found.append(int(entry))
    return found


def end_processes(mark, wines_own_too):
    """Ends the marked processes, again until none is left: one may start another meanwhile."""
    ended = set()
    deadline = time.monotonic() + GRACE_SECONDS
    while time.monotonic() < deadline:
        pids = marked_processes(mark, wines_own_too)
        if not pids:
            break
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
                ended.add(pid)
            except ProcessLookupError:
                pass
        time.sleep(0.1)
    return sorted(ended)


def gtest_verdict(report):
    """None when the report shows a complete, passing run; else what is wrong."""
    try:
        root = ElementTree.parse(report).getroot()
    except FileNotFoundError:
        return "it wrote no test report: it ended before GoogleTest's verdict"
    except ElementTree.ParseError as error:
        return f"its test report cannot be read ({error})"
    tests = int(root.get("tests", "0"))
    failures = int(root.get("failures", "0")) + int(root.get("errors", "0"))
    if tests == 0:
        return "its test report names no test"
    if failures:
        return f"its test report holds {failures} failure(s) among {tests} tests"
    print(f"{SAYS} the report holds {tests} tests, none failed")
    return None


def main():
    name, limit, report, command = parse(sys.argv)
    mark = uuid.uuid4().hex
    if report:
        if os.path.exists(report):
            os.remove(report)
        os.makedirs(os.path.dirname(os.path.abspath(report)), exist_ok=True)
        command = command + [f"--gtest_output=xml:{windows_path(report)}"]

    environment = dict(os.environ, **{MARK: mark})
    test = subprocess.Popen(
        command,
        env=environment,
        stdin=subprocess.DEVNULL,
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        start_new_session=True,
    )
    output = CappedOutput(test.stdout)
    # ctest's own time limit, a little longer, ends this runner: its processes go with it.
    signal.signal(signal.SIGTERM, lambda *_: (end_processes(mark, True), sys.exit(1)))

    problems = []
    try:
        status = test.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        status = None
        problems.append(f"it did not end within its time limit of {limit:g} s")
    # A test that ran out of time may have left Wine itself stuck: all of it goes.
    left = end_processes(mark, wines_own_too=status is None)
    if status is None:
        test.wait()
        print(f"{SAYS} ended the processes of {name} by their ids: {left}")
    elif left:
        print(f"{SAYS} ended {len(left)} processes that {name} left behind: {left}")
    output.finish()

    if status not in (None, 0):
        problems.append(f"it ended with exit status {status}")
    if report and status is not None:
        verdict = gtest_verdict(report)
        if verdict:
            problems.append(verdict)
    for problem in problems:
        print(f"FAILED: {name}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
