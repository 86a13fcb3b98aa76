"""The web build's sizes as the docs quote them: each figure within 5 % of
what this build measures, so that the docs cannot drift from the build.

    python3 tests/web/doc_sizes.py ROOT WWW

Fails naming the doc's line of every figure that is off, and every quoting
line that is no longer found."""

import os
import re
import sys

TOLERANCE = 0.05

# doc, the line's pattern (each group a figure in KB, whole or to a tenth),
# and what each group is.
QUOTES = [
    ("docs/performance.md",
     r"Web: download, \.wasm / \.js / \.data \| (\d+) / (\d+) / (\d+) KB raw; "
     r"(\d+) / (\d+) / (\d+) KB gzipped",
     ["wasm", "js", "data", "wasm.gz", "js.gz", "data.gz"]),
    ("docs/performance.md",
     r"the panel's module, download \.wasm / \.js \| (\d+) / (\d+) KB raw; (\d+) / (\d+) KB gzipped",
     ["art.wasm", "art.js", "art.wasm.gz", "art.js.gz"]),
    ("docs/performance.md",
     r"the panel's script, download pictures\.js \| (\d+\.\d) KB raw; (\d+\.\d) KB gzipped",
     ["pictures.js", "pictures.js.gz"]),
    ("docs/performance.md", r"for (\d+) KB to (\d+) KB", ["data.gz", "data"]),
    ("docs/performance.md", r"package from (\d+) KB to (\d+) KB", ["data", "data.gz"]),
    ("docs/performance.md", r"The program itself \(\.wasm and \.js, (\d+) KB, (\d+) KB gzipped\)",
     ["program", "program.gz"]),
    ("README.md", r"the program itself \((\d+) KB gzipped, (\d+) KB not\)",
     ["program.gz", "program"]),
]


def measured(www):
    """Bytes of each file and of its .gz copy; the program is its .wasm and .js."""
    files = {"wasm": "korvalembitrus.wasm", "js": "korvalembitrus.js",
             "data": "korvalembitrus.data", "art.wasm": "korvalembitrus-art.wasm",
             "art.js": "korvalembitrus-art.js", "pictures.js": "pictures.js"}
    sizes = {}
    for key, name in files.items():
        sizes[key] = os.path.getsize(os.path.join(www, name))
        sizes[key + ".gz"] = os.path.getsize(os.path.join(www, name + ".gz"))
    sizes["program"] = sizes["wasm"] + sizes["js"]
    sizes["program.gz"] = sizes["wasm.gz"] + sizes["js.gz"]
    return sizes


def main(root, www):
    sizes = measured(www)
    failures = []
    for doc, pattern, keys in QUOTES:
        with open(os.path.join(root, doc), encoding="utf-8") as file:
            hits = [(number, match) for number, line in enumerate(file, 1)
                    if (match := re.search(pattern, line))]
        if len(hits) != 1:
            failures.append(f"{doc}: {len(hits)} lines match /{pattern}/, not one")
            continue
        number, match = hits[0]
        for key, quoted in zip(keys, match.groups()):
            actual = sizes[key] / 1000
            if abs(float(quoted) - actual) > TOLERANCE * actual:
                failures.append(f"{doc}:{number}: {key} quoted {quoted} KB, measured "
                                f"{actual:.0f} KB")
    for failure in failures:
        print(f"FAIL {failure}")
    if not failures:
        print("ok   the docs' web sizes are within 5 % of this build's")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
