"""Reads the artwork files with Pillow, a BMP reader independent of ours.

check DIR        every NAME.bmp in DIR that has a NAME.idx beside it (the
                 width and height as two little-endian 32-bit numbers, then one
                 palette index per pixel, top row first) must decode to exactly
                 those indices, with the colour table in DIR/palette.rgb
                 (16 entries, 3 bytes each) as its palette.
sheet DIR OUT    draws every NAME.bmp in DIR, at 1:1 in the colours its own
                 colour table gives, into the contact sheet OUT (a PNG); the
                 silhouettes appear once more at four times their size.
"""
import pathlib
import struct
import sys

from PIL import Image, ImageDraw

FRAME = (40, 40, 96)
LABEL = (255, 255, 0)
LABEL_HEIGHT = 12
GAP = 4


def check(directory):
    expected_palette = (directory / "palette.rgb").read_bytes()
    failures = []
    checked = 0
    for expected_path in sorted(directory.glob("*.idx")):
        bmp_path = expected_path.with_suffix(".bmp")
        expected = expected_path.read_bytes()
        width, height = struct.unpack("<II", expected[:8])
        with Image.open(bmp_path) as image:
            problems = []
            if image.format != "BMP" or image.mode != "P":
                problems.append(f"format {image.format} mode {image.mode}")
            elif image.size != (width, height):
                problems.append(f"size {image.size}, wanted {(width, height)}")
            else:
                palette = bytes(image.getpalette()[: 3 * 16])
                if palette != expected_palette:
                    problems.append("colour table differs from the palette")
                decoded = bytes(image.getdata())
                if decoded != expected[8:]:
                    first = next(i for i, (a, b) in enumerate(zip(decoded, expected[8:])) if a != b)
                    problems.append(
                        f"pixel ({first % width}, {first // width}) is {decoded[first]},"
                        f" wanted {expected[8 + first]}")
        checked += 1
        failures += [f"{bmp_path.name}: {problem}" for problem in problems]
    for failure in failures:
        print(failure)
    print(f"checked {checked} files, {len(failures)} problems")
    return 0 if checked and not failures else 1


def labelled(image, label, scale=1):
    shown = image.convert("RGB")
    if scale != 1:
        shown = shown.resize((shown.width * scale, shown.height * scale), Image.NEAREST)
    cell = Image.new("RGB", (shown.width, shown.height + LABEL_HEIGHT), FRAME)
    ImageDraw.Draw(cell).text((0, 0), label, fill=LABEL)
    cell.paste(shown, (0, LABEL_HEIGHT))
    return cell


def grid(cells, columns):
    width = max(cell.width for cell in cells)
    height = max(cell.height for cell in cells)
    rows = (len(cells) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * (width + GAP) + GAP, rows * (height + GAP) + GAP), FRAME)
    for number, cell in enumerate(cells):
        sheet.paste(cell, (GAP + number % columns * (width + GAP), GAP + number // columns * (height + GAP)))
    return sheet


def sheet(directory, out):
    images = {path.name: Image.open(path) for path in sorted(directory.glob("*.bmp"))}
    silhouettes = [name for name in images if name.startswith("w")]
    pictures = [name for name in images if name not in silhouettes]
    parts = [
        grid([labelled(images[name], f"{name} {images[name].width}x{images[name].height}") for name in pictures], 4),
        grid([labelled(images[name], name[1:-4]) for name in silhouettes], 16),
        grid([labelled(images[name], name, 4) for name in silhouettes], 8),
    ]
    result = Image.new("RGB", (max(part.width for part in parts), sum(part.height for part in parts)), FRAME)
    top = 0
    for part in parts:
        result.paste(part, (0, top))
        top += part.height
    result.save(out)
    print(f"wrote {out}: {len(pictures)} pictures, {len(silhouettes)} silhouettes")
    return 0 if images else 1


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        sys.exit(check(pathlib.Path(sys.argv[2])))
    if len(sys.argv) == 4 and sys.argv[1] == "sheet":
        sys.exit(sheet(pathlib.Path(sys.argv[2]), sys.argv[3]))
    print(__doc__)
    sys.exit(2)
