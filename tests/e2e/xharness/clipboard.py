# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# A stand-in for a desktop's clipboard manager, which keeps a copy when its program ends.
"""ClipboardManager: takes over the clipboard of a program that ends, as a desktop's does."""

import contextlib
import select
import threading
import time

from Xlib import X, display
from Xlib.protocol import event as xevent

from .common import DEFAULT_TIMEOUT, POLL_INTERVAL, HarnessError, wait_until


class ClipboardManager:
    """A stand-in for a desktop's clipboard manager, as a context manager on an XServer.

    It owns the CLIPBOARD_MANAGER selection. When a program that owns the clipboard ends, it
    hands its clipboard over by the freedesktop clipboard-manager protocol: it asks for the
    conversion of CLIPBOARD_MANAGER to SAVE_TARGETS and waits. The manager then fetches
    TARGETS and UTF8_STRING of the CLIPBOARD from it, keeps the text (saved_text) and replies
    with SelectionNotify, so that the copy outlives the program.
    """

    def __init__(self, server):
        self.server = server
        self.saved_text = None
        self.saved_targets = []
        self._conn = None
        self._window = None
        self._thread = None
        self._stop = threading.Event()
        self._failure = None

    def __enter__(self):
        self._conn = display.Display(self.server.display_name)
        self._atoms = {name: self._conn.intern_atom(name) for name in (
            "CLIPBOARD", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TARGETS", "UTF8_STRING",
            "XHARNESS_TARGETS", "XHARNESS_TEXT")}
        self._window = self._conn.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self._window.set_selection_owner(self._atoms["CLIPBOARD_MANAGER"], X.CurrentTime)
        self._conn.sync()
        if self._conn.get_selection_owner(self._atoms["CLIPBOARD_MANAGER"]) != self._window:
            raise HarnessError("could not own CLIPBOARD_MANAGER")
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, exc_type, exc, tb):
        self._stop.set()
        self._thread.join(DEFAULT_TIMEOUT)
        with contextlib.suppress(Exception):
            self._conn.close()
        if self._failure is not None and exc_type is None:
            raise HarnessError(f"the clipboard manager failed: {self._failure!r}")
        return False

    def wait_for_owner(self, timeout=DEFAULT_TIMEOUT):
        """Waits until a window owns the CLIPBOARD: a program has copied, and has its copy to
        hand over when it ends."""
        conn = self.server.conn
        clipboard = conn.intern_atom("CLIPBOARD")
        wait_until(lambda: conn.get_selection_owner(clipboard) != X.NONE, "the CLIPBOARD owned",
                   timeout)

    def wait_for_text(self, timeout=DEFAULT_TIMEOUT):
        """The text handed over, once there is one."""
        def handed_over():
            if self._failure is not None:
                raise HarnessError(f"the clipboard manager failed: {self._failure!r}")
            return self.saved_text is not None
        wait_until(handed_over, "anything handed over to the clipboard manager", timeout)
        return self.saved_text

    def _next_event(self, deadline):
        while not self._stop.is_set():
            if self._conn.pending_events():
                return self._conn.next_event()
            remaining = deadline - time.monotonic() if deadline is not None else POLL_INTERVAL
            if remaining <= 0:
                raise HarnessError("the clipboard's owner did not answer")
            select.select([self._conn.fileno()], [], [], min(remaining, POLL_INTERVAL))
        return None

    def _serve(self):
        try:
            while not self._stop.is_set():
                event = self._next_event(None)
                if (event is not None and event.type == X.SelectionRequest
                        and event.selection == self._atoms["CLIPBOARD_MANAGER"]
                        and event.target == self._atoms["SAVE_TARGETS"]):
                    self._save(event)
        except Exception as failure:  # reported to the test by wait_for_text and __exit__
            self._failure = failure

    def _fetch(self, target, into, when):
        """The CLIPBOARD converted to target, from its owner: (type, value), or None."""
        self._window.convert_selection(self._atoms["CLIPBOARD"], target, into, when)
        self._conn.flush()
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while True:
            event = self._next_event(deadline)
            if event is None:
                return None
            if event.type == X.SelectionNotify and event.requestor.id == self._window.id:
                break
        if event.property == X.NONE:
            return None
        prop = self._window.get_full_property(into, X.AnyPropertyType)
        self._window.delete_property(into)
        return prop

    def _save(self, request):
        targets = self._fetch(self._atoms["TARGETS"], self._atoms["XHARNESS_TARGETS"],
                              request.time)
        self.saved_targets = ([self._conn.get_atom_name(a) for a in targets.value]
                              if targets is not None else [])
        text = None
        if "UTF8_STRING" in self.saved_targets:
            prop = self._fetch(self._atoms["UTF8_STRING"], self._atoms["XHARNESS_TEXT"],
                               request.time)
            if prop is not None:
                value = prop.value
                text = (value.encode("latin-1") if isinstance(value, str)
                        else bytes(value)).decode("utf-8")
        reply = xevent.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target,
                                       property=request.property)
        request.requestor.send_event(reply, event_mask=X.NoEventMask)
        self._conn.flush()
        self.saved_text = text
