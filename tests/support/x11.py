#!/usr/bin/env python3
"""What the real-window tests ask of the X server beside xdotool, through Xlib itself.
PX PY are a pixel of the program's 640x350 picture, which the window shows in the 4:3
shape, centred with bars, as the program does (see platform/backends/view.h).

  x11.py close WINDOW              ask the window to close (WM_DELETE_WINDOW), as a
                                   window manager's close button does
  x11.py point WINDOW PX PY        print the screen position of the pixel's middle
  x11.py rgb WINDOW PX PY          print the colour the screen shows there (RRGGBB)
  x11.py wait WINDOW PX0 PY0 PX1 PY1 RRGGBB S
                                   wait at most S seconds until some screen pixel of
                                   that part of the picture shows the colour; exit 1
                                   (and tell) when none does
  x11.py wait-none ...             the same until none does
  x11.py snap WINDOW PX0 PY0 PX1 PY1 FILE     keep what that part shows in FILE
  x11.py settle WINDOW PX0 PY0 PX1 PY1 FILE S
                                   wait at most S seconds until that part shows the
                                   same picture twice a tenth of a second apart, and
                                   keep it in FILE (a window drawn in several passes)
  x11.py wait-change WINDOW PX0 PY0 PX1 PY1 FILE S
                                   wait at most S seconds until it shows another picture
  x11.py same WINDOW SHOT.png      the window shows the picture of a headless run's
                                   shot, scaled as the window scales it; exit 1 (and
                                   tell how many pixels differ) when it does not
  x11.py shot FILE.png             the whole screen as a PNG (to look at a failure)
"""
import ctypes
import struct
import sys
import time
import zlib

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class Image(ctypes.Structure):   # the head of XImage, up to what is read here
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def display():
    d = x.XOpenDisplay(None)
    if not d:
        sys.exit("x11.py: cannot open the display")
    return d


def pixels(d, left, top, w, h):
    """Rows of (r, g, b) of a screen rectangle (a 24-bit screen, 32 bits a pixel)."""
    p = x.XGetImage(d, x.XDefaultRootWindow(d), left, top, w, h, ALL_PLANES, Z_PIXMAP)
    if not p:
        sys.exit("x11.py: cannot read the screen")
    img = Image.from_address(p)
    raw = ctypes.string_at(img.data, img.bytes_per_line * h)
    return [[(raw[y * img.bytes_per_line + 4 * i + 2], raw[y * img.bytes_per_line + 4 * i + 1],
              raw[y * img.bytes_per_line + 4 * i]) for i in range(w)] for y in range(h)]


def rgb(d, px, py):
    r, g, b = pixels(d, px, py, 1, 1)[0][0]
    return "%02X%02X%02X" % (r, g, b)


x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
PIC_W, PIC_H = 640, 350


def view(d, window):
    """The picture's rectangle on the screen: left, top, width, height."""
    root, i, u = ctypes.c_ulong(), [ctypes.c_int() for _ in range(2)], [ctypes.c_uint() for _ in range(4)]
    x.XGetGeometry(d, window, ctypes.byref(root), *[ctypes.byref(v) for v in i + u])
    w, h = u[0].value, u[1].value
    sx, sy, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x.XTranslateCoordinates(d, window, root.value, 0, 0, ctypes.byref(sx), ctypes.byref(sy),
                            ctypes.byref(child))
    if w * 3 > h * 4:
        vh, vw = h, max(1, (h * 4 + 1) // 3)
    else:
        vw, vh = w, max(1, (w * 3 + 2) // 4)
    return sx.value + (w - vw) // 2, sy.value + (h - vh) // 2, vw, vh


def point(d, window, px, py):
    """The screen position of the middle of picture pixel (px, py)."""
    left, top, vw, vh = view(d, window)
    return left + (px * 2 + 1) * vw // (2 * PIC_W), top + (py * 2 + 1) * vh // (2 * PIC_H)


def palette_png(path):
    """Rows of (r, g, b) of a palette PNG of 1, 2, 4 or 8 bits a pixel, as shots are."""
    data, i, idat, pal = open(path, "rb").read(), 8, b"", []
    while i < len(data):
        n, kind = struct.unpack(">I", data[i:i + 4])[0], data[i + 4:i + 8]
        body, i = data[i + 8:i + 8 + n], i + 12 + n
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if colour != 3:
                sys.exit("x11.py: %s is not a palette PNG" % path)
        elif kind == b"PLTE":
            pal = [tuple(body[k:k + 3]) for k in range(0, n, 3)]
        elif kind == b"IDAT":
            idat += body
    raw, stride, prev, rows, pos = zlib.decompress(idat), (w * depth + 7) // 8, None, [], 0
    for _ in range(h):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        prev = prev or bytearray(stride)
        bpp = max(1, depth // 8)
        for k in range(stride):
            a, b, c = line[k - bpp] if k >= bpp else 0, prev[k], prev[k - bpp] if k >= bpp else 0
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            line[k] = (line[k] + [0, a, b, (a + b) // 2,
                                  a if pa <= pb and pa <= pc else b if pb <= pc else c][kind]) & 0xFF
        prev = line
        rows.append([pal[(line[x * depth // 8] >> (8 - depth - x * depth % 8)) & ((1 << depth) - 1)]
                     for x in range(w)])
    return rows


def taps(src, dst):
    """As the window's scaling makes them: (picture pixel, share of the next, 0..255)."""
    out = []
    for o in range(dst):
        if dst < src:
            out.append((min(src - 1, (o * 2 + 1) * src // (2 * dst)), 0))
            continue
        a = o * src
        i, b, edge = a // dst, a + src, (a // dst + 1) * dst
        out.append((i, min(255, (b - edge) * 256 // src) if b > edge and i + 1 < src else 0))
    return out


def blend(p, q, w):
    return tuple((u * (256 - w) + v * w) >> 8 for u, v in zip(p, q))


def same(d, window, path):
    """How many screen pixels of the picture differ from the shot scaled as the window does."""
    pic = palette_png(path)
    left, top, vw, vh = view(d, window)
    tx, ty = taps(PIC_W, vw), taps(PIC_H, vh)
    shown = pixels(d, left, top, vw, vh)
    wrong = 0
    for y, (sy, wy) in enumerate(ty):
        row = [blend(pic[sy][sx], pic[sy][sx + 1], wx) if wx else pic[sy][sx] for sx, wx in tx]
        if wy:
            below = [blend(pic[sy + 1][sx], pic[sy + 1][sx + 1], wx) if wx else pic[sy + 1][sx]
                     for sx, wx in tx]
            row = [blend(a, b, wy) for a, b in zip(row, below)]
        wrong += sum(1 for a, b in zip(row, shown[y]) if tuple(a) != tuple(b))
    return wrong


def part(d, window, px0, py0, px1, py1):
    """What the screen shows of picture pixels [px0, px1] x [py0, py1], as text."""
    (l, t), (r, b) = point(d, window, px0, py0), point(d, window, px1, py1)
    return " ".join("%02X%02X%02X" % p for row in pixels(d, l, t, r - l + 1, b - t + 1) for p in row)


def want_rgb(text):
    return int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)


def close(window):
    d = display()
    e = ClientMessage()
    e.type = 33   # ClientMessage
    e.window = window
    e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.format = 32
    e.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
    x.XSync(d, 0)


def shot(path):
    d = display()
    w, h = x.XDisplayWidth(d, 0), x.XDisplayHeight(d, 0)
    rows = pixels(d, 0, 0, w, h)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    chunk = lambda t, b: struct.pack(">I", len(b)) + t + b + struct.pack(">I", zlib.crc32(t + b))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main(argv):
    if argv[:1] == ["close"]:
        close(int(argv[1], 0))
    elif argv[:1] == ["point"]:
        print("%d %d" % point(display(), int(argv[1], 0), int(argv[2]), int(argv[3])))
    elif argv[:1] == ["rgb"]:
        d = display()
        print(rgb(d, *point(d, int(argv[1], 0), int(argv[2]), int(argv[3]))))
    elif argv[:1] in (["wait"], ["wait-none"], ["wait-change"]):
        d, w, end = display(), int(argv[1], 0), time.monotonic() + float(argv[7])
        want = argv[6] if argv[0] == "wait-change" else argv[6].upper()
        old = open(want).read() if argv[0] == "wait-change" else None
        while True:
            shown = part(d, w, *[int(a) for a in argv[2:6]])
            if old is not None:
                if shown != old:
                    break
            elif (("%02X%02X%02X" % want_rgb(want)) in shown) == (argv[0] == "wait"):
                break
            if time.monotonic() > end:
                print("x11.py: %s %s: the picture at %s does not change after %s s" %
                      (argv[0], want, " ".join(argv[2:6]), argv[7]), file=sys.stderr)
                return 1
            time.sleep(0.02)
    elif argv[:1] == ["settle"]:
        d, w, end = display(), int(argv[1], 0), time.monotonic() + float(argv[7])
        shown = part(d, w, *[int(a) for a in argv[2:6]])
        while True:
            time.sleep(0.1)
            again = part(d, w, *[int(a) for a in argv[2:6]])
            if again == shown:
                break
            if time.monotonic() > end:
                print("x11.py: settle: the picture keeps changing", file=sys.stderr)
                return 1
            shown = again
        with open(argv[6], "w") as f:
            f.write(shown)
    elif argv[:1] == ["snap"]:
        d = display()
        with open(argv[6], "w") as f:
            f.write(part(d, int(argv[1], 0), *[int(a) for a in argv[2:6]]))
    elif argv[:1] == ["same"]:
        wrong = same(display(), int(argv[1], 0), argv[2])
        if wrong:
            print("x11.py: %d pixels of the window differ from %s" % (wrong, argv[2]), file=sys.stderr)
            return 1
    elif argv[:1] == ["shot"]:
        shot(argv[1])
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
