"""Checks an X screen dump (xwd) for the main screen: the red panel frame and grid, the
light cyan title and legends, the yellow keys, the light magenta labels and the white values,
in a picture scaled to 4:3. Given the window's place and size as X,Y,WIDTH,HEIGHT, the
picture must fill the largest 4:3 area of the window, whole: the red area starts and ends
where the panel frame and the graph frame do in that area, to within two pixels."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
byte_order, bpp, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
if bpp not in (24, 32):
    sys.exit(f"unexpected xwd pixel size {bpp}")
step = bpp // 8
pixels = data[header_size + ncolors * 12:]
little = byte_order == 0

counts = {}
left = right = top = bottom = None
for y in range(height):
    row = pixels[y * bytes_per_line:(y + 1) * bytes_per_line]
    for x in range(width):
        at = x * step + (1 if step == 4 and not little else 0)
        b = row[at:at + 3]
        v = (b[2] << 16 | b[1] << 8 | b[0]) if little else (b[0] << 16 | b[1] << 8 | b[2])
        counts[v] = counts.get(v, 0) + 1
        if v == 0xAA0000:
            left = x if left is None or x < left else left
            right = x if right is None or x > right else right
            top = y if top is None or y < top else top
            bottom = y if bottom is None or y > bottom else bottom

need = {0xAA0000: "red frame and grid", 0x55FFFF: "light cyan title", 0xFFFF55: "yellow keys",
        0xFF55FF: "light magenta labels", 0xFFFFFF: "white values"}
missing = [name for color, name in need.items() if counts.get(color, 0) < 50]
if missing:
    sys.exit("the window does not show the main screen: missing " + ", ".join(missing))
# The panel frame starts 3 pixels from the left of the 640-pixel picture and the graph frame
# ends at 614; in the 960x720 window that is about 917 pixels.
span = right - left + 1
if span < 800:
    sys.exit(f"the red frame spans only {span} pixels; the picture is not scaled up")
if len(sys.argv) > 2:
    x, y, w, h = (int(v) for v in sys.argv[2].split(","))
    if w * 3 > h * 4:
        x, w = x + (w - h * 4 // 3) // 2, h * 4 // 3
    else:
        y, h = y + (h - w * 3 // 4) // 2, w * 3 // 4
    # In the 640x480 picture the red runs from column 3 to 614 and from row 0 to 472.
    want = (x + 3 * w / 640, y, x + 615 * w / 640 - 1, y + 473 * h / 480 - 1)
    seen = (left, top, right, bottom)
    if any(abs(a - b) > 2 for a, b in zip(seen, want)):
        sys.exit("the picture does not fill the window %s: red area %d,%d to %d,%d, expected "
                 "%.0f,%.0f to %.0f,%.0f" % ((sys.argv[2],) + seen + want))
print(f"main screen seen: red area {left},{top} to {right},{bottom}")
