#!/usr/bin/env python3
"""Makes the static site of the browser build from the linked game and the page's files.

Every file but the page itself, its service worker and its manifest gets its content's hash in
its name, so that a browser never mixes two releases and may keep those files for good. The
bundled pictures go in one pack that the page unpacks once the first frame is up. Beside every
file that compresses lies a .gz (and a .br when the brotli tool is there), for hosts that serve
precompressed files.

Usage: make_site.py OUT_DIR --game DIR_WITH_vorlan.js_AND_vorlan.wasm --page WEB_SOURCE_DIR
                    --icons ICON_DIR --pictures GRF... """
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess

COMPRESSED = (".html", ".js", ".css", ".wasm", ".webmanifest", ".bin", ".svg")


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name, data):
    stem, extension = os.path.splitext(name)
    return f"{stem}.{content_hash(data)}{extension}"


def write(out, name, data):
    with open(os.path.join(out, name), "wb") as file:
        file.write(data)


def compress_all(out):
    brotli = shutil.which("brotli")
    for name in sorted(os.listdir(out)):
        path = os.path.join(out, name)
        if not name.endswith(COMPRESSED) or not os.path.isfile(path):
            continue
        with open(path, "rb") as file:
            data = file.read()
        with open(path + ".gz", "wb") as file:
            # No name or time inside: the same build gives the same bytes.
            with gzip.GzipFile(filename="", mode="wb", fileobj=file, compresslevel=9, mtime=0) as packed:
                packed.write(data)
        if brotli:
            subprocess.run([brotli, "--force", "--best", "--output=" + path + ".br", path], check=True)


def inline(page, page_dir, game_dir):
    """The style sheets and scripts go into the page itself: on a slow network every request
    after the page's own waits a round trip, and a browser holds back scripts while others load.
    The scripts run at the end of the body, in their order, once what they look for is there."""
    def sheet(match):
        with open(os.path.join(page_dir, match.group(1)), encoding="utf-8") as file:
            return "<style>\n" + file.read() + "</style>"

    page = re.sub(r'<link rel="stylesheet" href="([a-z-]+\.css)">', sheet, page)
    scripts = []

    def script(match):
        name = match.group(1)
        folder = game_dir if name == "vorlan.js" else page_dir
        with open(os.path.join(folder, name), encoding="utf-8") as file:
            text = file.read()
        if "</script" in text.lower():
            raise SystemExit(name + " holds </script and cannot be put in the page")
        scripts.append("<script>\n" + text + "\n</script>")
        return ""

    page = re.sub(r'<script defer src="([a-z-]+\.js)"></script>\n?', script, page)
    return page.replace("</body>", "\n".join(scripts) + "\n</body>")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--game", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--icons", required=True)
    parser.add_argument("--pictures", nargs="+", required=True)
    options = parser.parse_args()
    out = options.out

    # A release replaces the whole folder: nothing of an older build may linger and be cached.
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    def read(folder, name):
        with open(os.path.join(folder, name), "rb") as file:
            return file.read()

    names = {}  # plain name -> name in the site

    def add(name, data):
        site_name = hashed_name(name, data)
        write(out, site_name, data)
        names[name] = site_name
        return site_name

    wasm = read(options.game, "vorlan.wasm")
    add("vorlan.wasm", wasm)
    add("audio-worklet.js", read(options.page, "audio-worklet.js"))

    # The bundled pictures, one after another; the page learns where each one lies.
    pack = bytearray()
    entries = []
    for path in sorted(options.pictures):
        data = read(os.path.dirname(path), os.path.basename(path))
        entries.append([os.path.basename(path), len(pack), len(data)])
        pack += data
    add("pictures.bin", bytes(pack))

    icons = {}
    for icon in ("vorlan-192.png", "vorlan-512.png", "vorlan-maskable-512.png", "vorlan.svg"):
        icons[icon] = add(icon, read(options.icons, icon))

    manifest = json.loads(read(options.page, "manifest.webmanifest"))
    for icon in manifest["icons"]:
        icon["src"] = icons[icon["src"]]
    manifest_bytes = (json.dumps(manifest, indent=2) + "\n").encode()

    page = read(options.page, "index.html").decode()
    for name, site_name in names.items():
        page = re.sub(r'(href|src|content)="' + re.escape(name) + '"', r'\1="' + site_name + '"', page)
    page = inline(page, options.page, options.game)

    # What this build is: the page reads it before anything else.
    version = content_hash("\n".join(sorted(names.values())).encode() + manifest_bytes + page.encode())
    build = {
        "version": version,
        "wasm": names["vorlan.wasm"],
        "wasmSize": len(wasm),
        "audioWorklet": names["audio-worklet.js"],
        "pictures": {"file": names["pictures.bin"], "entries": entries},
    }

    page = page.replace("<!-- build -->", '<script id="build" type="application/json">'
                        + json.dumps(build, separators=(",", ":")) + "</script>")
    write(out, "index.html", page.encode())
    write(out, "manifest.webmanifest", manifest_bytes)

    # The service worker keeps exactly this build: the page, its manifest and every named file.
    cached = ["./", "manifest.webmanifest"] + sorted(names.values())
    worker = read(options.page, "sw.js").decode()
    worker = worker.replace("'@VERSION@'", json.dumps(version)).replace("['@FILES@']", json.dumps(cached))
    write(out, "sw.js", worker.encode())

    compress_all(out)


if __name__ == "__main__":
    main()
