"""Makes the pictures a user might give the artwork command, with Pillow.

good DIR         one picture of each kind the command reads:
                 caribou.png       an orange body with a dark eye, on transparency
                 polar-bear.jpg    a blue block on white, opaque
                 skunk.gif         a red triangle on green, opaque
                 hippopotamus.svg  a grey disc with a dark eye
                 moose.png         noise, whose subject cannot be told from a background
seeds DIR        the fuzz test's seeds: the good ones, a WebP, and the bad ones
                 of a kind a reader may take in part (cut, huge, text)
phone DIR        the pictures phones give, and the same as PNG for comparing:
                 rabbit.webp       lossless WebP of an orange oval on transparency
                 rabbit.png        the same picture as PNG, in DIR/as-png
                 seal.heic         HEIC of a blue block on white (needs heif-enc)
bad KIND DIR     adds one picture the command must refuse, of the kind:
                 corrupt      tiger.png cut short in its header
                 unknown      kangaro.png, a name near an animal's
                 small        seal.png, 15 x 40
                 external     deer.svg showing the image beside it
                 cut-jpeg     tiger.jpg cut at 40 %
                 cut-gif      penguin.gif cut in its picture data
                 cut-progressive  deer.jpg, progressive, cut at 60 %
                 megapixels   tiger.png declaring 20000 x 20000
                 wide         tiger.png declaring 65535 x 65535
                 tall-png     tiger.png declaring 16 x 32768
                 tall-gif     tiger.gif declaring 64 x 65296
                 frame-outside  rabbit.gif, 64 x 64, its frame far outside it
                 inches       tiger.svg sized 261in x 320in
                 font-size    tiger.svg with a text 99999999999 units high
                 The declared sizes are in headers of a few hundred bytes:
                 the command must refuse them before decoding.
large KIND DIR   adds one large picture the command must make, of the kind:
                 square-png   tiger.png, 7000 x 7000, an orange animal on white
                 wide-png     tiger.png, 32767 x 1525 (50 megapixels)
                 camera-jpeg  tiger.jpg, 8000 x 6000 (48 megapixels)
                 reference    tiger.png, 64 x 64, to compare the others with
"""
import pathlib
import random
import struct
import subprocess
import sys
import zlib

from PIL import Image, ImageDraw


def good(directory):
    caribou = Image.new("RGBA", (120, 100), (0, 0, 0, 0))
    draw = ImageDraw.Draw(caribou)
    draw.ellipse((10, 20, 109, 89), fill=(230, 120, 30, 255))
    draw.ellipse((70, 40, 78, 48), fill=(20, 20, 20, 255))
    caribou.save(directory / "caribou.png")

    bear = Image.new("RGB", (200, 160), "white")
    ImageDraw.Draw(bear).rectangle((50, 40, 149, 119), fill=(40, 60, 200))
    bear.save(directory / "polar-bear.jpg", quality=85)

    skunk = Image.new("RGB", (64, 64), (0, 160, 0))
    ImageDraw.Draw(skunk).polygon([(32, 4), (60, 59), (4, 59)], fill=(200, 0, 0))
    skunk.convert("P", palette=Image.ADAPTIVE, colors=8).save(directory / "skunk.gif")

    (directory / "hippopotamus.svg").write_text(
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">'
        '<circle cx="16" cy="16" r="12" fill="#888"/>'
        '<circle cx="12" cy="13" r="1.5" fill="#111"/></svg>')

    noise = random.Random(1)
    moose = Image.new("RGB", (80, 80))
    moose.putdata([tuple(noise.randrange(256) for _ in range(3)) for _ in range(80 * 80)])
    moose.save(directory / "moose.png")


def phone(directory):
    rabbit = Image.new("RGBA", (90, 120), (0, 0, 0, 0))
    ImageDraw.Draw(rabbit).ellipse((10, 10, 79, 109), fill=(230, 120, 30, 255))
    rabbit.save(directory / "rabbit.webp", lossless=True)
    (directory / "as-png").mkdir()
    rabbit.save(directory / "as-png" / "rabbit.png")
    blocks_on_white().save(directory / "seal.png")
    subprocess.run(["heif-enc", "-q", "90", "-o", str(directory / "seal.heic"),
                    str(directory / "seal.png")], check=True, stdout=subprocess.DEVNULL)
    (directory / "seal.png").unlink()


# A GIF of 64 x 64 whose one frame lies far outside its picture, which the
# GIF reader reports as a lack of memory (found by the picture fuzzer).
FRAME_OUTSIDE_GIF = bytes.fromhex(
    "4749463837614000400081000000a000c800000000000000002c49ffffff000000004000"
    "40004008ed0001081c48b0a0c18308132a5cc8b0e1c00010213a9c485161c48b180354dc"
    "c830a3c78f1c437e1c495262488b2553aa3c2950a5cb971127c29c49d324cb861a6fea5c"
    "3872a7cf993e2bd6cc1814e1d0953f8fd6e4a8b4e9c5a250a34a9d4a3126d59d1eaf9e2c"
    "a9b5aacbae3c698235d8742c00a756a9a2251a756dcfa46e49de00408cfb92295da00eef"
    "1e0dab57a9d9bf80030b66997630cea7863bb24d6c142463b2721f3f4c29f9ec57c67807"
    "2f15bc177059b368c7baed4af7aadea97d73164d6d132bebd6845f1716291b31eddab685"
    "e25e2c7377d6debe7f2b0eee1825f1b78d8f4786ac9c6be5e7500302003b"
)


def seeds(directory):
    good(directory)
    Image.open(directory / "caribou.png").save(directory / "rabbit.webp", lossless=True)
    for kind in ("cut-progressive", "cut-gif", "tall-gif", "font-size"):
        bad(kind, directory)


def cut(path, percent):
    whole = path.read_bytes()
    path.write_bytes(whole[:len(whole) * percent // 100])


def blocks_on_white(size=(200, 160)):
    picture = Image.new("RGB", size, "white")
    ImageDraw.Draw(picture).rectangle((50, 40, 149, 119), fill=(40, 60, 200))
    return picture


def png_declaring(path, width, height):
    """An RGB PNG header of the size, with a few rows of data."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = zlib.compress(b"".join(b"\0" + bytes(width * 3) for _ in range(min(height, 4))))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" +
                     chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                     chunk(b"IDAT", rows) + chunk(b"IEND", b""))


def gif_declaring(path, width, height):
    """A two-colour GIF of the size whose data ends at once."""
    path.write_bytes(b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) +
                     b"\0\0\0\xff\xff\xff" + b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) +
                     b"\x02\x02\x4c\x01\x00" + b";")


def large(kind, directory):
    sizes = {"square-png": (7000, 7000, "tiger.png"), "wide-png": (32767, 1525, "tiger.png"),
             "camera-jpeg": (8000, 6000, "tiger.jpg"), "reference": (64, 64, "tiger.png")}
    if kind not in sizes:
        raise SystemExit(f"no such kind of large picture: {kind}")
    width, height, name = sizes[kind]
    animal = Image.new("RGB", (width, height), "white")
    draw = ImageDraw.Draw(animal)
    draw.ellipse((width * 0.2, height * 0.3, width * 0.8, height * 0.7), fill=(200, 120, 40))
    for left in (0.3, 0.65):
        draw.rectangle((width * left, height * 0.6, width * (left + 0.05), height * 0.9),
                       fill=(150, 80, 30))
    animal.save(directory / name, quality=90)


def bad(kind, directory):
    if kind == "corrupt":
        Image.new("RGB", (64, 64), "red").save(directory / "tiger.png")
        cut(directory / "tiger.png", 20)
    elif kind == "unknown":
        Image.new("RGB", (64, 64), "red").save(directory / "kangaro.png")
    elif kind == "small":
        Image.new("RGB", (15, 40), "red").save(directory / "seal.png")
    elif kind == "external":
        Image.new("RGB", (32, 32), "red").save(directory / "beside.dat", format="PNG")
        (directory / "deer.svg").write_text(
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
            ' viewBox="0 0 32 32"><image xlink:href="beside.dat" width="32" height="32"/></svg>')
    elif kind == "cut-jpeg":
        blocks_on_white().save(directory / "tiger.jpg", quality=85)
        cut(directory / "tiger.jpg", 40)
    elif kind == "cut-gif":
        blocks_on_white().convert("P", palette=Image.ADAPTIVE, colors=8).save(directory / "penguin.gif")
        cut(directory / "penguin.gif", 50)
    elif kind == "cut-progressive":
        blocks_on_white().save(directory / "deer.jpg", quality=85, progressive=True)
        cut(directory / "deer.jpg", 60)
    elif kind == "megapixels":
        png_declaring(directory / "tiger.png", 20000, 20000)
    elif kind == "wide":
        png_declaring(directory / "tiger.png", 65535, 65535)
    elif kind == "tall-png":
        png_declaring(directory / "tiger.png", 16, 32768)
    elif kind == "tall-gif":
        gif_declaring(directory / "tiger.gif", 64, 65296)
    elif kind == "frame-outside":
        (directory / "rabbit.gif").write_bytes(FRAME_OUTSIDE_GIF)
    elif kind == "inches":
        (directory / "tiger.svg").write_text(
            '<svg xmlns="http://www.w3.org/2000/svg" width="261in" height="320in">'
            '<rect width="100%" height="100%" fill="orange"/></svg>')
    elif kind == "font-size":
        (directory / "tiger.svg").write_text(
            '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">'
            '<text y="32" font-size="99999999999">tiger</text></svg>')
    else:
        raise SystemExit(f"no such kind of bad picture: {kind}")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "good":
        good(pathlib.Path(sys.argv[2]))
    elif len(sys.argv) == 3 and sys.argv[1] == "seeds":
        seeds(pathlib.Path(sys.argv[2]))
    elif len(sys.argv) == 3 and sys.argv[1] == "phone":
        phone(pathlib.Path(sys.argv[2]))
    elif len(sys.argv) == 4 and sys.argv[1] == "bad":
        bad(sys.argv[2], pathlib.Path(sys.argv[3]))
    elif len(sys.argv) == 4 and sys.argv[1] == "large":
        large(sys.argv[2], pathlib.Path(sys.argv[3]))
    else:
        print(__doc__)
        sys.exit(2)
