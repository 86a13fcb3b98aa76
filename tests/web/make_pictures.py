"""Makes the pictures the browser's "Your pictures" test chooses, with Pillow.

five DIR     the five kinds a user gives, small, each a shape with dark eyes:
             caribou.png        antialiased, on transparency (edges half covered)
             polar-bear.png     opaque, on white
             skunk.jpg          on white, JPEG's noise around the edges
             tiger.svg          a drawing
             hippopotamus.webp  lossy, as a phone gives it
refused DIR  IMG_2041.jpg, named after no animal, and seal.png, 15 x 40 pixels
warned DIR   rabbit.png, 48 x 36 pixels: made, with a warning
damaged DIR  what both the panel and korvalembitrus-art refuse in the same words:
             moose.png cut short, deer.jpg cut short, camel.png declaring 40000 x 40000
             pixels (whole, with its end), seal.heic (a phone's photo),
             penguin.svg drawing an <image> of a web address, beaver.svg whose
             entities grow to a billion "lol"s (billion laughs)
sixteen DIR  one PNG of each animal, 400 x 300, for the timing
"""
import io
import pathlib
import struct
import sys
import zlib

from PIL import Image, ImageDraw

ANIMALS = ["caribou", "polar-bear", "skunk", "hippopotamus", "moose", "kangaroo", "rabbit",
           "tiger", "penguin", "camel", "seal", "deer", "beaver", "elephant", "giraffe",
           "squirrel"]
# The address penguin.svg draws from: the browser's test counts the requests for it.
OUTSIDE_ADDRESS = "http://pictures.example.invalid/penguin.png"


def creature(size, colour, background, oversample=1, seed=0):
    """A body, a head, four legs and an eye: something with an outline to find."""
    width, height = size[0] * oversample, size[1] * oversample
    image = Image.new("RGBA", (width, height), background)
    draw = ImageDraw.Draw(image)
    s = lambda *xy: [v * oversample for v in xy]
    w, h = size
    shift = seed % 7
    draw.ellipse(s(w * 0.15, h * 0.35, w * 0.75, h * 0.75), fill=colour)
    draw.ellipse(s(w * 0.62 + shift, h * 0.18, w * 0.9 + shift, h * 0.5), fill=colour)
    for leg in (0.22, 0.34, 0.55, 0.66):
        draw.rectangle(s(w * leg, h * 0.65, w * leg + w * 0.06, h * 0.92), fill=colour)
    draw.ellipse(s(w * 0.76 + shift, h * 0.28, w * 0.8 + shift, h * 0.33), fill=(15, 15, 15, 255))
    if oversample > 1:
        image = image.resize(size, Image.LANCZOS if background[3] else Image.BOX)
    return image


def five(directory):
    creature((160, 120), (200, 110, 40, 255), (0, 0, 0, 0), oversample=4).save(
        directory / "caribou.png")
    creature((150, 130), (120, 140, 220, 255), (255, 255, 255, 255)).convert("RGB").save(
        directory / "polar-bear.png")
    creature((180, 120), (60, 60, 70, 255), (255, 255, 255, 255), seed=3).convert("RGB").save(
        directory / "skunk.jpg", quality=80)
    (directory / "tiger.svg").write_text(
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 48">'
        '<ellipse cx="28" cy="28" rx="20" ry="11" fill="#e08020"/>'
        '<circle cx="50" cy="17" r="9" fill="#e08020"/>'
        '<rect x="14" y="32" width="4" height="14" fill="#e08020"/>'
        '<rect x="36" y="32" width="4" height="14" fill="#e08020"/>'
        '<circle cx="53" cy="15" r="1.6" fill="#111"/></svg>')
    hippo = creature((170, 130), (150, 130, 160, 255), (255, 255, 255, 255), seed=5).convert("RGB")
    hippo.save(directory / "hippopotamus.webp", quality=75)


def refused(directory):
    creature((120, 90), (90, 160, 90, 255), (255, 255, 255, 255)).convert("RGB").save(
        directory / "IMG_2041.jpg", quality=85)
    Image.new("RGB", (15, 40), (90, 90, 200)).save(directory / "seal.png")


def warned(directory):
    creature((48, 36), (200, 160, 90, 255), (255, 255, 255, 255)).convert("RGB").save(
        directory / "rabbit.png")


def damaged(directory):
    whole = io.BytesIO()
    creature((120, 90), (120, 90, 60, 255), (255, 255, 255, 255)).convert("RGB").save(whole, "PNG")
    png = whole.getvalue()
    (directory / "moose.png").write_bytes(png[:len(png) // 2])
    whole = io.BytesIO()
    creature((120, 90), (160, 120, 80, 255), (255, 255, 255, 255)).convert("RGB").save(
        whole, "JPEG", quality=85)
    jpeg = whole.getvalue()
    (directory / "deer.jpg").write_bytes(jpeg[:len(jpeg) // 2])

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    (directory / "camel.png").write_bytes(
        b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 40000, 40000, 8, 2, 0, 0, 0)) +
        chunk(b"IDAT", zlib.compress(b"\0" * 64)) + chunk(b"IEND", b""))
    (directory / "seal.heic").write_bytes(b"\0\0\0\x18ftypheic\0\0\0\0mif1heic" + b"\0" * 64)
    (directory / "penguin.svg").write_text(
        '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90">'
        f'<image href="{OUTSIDE_ADDRESS}" width="120" height="90"/></svg>')
    laughs = ['<!ENTITY l0 "lol">'] + [
        f'<!ENTITY l{level} "{f"&l{level - 1};" * 10}">' for level in range(1, 10)]
    (directory / "beaver.svg").write_text(
        f'<?xml version="1.0"?>\n<!DOCTYPE svg [\n{chr(10).join(laughs)}\n]>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90"><text y="40">&l9;</text></svg>\n')


def sixteen(directory):
    for seed, animal in enumerate(ANIMALS):
        colour = (40 + seed * 13 % 200, 200 - seed * 11 % 150, 60 + seed * 29 % 180, 255)
        creature((400, 300), colour, (255, 255, 255, 255), seed=seed).convert("RGB").save(
            directory / f"{animal}.png")


if __name__ == "__main__":
    kind, directory = sys.argv[1], pathlib.Path(sys.argv[2])
    directory.mkdir(parents=True, exist_ok=True)
    {"five": five, "refused": refused, "warned": warned, "damaged": damaged,
     "sixteen": sixteen}[kind](directory)
