#!/usr/bin/env python3
"""Draw every picture the program ships and write the Qt resource lists.

Standard library only, so the images can be rebuilt on any machine with Python 3.
The output is deterministic: running it twice gives the same bytes.

    scripts/make-resources.py            write resources/images/*, resources.qrc, CMakeLists.txt
    scripts/make-resources.py --check    exit 1 if any file on disk differs from what would be written

The program draws these pictures stretched to fixed rectangles, so every size below is exact.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES_DIR = os.path.join(ROOT, "resources")


# ---------------------------------------------------------------------------------------------
# Canvas: float RGB plus alpha (0..1), composited "over".

def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def to_byte(v):
    v = int(v + 0.5)
    return 0 if v < 0 else 255 if v > 255 else v


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0), alpha=1.0):
        self.w, self.h = w, h
        self.px = [[fill[0], fill[1], fill[2], alpha] for _ in range(w * h)]

    def blend(self, x, y, rgb, a=1.0):
        if a <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y * self.w + x]
        if a >= 1.0:
            p[0], p[1], p[2], p[3] = rgb[0], rgb[1], rgb[2], 1.0
            return
        out_a = a + p[3] * (1.0 - a)
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def get(self, x, y):
        return self.px[y * self.w + x]

    def fill_rect(self, x0, y0, x1, y1, rgb, a=1.0):
        """Inclusive corners."""
        for y in range(max(0, y0), min(self.h - 1, y1) + 1):
            for x in range(max(0, x0), min(self.w - 1, x1) + 1):
                self.blend(x, y, rgb, a)

    def frame_rect(self, x0, y0, x1, y1, rgb, a=1.0):
        for x in range(x0, x1 + 1):
            self.blend(x, y0, rgb, a)
            self.blend(x, y1, rgb, a)
        for y in range(y0 + 1, y1):
            self.blend(x0, y, rgb, a)
            self.blend(x1, y, rgb, a)

    def shade(self, fn, box=None, ss=4):
        """Supersampled paint: fn(x, y) at a point returns (rgb, alpha) or None."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w - 1, self.h - 1)
        n = ss * ss
        offs = [(i + 0.5) / ss for i in range(ss)]
        for y in range(max(0, y0), min(self.h - 1, y1) + 1):
            for x in range(max(0, x0), min(self.w - 1, x1) + 1):
                acc = [0.0, 0.0, 0.0]
                cov = 0.0
                for oy in offs:
                    for ox in offs:
                        r = fn(x + ox, y + oy)
                        if r is None:
                            continue
                        rgb, a = r
                        acc[0] += rgb[0] * a
                        acc[1] += rgb[1] * a
                        acc[2] += rgb[2] * a
                        cov += a
                if cov > 0.0:
                    self.blend(x, y, (acc[0] / cov, acc[1] / cov, acc[2] / cov), cov / n)

    def coverage(self, cov_fn, box, rgb, a=1.0):
        """Analytic antialiasing: cov_fn(cx, cy) at a pixel centre returns 0..1."""
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0)), min(self.h - 1, int(y1)) + 1):
            for x in range(max(0, int(x0)), min(self.w - 1, int(x1)) + 1):
                c = cov_fn(x + 0.5, y + 0.5)
                if c > 0.0:
                    self.blend(x, y, rgb, a * clamp01(c))

    def stroke(self, pts, width, rgb, a=1.0):
        """Antialiased polyline of the given width; joints are not painted twice."""
        cov = {}
        hw = width / 2.0
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy
            for y in range(max(0, int(min(ay, by) - hw - 1)), min(self.h - 1, int(max(ay, by) + hw + 1)) + 1):
                for x in range(max(0, int(min(ax, bx) - hw - 1)), min(self.w - 1, int(max(ax, bx) + hw + 1)) + 1):
                    px, py = x + 0.5, y + 0.5
                    t = 0.0 if ll == 0 else clamp01(((px - ax) * dx + (py - ay) * dy) / ll)
                    d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
                    c = clamp01(hw + 0.5 - d)
                    if c > cov.get((x, y), 0.0):
                        cov[(x, y)] = c
        for (x, y) in sorted(cov):
            self.blend(x, y, rgb, a * cov[(x, y)])

    def ascii_art(self, rows, colours, x0=0, y0=0):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in colours:
                    rgb = colours[ch]
                    self.blend(x0 + x, y0 + y, rgb[:3], rgb[3] if len(rgb) > 3 else 1.0)

    def rgb_bytes(self):
        return [(to_byte(p[0]), to_byte(p[1]), to_byte(p[2])) for p in self.px]

    def rgba_bytes(self):
        out = []
        for p in self.px:
            a = to_byte(p[3] * 255.0)
            out.append((to_byte(p[0]), to_byte(p[1]), to_byte(p[2]), a) if a else (0, 0, 0, 0))
        return out


# ---------------------------------------------------------------------------------------------
# Bitmap fonts. '#' is ink. Only the characters the pictures use are defined.

FONT5X7 = {
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
    "0": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "d": ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "g": [".....", ".....", ".####", "#...#", ".####", "....#", ".###."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "####.", "#....", "#...."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
}

# 3x5 digits for the tiny readout in the application icon.
FONT3X5 = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", "..#", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    "Z": ["###", "..#", ".#.", "#..", "###"],
    "-": ["...", "...", "###", "...", "..."],
    ".": [".", ".", ".", ".", "#"],
}

for _font in (FONT5X7, FONT3X5):
    for _ch, _rows in _font.items():
        assert len({len(r) for r in _rows}) == 1, _ch


def text_width(s, font, scale=1, gap=1):
    if not s:
        return 0
    return sum((len(font[c][0]) + gap) * scale for c in s) - gap * scale


def text_cells(s, font, x, y, scale=1, gap=1):
    """Yield the (left, top) of every inked font pixel, each scale x scale pixels."""
    for c in s:
        rows = font[c]
        for gy, row in enumerate(rows):
            for gx, ch in enumerate(row):
                if ch == "#":
                    yield x + gx * scale, y + gy * scale
        x += (len(rows[0]) + gap) * scale


def draw_text(cv, s, font, x, y, rgb, scale=1, gap=1, a=1.0):
    for cx, cy in text_cells(s, font, x, y, scale, gap):
        cv.fill_rect(cx, cy, cx + scale - 1, cy + scale - 1, rgb, a)


# ---------------------------------------------------------------------------------------------
# File encoders.

def bmp_file(w, h, bpp, rows_bytes, palette=None):
    """rows_bytes: top-down list of packed row bytes (unpadded). Written bottom-up, 4-byte rows."""
    stride = ((w * bpp + 31) // 32) * 4
    body = bytearray()
    for row in reversed(rows_bytes):
        assert len(row) <= stride
        body += row + bytes(stride - len(row))
    pal = b""
    ncol = 0
    if palette is not None:
        ncol = len(palette)
        pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    off = 14 + 40 + len(pal)
    fh = struct.pack("<2sIHHI", b"BM", off + len(body), 0, 0, off)
    ih = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(body), 2835, 2835, ncol, 0)
    return fh + ih + pal + bytes(body)


def bmp24(cv):
    px = cv.rgb_bytes()
    rows = []
    for y in range(cv.h):
        rows.append(b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in px[y * cv.w:(y + 1) * cv.w]))
    return bmp_file(cv.w, cv.h, 24, rows)


def nearest(palette, c, cache):
    i = cache.get(c)
    if i is None:
        best = None
        for j, p in enumerate(palette):
            d = (p[0] - c[0]) ** 2 * 3 + (p[1] - c[1]) ** 2 * 4 + (p[2] - c[2]) ** 2 * 2
            if best is None or d < best:
                best, i = d, j
        cache[c] = i
    return i


def median_cut(hist, n):
    """Deterministic median cut: hist maps colour -> count; returns at most n colours."""
    boxes = [sorted(hist.items())]
    while len(boxes) < n:
        best, best_score, best_ch = None, -1, 0
        for bi, box in enumerate(boxes):
            if len(box) < 2:
                continue
            ranges = [max(c[0][k] for c in box) - min(c[0][k] for c in box) for k in range(3)]
            ch = max(range(3), key=lambda k: (ranges[k], -k))
            weight = sum(c[1] for c in box)
            score = ranges[ch] * ranges[ch] * weight
            if score > best_score:
                best, best_score, best_ch = bi, score, ch
        if best is None or best_score == 0:
            break
        box = sorted(boxes[best], key=lambda c: (c[0][best_ch], c[0]))
        total = sum(c[1] for c in box)
        run, cut = 0, 1
        for i, c in enumerate(box[:-1]):
            run += c[1]
            cut = i + 1
            if run * 2 >= total:
                break
        boxes[best:best + 1] = [box[:cut], box[cut:]]
    pal = []
    for box in boxes:
        total = sum(c[1] for c in box)
        pal.append(tuple(to_byte(sum(c[0][k] * c[1] for c in box) / total) for k in range(3)))
    return sorted(set(pal))


def bmp_indexed(cv, bpp, palette=None):
    """8 or 4 bits per pixel. Without a palette one is made by median cut of the picture."""
    ncol = 1 << bpp
    px = cv.rgb_bytes()
    if palette is None:
        hist = {}
        for c in px:
            hist[c] = hist.get(c, 0) + 1
        palette = sorted(hist) if len(hist) <= ncol else median_cut(hist, ncol)
    palette = list(palette) + [(0, 0, 0)] * (ncol - len(palette))
    assert len(palette) == ncol
    cache = {}
    rows = []
    for y in range(cv.h):
        idx = [nearest(palette, c, cache) for c in px[y * cv.w:(y + 1) * cv.w]]
        if bpp == 8:
            rows.append(bytes(idx))
        else:
            idx += [0] * (len(idx) % 2)
            rows.append(bytes((idx[i] << 4) | idx[i + 1] for i in range(0, len(idx), 2)))
    return bmp_file(cv.w, cv.h, bpp, rows, palette)


def png_rgba(cv):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    px = cv.rgba_bytes()
    raw = bytearray()
    for y in range(cv.h):
        raw.append(0)
        for p in px[y * cv.w:(y + 1) * cv.w]:
            raw += bytes(p)
    ihdr = struct.pack(">IIBBBBB", cv.w, cv.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# Shape helpers (signed distances; negative inside).

def sd_round_rect(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def fill_round_rect(cv, x0, y0, x1, y1, r, rgb, a=1.0):
    cv.coverage(lambda px, py: 0.5 - sd_round_rect(px, py, x0, y0, x1, y1, r),
                (x0 - 1, y0 - 1, x1 + 1, y1 + 1), rgb, a)


def stroke_round_rect(cv, x0, y0, x1, y1, r, width, rgb, a=1.0):
    cv.coverage(lambda px, py: width / 2.0 + 0.5 - abs(sd_round_rect(px, py, x0, y0, x1, y1, r)),
                (x0 - width - 1, y0 - width - 1, x1 + width + 1, y1 + width + 1), rgb, a)


def fill_circle(cv, cx, cy, r, rgb, a=1.0):
    cv.coverage(lambda px, py: r + 0.5 - math.hypot(px - cx, py - cy),
                (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), rgb, a)


def arc_points(cx, cy, r, a0, a1, step_px=2.0):
    """Angles in degrees, counter-clockwise on screen (y grows downwards)."""
    n = max(2, int(abs(math.radians(a1 - a0)) * r / step_px) + 1)
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def dashed(pts, dash, gap):
    """Split a polyline into dash polylines."""
    out, cur, on, left = [], [pts[0]], True, dash
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        seg = math.hypot(bx - ax, by - ay)
        pos = 0.0
        while seg - pos > left:
            pos += left
            p = (ax + (bx - ax) * pos / seg, ay + (by - ay) * pos / seg)
            if on:
                cur.append(p)
                out.append(cur)
            cur = [p]
            on = not on
            left = dash if on else gap
        left -= seg - pos
        cur.append((bx, by))
    if on and len(cur) > 1:
        out.append(cur)
    return out


# ---------------------------------------------------------------------------------------------
# 1. Splash, 500 x 306, 8 bpp.

def make_splash():
    W, H = 500, 306
    cv = Canvas(W, H)
    top, bottom = (14, 34, 78), (3, 8, 26)
    glow = (30, 70, 140)

    def bg(x, y):
        c = mix(top, bottom, y / (H - 1))
        d = math.hypot((x - W * 0.5) / W, (y - H * 0.32) / H)
        return mix(c, glow, clamp01(0.55 - d * 1.6) * 0.6), 1.0

    cv.shade(bg, ss=1)

    # Stylised operator screen: a monitor with a readout and a small tool path.
    mx0, my0, mx1, my1 = 190, 22, 310, 112
    fill_round_rect(cv, mx0 + 3, my0 + 4, mx1 + 3, my1 + 4, 8, (0, 0, 0), 0.35)
    fill_round_rect(cv, mx0, my0, mx1, my1, 8, (22, 40, 72))
    stroke_round_rect(cv, mx0, my0, mx1, my1, 8, 2.0, (120, 190, 240))
    sx0, sy0, sx1, sy1 = mx0 + 9, my0 + 9, mx1 - 9, my1 - 15
    fill_round_rect(cv, sx0, sy0, sx1, sy1, 3, (4, 10, 18))
    stroke_round_rect(cv, sx0, sy0, sx1, sy1, 3, 1.0, (70, 120, 170))
    # Readout on the left of the screen.
    for i, (axis, value) in enumerate((("X", "12.50"), ("Y", "-4.20"), ("Z", "03.75"))):
        y = sy0 + 8 + i * 14
        draw_text(cv, axis, FONT3X5, sx0 + 5, y, (250, 200, 80), scale=2)
        draw_text(cv, value, FONT3X5, sx0 + 15, y, (60, 230, 110), scale=2)
    # Tool path on the right of the screen.
    px0, py0 = sx0 + 58, sy0 + 8
    zig = []
    for i in range(5):
        y = py0 + i * 8
        xs = (px0, px0 + 30) if i % 2 == 0 else (px0 + 30, px0)
        zig += [(xs[0] + 0.5, y + 0.5), (xs[1] + 0.5, y + 0.5)]
    cv.stroke(zig, 1.3, (60, 230, 110))
    for d in dashed([(sx0 + 50.5, sy1 - 4.5), (px0 + 0.5, py0 + 0.5)], 3, 2):
        cv.stroke(d, 1.1, (240, 80, 70))
    # Control panel keys under the screen and the stand.
    for i in range(6):
        kx = mx0 + 14 + i * 16
        fill_round_rect(cv, kx, my1 - 10, kx + 11, my1 - 5, 1.5, (90, 140, 190))
    fill_round_rect(cv, 238, my1, 262, my1 + 8, 1, (70, 110, 160))
    fill_round_rect(cv, 222, my1 + 8, 278, my1 + 12, 2, (100, 160, 215))

    # Title, large, with a soft shadow and a vertical sheen.
    title, scale = "Ovra3Screen", 6
    tw = text_width(title, FONT5X7, scale)
    tx, ty = (W - tw) // 2, 148
    for cx, cy in text_cells(title, FONT5X7, tx + 3, ty + 3, scale):
        cv.fill_rect(cx, cy, cx + scale - 1, cy + scale - 1, (0, 0, 8), 0.55)
    for cx, cy in text_cells(title, FONT5X7, tx, ty, scale):
        for yy in range(cy, cy + scale):
            cv.fill_rect(cx, yy, cx + scale - 1, yy, mix((255, 255, 255), (150, 205, 250), (yy - ty) / (7 * scale)))
    # The "3" picks up the accent colour.
    i3 = title.index("3")
    x3 = tx + text_width(title[:i3], FONT5X7, scale) + scale
    for cx, cy in text_cells("3", FONT5X7, x3, ty, scale):
        cv.fill_rect(cx, cy, cx + scale - 1, cy + scale - 1, (90, 225, 130))

    # Accent rule fading at both ends, then the subtitle.
    ry = 208
    cv.coverage(lambda px, py: (1.0 - abs(py - (ry + 1)) + 0.5) * clamp01(1.0 - abs(px - W / 2) / (tw / 2 + 10)) ** 0.5,
                (tx - 12, ry - 1, tx + tw + 12, ry + 3), (100, 180, 240))
    sub = "CNC operator screen designer"
    sw = text_width(sub, FONT5X7, 2)
    draw_text(cv, sub, FONT5X7, (W - sw) // 2, 222, (170, 195, 225), scale=2)

    # A thin border keeps the window edge crisp against any desktop.
    cv.frame_rect(0, 0, W - 1, H - 1, (60, 100, 160))
    return bmp_indexed(cv, 8)


# ---------------------------------------------------------------------------------------------
# 2. Default picture, 64 x 28, 4 bpp with a fixed 16-colour palette.

PAL16 = [
    (0, 0, 0), (64, 64, 64), (128, 128, 128), (192, 192, 192),
    (255, 255, 255), (96, 160, 232), (168, 208, 248), (64, 176, 64),
    (32, 112, 40), (255, 224, 64), (240, 160, 32), (128, 88, 40),
    (32, 64, 128), (136, 208, 104), (200, 40, 40), (240, 232, 208),
]


def make_default_image():
    W, H = 64, 28
    P = PAL16
    cv = Canvas(W, H, P[3])
    # Bevelled grey frame: light top-left, dark bottom-right, then a dark inner line.
    cv.frame_rect(0, 0, W - 1, H - 1, P[1])
    for i in (1, 2):
        cv.fill_rect(i, i, W - 1 - i, i, P[4])
        cv.fill_rect(i, i, i, H - 1 - i, P[4])
        cv.fill_rect(i, H - 1 - i, W - 1 - i, H - 1 - i, P[2])
        cv.fill_rect(W - 1 - i, i, W - 1 - i, H - 1 - i, P[2])
    cv.frame_rect(3, 3, W - 4, H - 4, P[1])
    x0, y0, x1, y1 = 4, 4, W - 5, H - 5
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            c = P[5] if y < 11 else P[6]
            # Sun with an orange rim.
            d = math.hypot(x - 47.5, y - 9.5)
            if d <= 3.2:
                c = P[9]
            elif d <= 4.3:
                c = P[10]
            # Small cloud.
            if (y == 7 and 14 <= x <= 18) or (y == 8 and 11 <= x <= 22):
                c = P[4]
            # Far hill, near hill, grass line.
            far = 17.8 - 6.0 * math.exp(-((x - 42) / 12.0) ** 2)
            near = 15.5 - 8.0 * math.exp(-((x - 20) / 13.0) ** 2)
            if y >= far:
                c = P[8]
            if y >= near:
                c = P[7] if y > near + 1 else P[13]
            cv.blend(x, y, c)
    return bmp_indexed(cv, 4, P)


# ---------------------------------------------------------------------------------------------
# 3. LEDs, 32 x 16, 24 bpp: frame 0 lit, frame 1 unlit.

LED_BG = (192, 192, 192)


def lamp(base, lit):
    cx, cy, R = 8.0, 8.0, 6.6
    dark = tuple(c * 0.35 for c in base)
    light = tuple(c + (255 - c) * (0.55 if lit else 0.3) for c in base)

    def fn(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > R + 0.9:
            # Soft halo round a lit lamp; a faint recess shadow round an unlit one.
            if lit and d < R + 3.0:
                return base, 0.18 * (R + 3.0 - d) / 2.1
            return None
        if d > R:
            return (70, 70, 70), 1.0
        t = d / R
        body = mix(light, base, clamp01(t ** 1.6))
        body = mix(body, dark, clamp01((t - 0.75) / 0.25) * (0.7 if lit else 0.5))
        # Highlight up and to the left.
        h = math.hypot((x - (cx - 2.2)) / 2.4, (y - (cy - 2.4)) / 1.8)
        body = mix(body, (255, 255, 255), clamp01(1.0 - h) * (0.85 if lit else 0.55))
        return body, 1.0

    return fn


def make_led(colour):
    cv = Canvas(32, 16, LED_BG)
    cv.shade(lamp(colour, True), (0, 0, 15, 15))
    unlit = lamp((140, 140, 140), False)
    cv.shade(lambda x, y: unlit(x - 16, y), (16, 0, 31, 15))
    return bmp24(cv)


# ---------------------------------------------------------------------------------------------
# 4. Tool path plot, 486 x 483, 24 bpp.

def make_toolpath():
    W, H = 486, 483
    cv = Canvas(W, H, (4, 6, 20))
    ox, oy = 70, 412           # part origin in pixels; part Y grows upwards

    def P(x, y):
        return (ox + x + 0.5, oy - y + 0.5)

    # Grid: minor every 20 px, major every 100 px, aligned to the origin.
    for gx in range(ox % 20, W, 20):
        cv.fill_rect(gx, 0, gx, H - 1, (40, 60, 110) if (gx - ox) % 100 == 0 else (22, 30, 58))
    for gy in range(oy % 20, H, 20):
        major = (oy - gy) % 100 == 0
        for x in range(W):
            if (x - ox) % 20 != 0 or major:
                cv.blend(x, gy, (40, 60, 110) if major else (22, 30, 58))

    # Axes with arrowheads and labels.
    axis = (170, 170, 185)
    cv.fill_rect(0, oy, W - 1, oy, axis)
    cv.fill_rect(ox, 0, ox, H - 1, axis)
    cv.stroke([(W - 12.5, oy - 5.5), (W - 1.5, oy + 0.5), (W - 12.5, oy + 6.5)], 1.4, axis)
    cv.stroke([(ox - 5.5, 12.5), (ox + 0.5, 1.5), (ox + 6.5, 12.5)], 1.4, axis)
    draw_text(cv, "X", FONT5X7, W - 18, oy + 9, axis, scale=2)
    draw_text(cv, "Y", FONT5X7, ox + 10, 4, axis, scale=2)
    fill_circle(cv, ox + 0.5, oy + 0.5, 3.0, axis)

    green, bright, red = (40, 220, 80), (150, 255, 150), (235, 60, 50)

    # Rectangular pocket: zig-zag clearing, then the finishing contour with rounded corners.
    x0, y0, x1, y1, r = 40, 40, 320, 230, 24
    step = 14
    zig = []
    ys = list(range(y0 + 10, y1 - 9, step))
    for i, y in enumerate(ys):
        a, b = (x0 + 10, x1 - 10) if i % 2 == 0 else (x1 - 10, x0 + 10)
        zig += [P(a, y), P(b, y)]
    contour = []
    contour += arc_points(*P(x1 - r, y1 - r), r, 0, 90)
    contour += arc_points(*P(x0 + r, y1 - r), r, 90, 180)
    contour += arc_points(*P(x0 + r, y0 + r), r, 180, 270)
    contour += arc_points(*P(x1 - r, y0 + r), r, 270, 360)
    contour.append(contour[0])
    zig.append(contour[0])     # lead into the finishing pass
    cv.stroke(zig, 1.6, green)
    cv.stroke(contour, 2.0, bright)

    # Circular pocket cleared by an outward spiral, with its finishing circle.
    scx, scy, sr = 300, 320, 52
    spiral = []
    turns = 4.0
    n = 900
    for i in range(n + 1):
        t = i / n
        ang = t * turns * 2 * math.pi
        rr = 4 + (sr - 8) * t
        spiral.append(P(scx + rr * math.cos(ang), scy + rr * math.sin(ang)))
    cv.stroke(spiral, 1.6, green)
    cv.stroke(arc_points(*P(scx, scy), sr, 0, 360), 2.0, bright)

    # Slot of arcs along the top left.
    wave = []
    for i in range(5):
        cx = 60 + i * 36
        wave += arc_points(*P(cx, 320), 18, 180, 0) if i % 2 == 0 else arc_points(*P(cx, 320), 18, 180, 360)
    cv.stroke(wave, 1.8, green)

    # Rapid moves, dashed red, in cutting order: origin to pocket, pocket to slot, slot to spiral.
    rapids = [
        [P(0, 0), P(x0 + 10, ys[0])],
        [contour[-1], wave[0]],
        [wave[-1], spiral[0]],
    ]
    for path in rapids:
        for d in dashed(path, 7, 5):
            cv.stroke(d, 1.4, red)

    # Tool position: a yellow ring with cross-hairs at the end of the slot.
    tx, ty = P(scx + sr, scy)
    cv.stroke(arc_points(tx, ty, 6, 0, 360, 1.0), 1.6, (255, 220, 60))
    cv.stroke([(tx - 11, ty), (tx - 3, ty)], 1.2, (255, 220, 60))
    cv.stroke([(tx + 3, ty), (tx + 11, ty)], 1.2, (255, 220, 60))
    cv.stroke([(tx, ty - 11), (tx, ty - 3)], 1.2, (255, 220, 60))
    cv.stroke([(tx, ty + 3), (tx, ty + 11)], 1.2, (255, 220, 60))
    return bmp24(cv)


# ---------------------------------------------------------------------------------------------
# 5. Joystick seen from above, 100 x 99, 24 bpp.

def make_joystick():
    W, H = 100, 99
    cx, cy = W / 2.0, H / 2.0
    R = 47.0
    face = (192, 192, 192)

    def fn(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d > R:
            # Drop shadow of the base, down and to the right.
            ds = math.hypot(dx - 1.5, dy - 2.0)
            if ds <= R + 0.5:
                return (0, 0, 0), 0.25
            return None
        # Base: lit from the upper left.
        lightness = clamp01(0.5 - (dx + dy) / (4.0 * R))
        c = mix((70, 78, 92), (160, 168, 182), lightness)
        if d > R - 2.5:
            c = (40, 44, 52)
        elif d > R - 5.0:
            c = mix(c, (220, 224, 232), 0.35 * clamp01(-(dx + dy) / (1.4 * R)))
        # Recessed well round the knob.
        if d < 21.0:
            c = mix((40, 46, 58), (90, 98, 112), clamp01(0.5 + (dx + dy) / (45.0)))
            if d > 19.8:
                c = (30, 34, 42)
        # Four arrows pointing outwards.
        for ux, uy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
            u = dx * ux + dy * uy
            v = dx * -uy + dy * ux
            if 27.0 <= u <= 40.0 and abs(v) <= (40.0 - u) * 0.75:
                c = (236, 238, 242) if abs(v) <= (40.0 - u) * 0.75 - 1.0 and u <= 39.0 and u >= 28.0 else (30, 34, 42)
        # Knob shadow, then the knob: a red ball lit from the upper left.
        ks = math.hypot(dx - 2.0, dy - 2.5)
        if ks < 15.5:
            c = mix(c, (0, 0, 0), 0.45 * clamp01((15.5 - ks) / 3.0))
        k = math.hypot(dx, dy)
        if k < 14.0:
            t = k / 14.0
            kc = mix((235, 60, 50), (120, 10, 10), clamp01(t ** 1.5))
            h = math.hypot(dx + 4.5, dy + 5.0) / 6.0
            kc = mix(kc, (255, 230, 225), clamp01(1.0 - h) * 0.9)
            if k > 13.0:
                kc = (70, 8, 8)
            c = kc
        return c, 1.0

    cv = Canvas(W, H, face)
    cv.shade(fn)
    return bmp24(cv)


# ---------------------------------------------------------------------------------------------
# 6. Tool bar icons, 21 x 15 RGBA.

IW, IH = 21, 15
INK = (32, 32, 40)
BOX_EDGE = (20, 50, 130)
BOX_FILL = (150, 190, 245)
ARROW = (180, 30, 30)


def icon():
    return Canvas(IW, IH, (0, 0, 0), 0.0)


def box(cv, x0, y0, x1, y1, edge=BOX_EDGE, fill=BOX_FILL):
    cv.fill_rect(x0, y0, x1, y1, fill)
    cv.frame_rect(x0, y0, x1, y1, edge)


def harrow(cv, x0, x1, y, rgb=ARROW):
    """Double-headed horizontal arrow from x0 to x1."""
    cv.fill_rect(x0, y, x1, y, rgb)
    for i in (1, 2):
        if x0 + i <= x1:
            cv.blend(x0 + i, y - i, rgb)
            cv.blend(x0 + i, y + i, rgb)
        if x1 - i >= x0:
            cv.blend(x1 - i, y - i, rgb)
            cv.blend(x1 - i, y + i, rgb)


def varrow(cv, x, y0, y1, rgb=ARROW):
    cv.fill_rect(x, y0, x, y1, rgb)
    for i in (1, 2):
        if y0 + i <= y1:
            cv.blend(x - i, y0 + i, rgb)
            cv.blend(x + i, y0 + i, rgb)
        if y1 - i >= y0:
            cv.blend(x - i, y1 - i, rgb)
            cv.blend(x + i, y1 - i, rgb)


def art(rows, colours):
    assert len(rows) == IH, len(rows)
    for r in rows:
        assert len(r) == IW, r
    cv = icon()
    cv.ascii_art(rows, colours)
    return cv


def icon_open():
    return art([
        ".....................",
        ".....................",
        "..kkkkk..............",
        ".kYYYYYk.............",
        ".kYYYYYYkkkkkkkk.....",
        ".kYYYYYYYYYYYYYk.....",
        ".kYYYYYYYYYYYYYk.....",
        ".kYYYkkkkkkkkkkkkkkk.",
        ".kYYkyyyyyyyyyyyyyk..",
        ".kYYkyyyyyyyyyyyyyk..",
        ".kYkyyyyyyyyyyyyyk...",
        ".kYkyyyyyyyyyyyyyk...",
        ".kkyyyyyyyyyyyyyk....",
        ".kkkkkkkkkkkkkkkk....",
        ".....................",
    ], {"k": (100, 70, 10), "Y": (215, 170, 40), "y": (250, 220, 100)})


GREY = (128, 128, 128)
EMBOSS = (255, 255, 255)


def embossed(cells):
    """The classic greyed look: a grey glyph over a white copy shifted by one pixel."""
    cv = icon()
    for x, y in cells:
        cv.blend(x + 1, y + 1, EMBOSS)
    for x, y in cells:
        cv.blend(x, y, GREY)
    return cv


def icon_disabled_1():
    cells = set()
    for x in range(5, 15):
        cells |= {(x, 2), (x, 11)}
    for y in range(2, 12):
        cells |= {(5, y), (14, y)}
    for x in range(7, 13):
        cells |= {(x, 5), (x, 8)}
    return embossed(sorted(cells))


def icon_disabled_2():
    cells = set()
    cx, cy = 9.5, 6.5
    for y in range(IH):
        for x in range(IW):
            d = math.hypot(x + 0.5 - cx - 0.5, y + 0.5 - cy - 0.5)
            if 4.0 <= d < 5.2:
                cells.add((x, y))
    cells.add((10, 7))
    return embossed(sorted(cells))


def icon_persistent():
    return art([
        ".....................",
        "........kkkkk........",
        ".......kRRRRrk.......",
        ".......kRwRRrk.......",
        ".......kRRRRrk.......",
        "........kRRrk........",
        "........kRRrk........",
        "........kRRrk........",
        "......kkRRRRrkk......",
        ".....kRRRRRRRRrk.....",
        ".....kkkkkkkkkkk.....",
        "..........g..........",
        "..........g..........",
        "..........g..........",
        "..........g..........",
    ], {"k": (90, 10, 10), "R": (225, 45, 40), "r": (160, 20, 20), "w": (255, 200, 190),
        "g": (90, 90, 100)})


SCREEN_BEZEL = (40, 48, 64)
SCREEN_FACE = (225, 240, 255)
SCREEN_INK = (10, 40, 120)


def icon_screen(n):
    cv = icon()
    # A small monitor with the screen number on its face.
    cv.fill_rect(1, 0, 19, 12, SCREEN_FACE)
    cv.frame_rect(0, 0, 20, 12, SCREEN_BEZEL)
    cv.fill_rect(9, 13, 11, 13, SCREEN_BEZEL)
    cv.fill_rect(6, 14, 14, 14, SCREEN_BEZEL)
    s = str(n)
    # A narrow 1 keeps two-digit numbers centred by eye.
    widths = [3 if c == "1" else 5 for c in s]
    x = (IW - (sum(widths) + len(widths) - 1)) // 2
    for c, w in zip(s, widths):
        gx = x - 1 if c == "1" else x
        draw_text(cv, c, FONT5X7, gx, 3, SCREEN_INK)
        x += w + 1
    return cv


def icon_align(side):
    cv = icon()
    if side in ("left", "right"):
        # Vertical line, boxes of different widths against it.
        lx = 2 if side == "left" else IW - 3
        cv.fill_rect(lx, 0, lx, IH - 1, INK)
        if side == "left":
            box(cv, lx + 2, 2, lx + 14, 6)
            box(cv, lx + 2, 8, lx + 9, 12)
        else:
            box(cv, lx - 14, 2, lx - 2, 6)
            box(cv, lx - 9, 8, lx - 2, 12)
    else:
        ly = 1 if side == "top" else IH - 2
        cv.fill_rect(0, ly, IW - 1, ly, INK)
        if side == "top":
            box(cv, 3, ly + 2, 8, ly + 12)
            box(cv, 11, ly + 2, 17, ly + 7)
        else:
            box(cv, 3, ly - 12, 8, ly - 2)
            box(cv, 11, ly - 7, 17, ly - 2)
    return cv


def icon_match_width():
    cv = icon()
    box(cv, 3, 1, 17, 4)
    box(cv, 3, 6, 17, 9)
    harrow(cv, 3, 17, 12)
    return cv


def icon_match_height():
    cv = icon()
    box(cv, 2, 1, 6, 13)
    box(cv, 8, 1, 12, 13)
    varrow(cv, 16, 1, 13)
    return cv


def icon_spread_horizontal():
    cv = icon()
    # Three boxes with equal gaps, each gap marked with a bar.
    for x0, y0, y1 in ((0, 2, 12), (8, 4, 10), (16, 1, 13)):
        box(cv, x0, y0, x0 + 3, y1)
    for gx in (4, 12):
        cv.fill_rect(gx, 7, gx + 3, 7, ARROW)
    return cv


def icon_spread_vertical():
    cv = icon()
    # Three boxes with equal gaps, each gap marked with a bar.
    for y0, x0, x1 in ((0, 5, 15), (6, 3, 17), (12, 6, 14)):
        box(cv, x0, y0, x1, y0 + 2)
    for gy in (3, 9):
        cv.fill_rect(10, gy, 10, gy + 2, ARROW)
    return cv


def icon_group():
    cv = icon()
    box(cv, 3, 2, 11, 7)
    box(cv, 8, 6, 17, 12)
    # Dotted outline round both, with solid corner marks.
    for x in range(0, IW, 2):
        cv.blend(x, 0, INK)
        cv.blend(x, IH - 1, INK)
    for y in range(0, IH, 2):
        cv.blend(0, y, INK)
        cv.blend(IW - 1, y, INK)
    for x, y in ((0, 0), (IW - 2, 0), (0, IH - 2), (IW - 2, IH - 2)):
        cv.fill_rect(x, y, x + 1, y + 1, INK)
    return cv


def icon_colours():
    cv = icon()
    colours = [(230, 40, 40), (40, 180, 60), (40, 80, 230),
               (250, 220, 40), (40, 200, 220), (210, 60, 200)]
    for i, c in enumerate(colours):
        x0 = 2 + (i % 3) * 6
        y0 = 1 + (i // 3) * 6
        cv.fill_rect(x0, y0, x0 + 6, y0 + 6, c)
        cv.frame_rect(x0, y0, x0 + 6, y0 + 6, INK)
    return cv


# ---------------------------------------------------------------------------------------------
# 7. Application icon, 32 x 32 RGBA: a screen with a green readout.

def make_app_icon():
    cv = Canvas(32, 32, (0, 0, 0), 0.0)
    # Stand.
    fill_round_rect(cv, 12, 26, 20, 29, 0.5, (70, 80, 96))
    fill_round_rect(cv, 7, 28, 25, 31, 1.2, (95, 105, 122))
    # Bezel, lit from above.
    cv.shade(lambda x, y: (mix((110, 124, 150), (48, 56, 74), y / 27.0), clamp01(0.5 - sd_round_rect(x, y, 0.5, 1.5, 31.5, 27.5, 3.0))),
             (0, 0, 31, 28), ss=4)
    cv.coverage(lambda px, py: 1.0 - abs(sd_round_rect(px, py, 0.5, 1.5, 31.5, 27.5, 3.0) + 0.5),
                (0, 0, 31, 28), (28, 32, 44))
    cv.fill_rect(3, 4, 28, 24, (6, 14, 10))
    cv.frame_rect(3, 4, 28, 24, (20, 30, 26))
    rows = (("X", "12.50"), ("Y", "-4.20"), ("Z", "03.75"))
    for i, (axis, value) in enumerate(rows):
        y = 6 + i * 6
        draw_text(cv, axis, FONT3X5, 5, y, (250, 190, 60))
        draw_text(cv, value, FONT3X5, 10, y, (60, 255, 110))
    return png_rgba(cv)


# ---------------------------------------------------------------------------------------------
# Output.

def build():
    files = {}
    img = "images/"
    files[img + "splash.bmp"] = make_splash()
    files[img + "default-image.bmp"] = make_default_image()
    files[img + "led-green.bmp"] = make_led((30, 220, 40))
    files[img + "led-red.bmp"] = make_led((235, 30, 25))
    files[img + "led-yellow.bmp"] = make_led((250, 215, 0))
    files[img + "toolpath.bmp"] = make_toolpath()
    files[img + "joystick.bmp"] = make_joystick()

    tb = img + "toolbar/"
    icons = [
        ("open", icon_open()),
        ("disabled-1", icon_disabled_1()),
        ("disabled-2", icon_disabled_2()),
        ("persistent", icon_persistent()),
    ]
    icons += [("screen-%d" % n, icon_screen(n)) for n in list(range(1, 16)) + [50]]
    icons += [("align-" + s, icon_align(s)) for s in ("top", "bottom", "left", "right")]
    icons += [
        ("match-height", icon_match_height()),
        ("match-width", icon_match_width()),
        ("spread-horizontal", icon_spread_horizontal()),
        ("spread-vertical", icon_spread_vertical()),
        ("group", icon_group()),
        ("colours", icon_colours()),
    ]
    for name, cv in icons:
        assert (cv.w, cv.h) == (IW, IH)
        files[tb + name + ".png"] = png_rgba(cv)
    files[img + "app-icon.png"] = make_app_icon()

    names = list(files)
    qrc = ['<!DOCTYPE RCC>', '<!-- Written by scripts/make-resources.py. -->', '<RCC version="1.0">',
           '<qresource prefix="/">']
    qrc += ['    <file>%s</file>' % n for n in names]
    qrc += ['</qresource>', '</RCC>', '']
    files["resources.qrc"] = "\n".join(qrc).encode()

    # A static library needs one source of its own: rcc's output goes into an object
    # library that Qt attaches to the target.
    cm = ['# Written by scripts/make-resources.py; change the script and run it again.',
          'qt_add_library(ovra_resources STATIC OvraResources.cpp)',
          'target_include_directories(ovra_resources PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})',
          'target_link_libraries(ovra_resources PUBLIC Qt6::Core)',
          'qt_add_resources(ovra_resources "ovra_images"',
          '    PREFIX "/"',
          '    FILES']
    cm += ['        %s' % n for n in names]
    cm += [')', '']
    files["CMakeLists.txt"] = "\n".join(cm).encode()
    return files


def main(argv):
    check = "--check" in argv[1:]
    files = build()
    stale = []
    for rel, data in files.items():
        path = os.path.join(RES_DIR, rel)
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if check:
        for rel in stale:
            print("out of date: resources/" + rel)
        return 1 if stale else 0
    print("%d files, %d written" % (len(files), len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
