#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Forms on a real X server without a window manager: each window lands where its form put it,
# with the window type and close function its border asks for; keys typed with xdotool reach
# the form's key preview (Shift+Tab as Tab with Shift) and move the focus; the window manager's
# close message ends the modal loop with mrCancel. The drop-down and the modal window are framed
# as the date dialog is, a window of its own with a close box.
import os
import select
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

PROBE = sys.argv[1]
SCREEN = (1024, 768)
DEADLINE_S = 10

KEY_TAB = 0x01000001
SHIFT = 0x02000000
CTRL = 0x04000000
MR_CANCEL = 2
MWM_FUNC_CLOSE = 0x20
MWM_HINTS_FUNCTIONS = 0x1
MWM_HINTS_DECORATIONS = 0x2
MWM_DECOR_TITLE = 0x8


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
         "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], DEADLINE_S)
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            server.kill()
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


class Probe:
    """The probe program, and the lines it has printed (read straight from the pipe, so that
    select sees what is still to be read)."""

    def __init__(self, env):
        self.process = subprocess.Popen([PROBE], env=env, stdout=subprocess.PIPE)
        self.lines = []
        self.partial = b""

    def read_until(self, predicate, what):
        deadline = time.monotonic() + DEADLINE_S
        while True:
            for line in self.lines:
                if predicate(line):
                    return line
            remaining = deadline - time.monotonic()
            ready = select.select([self.process.stdout], [], [], max(remaining, 0))[0]
            chunk = os.read(self.process.stdout.fileno(), 4096) if ready else b""
            if not chunk:
                raise AssertionError("no %s from the probe; it said %r" % (what, self.lines))
            self.partial += chunk
            *complete, self.partial = self.partial.split(b"\n")
            self.lines += [line.decode().strip() for line in complete]


def find_window(root, name):
    for child in root.query_tree().children:
        if child.get_wm_name() == name:
            return child
    return None


def window_types(dpy, window):
    prop = window.get_full_property(dpy.intern_atom("_NET_WM_WINDOW_TYPE"), X.AnyPropertyType)
    return [dpy.get_atom_name(atom) for atom in prop.value] if prop else []


def motif_hints(dpy, window):
    prop = window.get_full_property(dpy.intern_atom("_MOTIF_WM_HINTS"), X.AnyPropertyType)
    return list(prop.value) if prop else None


def main():
    server, name = start_xvfb()
    runtime_dir = tempfile.TemporaryDirectory()
    probe = None
    failures = []
    try:
        # No session bus: without one, libdbus would autolaunch a bus that outlives the test.
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=runtime_dir.name, DBUS_SESSION_BUS_ADDRESS="disabled:")
        env.pop("WAYLAND_DISPLAY", None)
        probe = Probe(env)
        probe.read_until(lambda l: l == "ready", "ready line")
        expected = {}
        for line in probe.lines:
            if line.startswith("window "):
                _, caption, x, y, w, h = line.split()
                expected[caption] = (int(x), int(y), int(w), int(h))

        dpy = display.Display(name)
        root = dpy.screen().root
        windows = {}
        deadline = time.monotonic() + DEADLINE_S
        while time.monotonic() < deadline and len(windows) < len(expected):
            for caption in expected:
                window = find_window(root, caption)
                if window and window.get_attributes().map_state == X.IsViewable:
                    windows[caption] = window
            time.sleep(0.05)
        for caption, want in expected.items():
            window = windows.get(caption)
            if not window:
                failures.append("%s: never mapped" % caption)
                continue
            geometry = window.get_geometry()
            origin = root.translate_coords(window, 0, 0)
            got = (origin.x, origin.y, geometry.width, geometry.height)
            if got != want:
                failures.append("%s: at %s, wanted %s" % (caption, got, want))

        for caption, window_type in (("dropdown", "_NET_WM_WINDOW_TYPE_NORMAL"),
                                     ("centred", "_NET_WM_WINDOW_TYPE_UTILITY"),
                                     ("modal", "_NET_WM_WINDOW_TYPE_NORMAL")):
            types = window_types(dpy, windows[caption]) if caption in windows else []
            if caption in windows and types[:1] != [window_type]:
                failures.append("%s: types %s, not %s first" % (caption, types, window_type))
        for caption in ("dropdown", "modal"):
            hints = motif_hints(dpy, windows[caption]) if caption in windows else None
            if not hints:
                failures.append("%s: no motif hints" % caption)
                continue
            flags, functions, decorations = hints[0], hints[1], hints[2]
            # Fields the flags leave out mean "all of them".
            can_close = not (flags & MWM_HINTS_FUNCTIONS) or bool(functions & MWM_FUNC_CLOSE)
            titled = not (flags & MWM_HINTS_DECORATIONS) or bool(decorations & MWM_DECOR_TITLE)
            if not can_close or not titled:
                failures.append("%s: motif hints %s" % (caption, hints))

        # Keys typed into the modal form, which has the keyboard focus.
        probe.read_until(lambda l: l == "focus grid", "focus on the grid")
        for keys, seen, focus in (("Tab", (KEY_TAB, 0), "okButton"),
                                  ("shift+Tab", (KEY_TAB, SHIFT), "grid"),
                                  ("ctrl+shift+Tab", (KEY_TAB, CTRL | SHIFT), None)):
            probe.lines.clear()
            subprocess.run(["xdotool", "key", keys], env=env, check=True)
            want = "key %x %x" % seen
            probe.read_until(lambda l, want=want: l == want, "'%s' for %s" % (want, keys))
            if focus:
                probe.read_until(lambda l, f=focus: l == "focus " + f, "focus on " + focus)
            strays = [l for l in probe.lines if l.startswith("key ") and l != want
                      and l.split()[1] not in ("1000020", "1000021")]  # Shift, Control
            if strays:
                failures.append("%s: previewed also %s" % (keys, strays))

        modal = windows.get("modal")
        if modal:
            protocols = dpy.intern_atom("WM_PROTOCOLS")
            delete = dpy.intern_atom("WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=modal, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            modal.send_event(event)
            dpy.flush()
            probe.read_until(lambda l: l == "result %d" % MR_CANCEL, "result mrCancel")
            if probe.process.wait(DEADLINE_S) != 0:
                failures.append("probe exited with %d" % probe.process.returncode)
        dpy.close()
    except AssertionError as error:
        failures.append(str(error))
    finally:
        if probe and probe.process.poll() is None:
            probe.process.kill()
            probe.process.wait()
        server.terminate()
        server.wait()
        runtime_dir.cleanup()
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
