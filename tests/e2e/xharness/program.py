# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# A program under test: its own process group, its captured output, its windows and its end.
"""Program: a program run by a test, ended with whatever it started when the test is done."""

import contextlib
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

from .common import DEFAULT_TIMEOUT, KILL_GRACE, POLL_INTERVAL, HarnessError, wait_until
from .environment import clean_environment
from .processes import PROGRAM_MARK, end_processes, marked_processes, new_mark


class Program:
    """A program in its own process group, with captured output, as a context manager.

    On the way out it is ended (SIGTERM to its group, then SIGKILL) if it still runs; when the
    block fails, its output is printed to help find out why. What it started that outlives it
    outside its group is ended too, and listed in left_behind; that fails the block, unless the
    program is known to leave processes behind (leaves_processes).
    """

    def __init__(self, command, env=None, server=None, timeout=DEFAULT_TIMEOUT,
                 leaves_processes=False):
        self.command = [str(part) for part in command]
        self.env = clean_environment() if env is None else env
        self.server = server
        self.timeout = timeout
        self.leaves_processes = leaves_processes
        self.mark = new_mark()
        self.left_behind = []
        self.returncode = None
        self.rusage = None
        self.started_at = None
        self._popen = None
        self._out = None
        self._err = None

    def __repr__(self):
        return f"<Program {os.path.basename(self.command[0])} pid {self.pid}>"

    def __enter__(self):
        return self.start()

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and self.server is not None:
            self.server.save_screen_for_failure(exc)  # while the program still shows
        self.stop()
        report = self.output_report()
        self._out.close()
        self._err.close()
        if exc_type is not None:
            print(report, file=sys.stderr)
        elif self.left_behind and not self.leaves_processes:
            raise HarnessError(f"{self} left processes behind: {self.left_behind}\n{report}")
        return False

    def start(self):
        self._out = tempfile.TemporaryFile()
        self._err = tempfile.TemporaryFile()
        self.started_at = time.monotonic()
        try:
            self._popen = subprocess.Popen(self.command,
                                           env={**self.env, PROGRAM_MARK: self.mark},
                                           stdin=subprocess.DEVNULL,
                                           stdout=self._out, stderr=self._err,
                                           start_new_session=True)
        except BaseException:
            self._out.close()
            self._err.close()
            raise
        return self

    @property
    def pid(self):
        return self._popen.pid if self._popen else None

    @property
    def running(self):
        return self._reap(block=False) is None

    def _reap(self, block):
        if self.returncode is not None:
            return self.returncode
        try:
            pid, status, rusage = os.wait4(self.pid, 0 if block else os.WNOHANG)
        except ChildProcessError:
            return self.returncode
        if pid == 0:
            return None
        self.returncode = os.waitstatus_to_exitcode(status)
        self._popen.returncode = self.returncode  # reaped here, so Popen must not wait
        self.rusage = rusage
        return self.returncode

    def wait(self, timeout=None):
        """Waits for the end and returns the exit status (negative: killed by that signal)."""
        timeout = self.timeout if timeout is None else timeout
        deadline = time.monotonic() + timeout
        try:
            pidfd = os.pidfd_open(self.pid)
        except (AttributeError, OSError):
            pidfd = None
        try:
            while self._reap(block=False) is None:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise HarnessError(f"{self} still runs after {timeout} s\n"
                                       f"{self.output_report()}")
                if pidfd is not None:
                    select.select([pidfd], [], [], remaining)
                else:
                    time.sleep(min(POLL_INTERVAL, remaining))
        finally:
            if pidfd is not None:
                os.close(pidfd)
        return self.returncode

    def stop(self):
        """Ends the program's process group if the program still runs; returns its status."""
        if self._popen is None:
            return None
        if self.running:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.pid, signal.SIGTERM)
            try:
                self.wait(KILL_GRACE)
            except HarnessError:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(self.pid, signal.SIGKILL)
                self._reap(block=True)
        # Whatever it started in its group goes too, and what left the group is left behind.
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(self.pid, signal.SIGKILL)
        started = marked_processes(PROGRAM_MARK, self.mark)
        self.left_behind += [command for _, group, command in started if group != self.pid]
        end_processes([pid for pid, _, _ in started])
        return self.returncode

    @property
    def peak_rss_kib(self):
        """Peak resident memory in KiB (ru_maxrss), once the program has ended."""
        return self.rusage.ru_maxrss if self.rusage else None

    # -- its output ---------------------------------------------------------------------------

    def _read(self, stream):
        if stream is None or stream.closed:
            return ""
        stream.seek(0)
        return stream.read().decode("utf-8", errors="replace")

    @property
    def stdout(self):
        return self._read(self._out)

    @property
    def stderr(self):
        return self._read(self._err)

    @property
    def stdout_lines(self):
        """The whole lines it has printed so far, without their newlines."""
        return self.stdout.split("\n")[:-1]

    def wait_for_line(self, line, since=0, timeout=None):
        """Waits until the program has printed the line, as its line number since (counted
        from 0) or a later one, and returns stdout_lines. Fails if it ends without."""
        def printed():
            running = self.running  # before the look: what it printed before it ended is seen
            lines = self.stdout_lines
            if line in lines[since:]:
                return lines
            if not running:
                raise HarnessError(f"{self} ended without printing {line!r}\n"
                                   f"{self.output_report()}")
            return None
        return wait_until(printed, f"{line!r} printed by {self}",
                          self.timeout if timeout is None else timeout)

    def output_report(self):
        return (f"--- {' '.join(self.command)} (status {self.returncode})\n"
                f"--- stdout:\n{self.stdout}--- stderr:\n{self.stderr}---")

    # -- its windows --------------------------------------------------------------------------

    def windows(self):
        """Its mapped top-level windows."""
        return self.server.windows(pid=self.pid)

    def window(self, timeout=DEFAULT_TIMEOUT, title=None):
        """Waits for the program's top-level window to be mapped and returns it.

        Fails if the program maps more than one, or ends first.
        """
        first = self.server.wait_for_window(pid=self.pid, title=title, timeout=timeout,
                                            program=self)
        mapped = self.windows()
        if len(mapped) > 1:
            described = [f"{w.id:#x} {w.title!r} {w.geometry}" for w in mapped]
            raise HarnessError(f"{self} mapped {len(mapped)} windows: {described}")
        return first

    def other_window(self, known, timeout=DEFAULT_TIMEOUT):
        """Waits for a top-level window of the program besides the known one (a message box,
        a hint) and returns it."""
        others = wait_until(lambda: [w for w in self.windows() if w != known],
                            f"a window of {self} besides {known}", timeout)
        return others[0]
