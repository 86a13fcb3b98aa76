"""Makes the pictures a user might give the artwork command, with Pillow.

good DIR         one picture of each kind the command reads:
                 caribou.png       an orange body with a dark eye, on transparency
                 polar-bear.jpg    a blue block on white, opaque
                 skunk.gif         a red triangle on green, opaque
                 hippopotamus.svg  a grey disc with a dark eye
                 moose.png         noise, whose subject cannot be told from a background
bad KIND DIR     adds one picture the command must refuse, of the kind:
                 corrupt (tiger.png cut short), unknown (kangaro.png),
                 small (seal.png, 15 x 40) or external (deer.svg showing the image beside it)
"""
import pathlib
import random
import sys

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


def bad(kind, directory):
    if kind == "corrupt":
        whole = directory / "whole.png"
        Image.new("RGB", (64, 64), "red").save(whole)
        (directory / "tiger.png").write_bytes(whole.read_bytes()[:60])
        whole.unlink()
    elif kind == "unknown":
        Image.new("RGB", (64, 64), "red").save(directory / "kangaro.png")
    elif kind == "small":
        Image.new("RGB", (15, 40), "red").save(directory / "seal.png")
    elif kind == "external":
        Image.new("RGB", (32, 32), "red").save(directory / "beside.dat", format="PNG")
        (directory / "deer.svg").write_text(
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
            ' viewBox="0 0 32 32"><image xlink:href="beside.dat" width="32" height="32"/></svg>')
    else:
        raise SystemExit(f"no such kind of bad picture: {kind}")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "good":
        good(pathlib.Path(sys.argv[2]))
    elif len(sys.argv) == 4 and sys.argv[1] == "bad":
        bad(sys.argv[2], pathlib.Path(sys.argv[3]))
    else:
        print(__doc__)
        sys.exit(2)
