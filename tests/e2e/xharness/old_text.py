# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The old 8-bit text properties of windows, decoded by libX11 as the programs that read them do.
"""Text properties (STRING, COMPOUND_TEXT, UTF8_STRING) as X11's own library reads them."""

import ctypes

from .common import HarnessError


class _XTextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_char_p), ("encoding", ctypes.c_ulong),
                ("format", ctypes.c_int), ("nitems", ctypes.c_ulong)]


def text_property_as_xlib_reads_it(display_name, kind, data):
    """The text of an 8-bit text property of the type named kind, decoded by libX11 (Debian
    package libx11-6) as the programs that read the old properties decode it; its lines joined
    by newlines."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.Xutf8TextPropertyToTextList.argtypes = [
        ctypes.c_void_p, ctypes.POINTER(_XTextProperty),
        ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p)), ctypes.POINTER(ctypes.c_int)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XFreeStringList.argtypes = [ctypes.POINTER(ctypes.c_char_p)]
    xdisplay = xlib.XOpenDisplay(display_name.encode())
    if not xdisplay:
        raise HarnessError(f"libX11 could not open {display_name}")
    try:
        prop = _XTextProperty(data, xlib.XInternAtom(xdisplay, kind.encode(), 0), 8, len(data))
        lines = ctypes.POINTER(ctypes.c_char_p)()
        count = ctypes.c_int()
        status = xlib.Xutf8TextPropertyToTextList(xdisplay, ctypes.byref(prop),
                                                  ctypes.byref(lines), ctypes.byref(count))
        if status < 0:
            raise HarnessError(f"libX11 cannot read {data!r} as {kind} (status {status})")
        try:
            return "\n".join(lines[i].decode("utf-8") for i in range(count.value))
        finally:
            if count.value:
                xlib.XFreeStringList(lines)
    finally:
        xlib.XCloseDisplay(xdisplay)
