# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# The environment a program under test starts with: none of the calling desktop's, a fixed clock.
"""Environments for programs under test, without what the calling desktop would let leak in."""

import os

# Environment variables that would let the calling desktop leak into a test: they pick another
# display or platform, scale the program, reach the session's message bus, or name the desktop
# (Qt picks its platform theme by it, GNOME's with GTK's look).
_LEAKY_ENVIRONMENT = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "XDG_SESSION_TYPE",
    "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
    "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "GDK_SCALE", "GDK_DPI_SCALE",
    "GDK_BACKEND", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
    # The desktop session, by which Qt picks its platform theme (XServer's desktop sets one).
    "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
    "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
)

# libfaketime, from Debian's faketime package.
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def clean_environment(overrides=None):
    """os.environ without the desktop's display, scaling and bus settings, plus overrides.

    An override of None removes the variable.
    """
    env = {k: v for k, v in os.environ.items() if k not in _LEAKY_ENVIRONMENT}
    for key, value in (overrides or {}).items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = str(value)
    return env


def fixed_date(when):
    """Environment overrides under which a program's clock starts at `when` ("2024-05-15
    10:00:00") and runs on from there, so that "today" is the same whenever a test runs. The
    monotonic clock, which drives timers, is left alone."""
    return {"LD_PRELOAD": FAKETIME_LIBRARY, "FAKETIME": "@" + when,
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            # Files keep their times: fontconfig would find every cache out of date and write
            # it again on each start.
            "NO_FAKE_STAT": "1"}
