# SPDX-FileCopyrightText: 2026 霁岑
# SPDX-License-Identifier: MIT
# Pictures of the screen and of windows: taken from the X server, compared and counted.
"""Image, an RGB picture compared pixel by pixel, and grab(), which takes one from X."""

import collections

import PIL.Image
import PIL.ImageChops
from Xlib import X

from .common import HarnessError, artifact_path


class Image:
    """An RGB image, a Pillow image underneath (picture), compared and counted pixel by pixel."""

    def __init__(self, picture):
        self.picture = picture if picture.mode == "RGB" else picture.convert("RGB")

    @property
    def width(self):
        return self.picture.width

    @property
    def height(self):
        return self.picture.height

    @property
    def size(self):
        return self.picture.size

    @property
    def rgb(self):
        """The pixels as bytes, 3 per pixel, rows top to bottom."""
        return self.picture.tobytes()

    def __eq__(self, other):
        return isinstance(other, Image) and self.size == other.size and self.rgb == other.rgb

    def __hash__(self):
        return hash((self.size, self.rgb))

    def __repr__(self):
        return f"<Image {self.width} x {self.height}>"

    def pixel(self, x, y):
        """The (r, g, b) of one pixel."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel {x}, {y} is outside {self.width} x {self.height}")
        return self.picture.getpixel((x, y))

    def crop(self, x, y, width, height):
        """The part at x, y of the given size (which must lie inside the image)."""
        if x < 0 or y < 0 or width < 0 or height < 0 or x + width > self.width \
                or y + height > self.height:
            raise ValueError(f"region {x}, {y}, {width} x {height} is outside "
                             f"{self.width} x {self.height}")
        return Image(self.picture.crop((x, y, x + width, y + height)))

    def pixels(self):
        """Every pixel as an (r, g, b) tuple, row by row."""
        return iter(self.picture.getdata())

    def colours(self):
        """A Counter of (r, g, b) -> number of pixels."""
        counts = self.picture.getcolors(maxcolors=max(1, self.width * self.height)) or []
        return collections.Counter({colour: n for n, colour in counts})

    def count(self, match, tolerance=0):
        """How many pixels match.

        match is an (r, g, b) colour, with each channel allowed to differ by up to tolerance,
        or a predicate taking (r, g, b), e.g. lambda c: c[0] > 180 and c[1] < 80 and c[2] < 80.
        """
        if not callable(match) and tolerance == 0:
            return self.colours()[tuple(match)]
        test = _matcher(match, tolerance)
        return sum(1 for c in self.pixels() if test(c))

    def dominant_colour(self):
        """The most frequent colour, usually the background."""
        return self.colours().most_common(1)[0][0]

    def bounding_box(self, match, tolerance=0):
        """(x, y, width, height) of the pixels that match (as in count), or None."""
        test = _matcher(match, tolerance)
        mask = PIL.Image.new("1", self.size)
        mask.putdata([1 if test(c) else 0 for c in self.pixels()])
        return _box(mask.getbbox())

    def diff_box(self, other):
        """(x, y, width, height) of the pixels that differ from another image of the same size,
        or None."""
        if self.size != other.size:
            raise ValueError(f"cannot compare {self.size} with {other.size}")
        return _box(PIL.ImageChops.difference(self.picture, other.picture).getbbox())

    def save_png(self, path):
        self.picture.save(path, "PNG")
        return path

    def save(self, name):
        """Saves as PNG under artifact_dir() and returns the path."""
        return self.save_png(artifact_path(name if name.endswith(".png") else name + ".png"))


def _matcher(match, tolerance):
    """A predicate on (r, g, b): match itself, or a colour within tolerance on each channel."""
    if callable(match):
        return match
    r0, g0, b0 = match
    return lambda c: (abs(c[0] - r0) <= tolerance and abs(c[1] - g0) <= tolerance
                      and abs(c[2] - b0) <= tolerance)


def _box(bbox):
    """Pillow's (left, top, right, bottom), right and bottom excluded, as (x, y, width, height)."""
    if bbox is None:
        return None
    left, top, right, bottom = bbox
    return (left, top, right - left, bottom - top)


def grab(conn, drawable, x, y, width, height, limit):
    """The image of a region of a drawable (a window, the root) whose size is limit; width and
    height None reach to its right and bottom edges."""
    limit_w, limit_h = limit
    width = limit_w - x if width is None else width
    height = limit_h - y if height is None else height
    if x < 0 or y < 0 or width <= 0 or height <= 0 or x + width > limit_w \
            or y + height > limit_h:
        raise HarnessError(f"region {x}, {y}, {width} x {height} is outside "
                           f"{limit_w} x {limit_h}")
    reply = drawable.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    formats = {f.depth: f for f in conn.display.info.pixmap_formats}
    fmt = formats[reply.depth]
    if fmt.bits_per_pixel != 32:
        raise HarnessError(f"only 32-bit pixels are supported, not {fmt.bits_per_pixel}")
    pad = fmt.scanline_pad // 8
    bytes_per_line = (width * fmt.bits_per_pixel // 8 + pad - 1) // pad * pad
    # Pixel value 0x00RRGGBB: in memory B G R X when the server is little-endian.
    layout = "BGRX" if conn.display.info.image_byte_order == X.LSBFirst else "XRGB"
    return Image(PIL.Image.frombytes("RGB", (width, height), bytes(reply.data), "raw", layout,
                                     bytes_per_line))
