"""The game's icons, as make_icons left them in AK_ICON_DIR, read with Pillow.

Every size is one drawing with no hole and no stray pixel; the small sizes
show the head and neck, taller than wide, where the whole giraffe is wider;
no pixel shows a colour the drawing does not have.
"""
import os
import unittest

from PIL import Image

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SMALL = (16, 22, 24)


def icon(size):
    path = os.path.join(os.environ["AK_ICON_DIR"], "hicolor", f"{size}x{size}", "apps",
                        "korvalembitrus.png")
    return Image.open(path).convert("RGBA")


def parts(cells):
    """The 8-connected parts of a set of cells."""
    seen, found = set(), []
    for start in cells:
        if start in seen:
            continue
        seen.add(start)
        stack, part = [start], []
        while stack:
            x, y = stack.pop()
            part.append((x, y))
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    n = (x + dx, y + dy)
                    if n in cells and n not in seen:
                        seen.add(n)
                        stack.append(n)
        found.append(part)
    return found


class Icons(unittest.TestCase):
    def test_every_size_is_one_drawing_without_holes_or_stray_pixels(self):
        for size in SIZES:
            with self.subTest(size=size):
                image = icon(size)
                self.assertEqual(image.size, (size, size))
                alpha = image.getchannel("A").load()
                # Solid enough to see: at least half covered.
                opaque = {(x, y) for y in range(size) for x in range(size) if alpha[x, y] >= 128}
                self.assertEqual(len(parts(opaque)), 1, "a stray pixel")
                # Every clear part reaches the edge: the eye is filled, not a hole.
                clear = {(x, y) for y in range(size) for x in range(size) if alpha[x, y] < 128}
                for part in parts(clear):
                    self.assertTrue(any(0 in c or size - 1 in c for c in part), f"a hole at {part}")

    def test_every_pixel_is_of_the_drawings_colours(self):
        # The giraffe is drawn in oranges, browns and greys: red at least
        # green at least blue. A 16-colour dither's green or blue, or a
        # colour wrapped round past white, is none of them.
        for size in SIZES:
            with self.subTest(size=size):
                stray = [(r, g, b, a) for r, g, b, a in icon(size).getdata()
                         if a > 0 and (g > r + 8 or b > g + 8)]
                self.assertEqual(stray, [])

    def test_the_small_sizes_show_the_head_and_neck(self):
        def extent(image):
            box = image.getchannel("A").point(lambda a: 255 if a >= 128 else 0).getbbox()
            return box[2] - box[0], box[3] - box[1]
        for size in SIZES:
            with self.subTest(size=size):
                width, height = extent(icon(size))
                if size in SMALL:
                    self.assertGreater(height, width * 1.3)
                else:
                    self.assertLess(height, width * 1.3)


if __name__ == "__main__":
    unittest.main()
