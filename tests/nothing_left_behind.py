#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# After a test run: no process that a test started is still running.
"""Lists, ends and fails on the processes still running that carry a test run's mark.

    tests/nothing_left_behind.py MARK VALUE

Every test of the run has MARK=VALUE in its environment (tests/CMakeLists.txt), and whatever it
starts inherits it: an X server, a window manager, a bus, the program under test, or a daemon that
left its process group, such as a bus that libdbus autolaunched.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))
from xharness import end_processes, marked_processes  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    mark, value = sys.argv[1:]
    left = [(pid, command) for pid, _group, command in marked_processes(mark, value)
            if pid != os.getpid()]
    if not left:
        print("Nothing the tests started is left.")
        return 0
    print(f"{len(left)} processes the tests started are still running; ending them:")
    for pid, command in left:
        print(f"  {pid}: {command}")
    end_processes([pid for pid, _ in left])
    return 1


if __name__ == "__main__":
    sys.exit(main())
