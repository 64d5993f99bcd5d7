#!/usr/bin/env python3
"""Makes the page's site folder from the game's built files and the page's sources: every file
but index.html and sw.js named by its content (name.<hash>.ext), so that a server may let
browsers keep it for good; index.html and the service worker naming them; and beside each file
its precompressed forms (.gz, and .br where Debian's brotli is installed), which
tools/web/serve.py sends to browsers that take them.

    make_site.py --game DIR --web DIR --out DIR

--game holds ringfence.js, .wasm and .data, and ringfence-sounds.js and .data (emscripten's
output, the sounds in a package of their own); --web the
page's sources (web/). In index.html, sw.js and the manifest, {{name}} becomes the content-named
file of that name, {{build}} the build's name (made from every file's content, so any change
makes a new one) and, in sw.js, {{files}} the list of files to keep offline. Whatever else
was in --out is removed."""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

GAME_FILES = ["ringfence.js", "ringfence.wasm", "ringfence.data", "ringfence-sounds.js", "ringfence-sounds.data"]
# In the order they are named: each may name the ones before it.
PAGE_FILES = ["icon.svg", "manifest.webmanifest", "page.css", "page.js"]
TEMPLATES = ["index.html", "sw.js"]  # the fixed names a visit starts from
HASH_DIGITS = 10


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:HASH_DIGITS]


def content_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{content_hash(data)}{ext}"


def fill(text, names, where):
    """Replaces each {{name}} by its value; a name with no value is a fault in the sources."""
    out, at = [], 0
    while True:
        start = text.find("{{", at)
        if start < 0:
            out.append(text[at:])
            return "".join(out)
        end = text.find("}}", start)
        key = text[start + 2:end] if end > 0 else ""
        if key not in names:
            sys.exit(f"make_site.py: {where} names {{{{{key}}}}}, which the build does not make")
        out.append(text[at:start])
        out.append(names[key])
        at = end + 2


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def compress(path, brotli):
    with open(path, "rb") as f:
        data = f.read()
    # No name or time in the header: the same file gives the same bytes.
    with open(path + ".gz", "wb") as f:
        with gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
            z.write(data)
    if brotli:
        subprocess.run([brotli, "--quality=11", "--force", "--keep", "--output=" + path + ".br", "--", path], check=True)


def main():
    parser = argparse.ArgumentParser(description="Make the page's site folder.")
    parser.add_argument("--game", required=True, help="folder of ringfence.js, .wasm and .data")
    parser.add_argument("--web", required=True, help="the page's sources (web/)")
    parser.add_argument("--out", required=True, help="the site folder to make")
    args = parser.parse_args()

    names = {}    # a source's name -> its content-named file
    outputs = {}  # a file of the site -> its bytes
    for name in GAME_FILES:
        with open(os.path.join(args.game, name), "rb") as f:
            data = f.read()
        names[name] = content_name(name, data)
        outputs[names[name]] = data
    for name in PAGE_FILES:
        with open(os.path.join(args.web, name), "rb") as f:
            data = f.read()
        if name == "manifest.webmanifest":
            data = fill(data.decode("utf-8"), names, name).encode("utf-8")
        names[name] = content_name(name, data)
        outputs[names[name]] = data

    templates = {}
    for name in TEMPLATES:
        with open(os.path.join(args.web, name), encoding="utf-8") as f:
            templates[name] = f.read()
    # The build's name covers every file the page loads: the content-named ones by their names,
    # the two fixed ones by their sources.
    build = hashlib.sha256("\n".join(sorted(outputs) + [templates[t] for t in TEMPLATES]).encode("utf-8"))
    names["build"] = f"ringfence-{build.hexdigest()[:HASH_DIGITS]}"
    names["files"] = json.dumps(["./"] + sorted(outputs))
    for name in TEMPLATES:
        outputs[name] = fill(templates[name], names, name).encode("utf-8")

    os.makedirs(args.out, exist_ok=True)
    for entry in os.listdir(args.out):
        if entry not in outputs:
            path = os.path.join(args.out, entry)
            shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
    brotli = shutil.which("brotli")
    for name, data in outputs.items():
        path = os.path.join(args.out, name)
        write(path, data)
        compress(path, brotli)
    print(f"{names['build']}: {len(outputs)} files in {args.out}"
          + ("" if brotli else " (no brotli installed: .gz only)"))


if __name__ == "__main__":
    main()
