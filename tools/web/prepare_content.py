#!/usr/bin/python3
"""Stages what the browser build preloads: the game's content made lighter for the web,
and subsets of the interface font.

  prepare_content.py CONTENT SOURCES... --out STAGE [--site SITE]

CONTENT is the native build's content folder. STAGE gets content/ (PNG images reduced to
a 256-colour palette with pngquant; WAV sound as Ogg Vorbis, which the game reads as well) and fonts/ui-regular.otf, fonts/ui-bold.otf: Noto
Sans CJK SC cut down to ASCII, the CJK punctuation and every character found in the
content and in the text files under SOURCES (the game's and its tables' texts). The Latin
families texts name (Open Sans, fonts/OpenSans-Regular.ttf and -Bold.ttf) are cut to the
same characters. SITE
gets content/docs/, the documents the game opens in a new tab. Runs on Debian's python3
(fontTools from python3-fonttools).
"""
import argparse
import os
import shutil
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONT_DIR = "/usr/share/fonts/opentype/noto"
# The other families texts name (the English texts' font), shipped as
# fonts/<family without spaces>-Regular.ttf and -Bold.ttf, cut to the same characters.
LATIN_DIR = "/usr/share/fonts/truetype/open-sans"
LATIN_FAMILIES = ["Open Sans"]
FAMILY = "Noto Sans CJK SC"
TEXT_EXT = {".cpp", ".h", ".csv", ".json", ".txt", ".html", ".md", ".tsv", ".ini"}


def is_text_file(path):
    return os.path.splitext(path)[1].lower() in TEXT_EXT


def collect_chars(roots):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("　、。，．：；？！「」『』（）《》〈〉【】“”‘’…—～·￥％＋－×÷０１２３４５６７８９")
    for root in roots:
        for dirpath, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
            for f in files:
                p = os.path.join(dirpath, f)
                if not is_text_file(p):
                    continue
                with open(p, "rb") as fh:
                    text = fh.read().decode("utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) >= 0x80 and c.isprintable())
    return chars


def subset_font(ttc, out, chars):
    collection = TTCollection(ttc)
    font = next(f for f in collection.fonts if f["name"].getDebugName(1) == FAMILY)
    subset_face(font, out, chars, hinting=False)


def subset_face(font, out, chars, hinting):
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.notdef_outline = True
    opts.hinting = hinting
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    font.save(out)


def stage_content(src, dst, quant):
    for dirpath, _, files in os.walk(src):
        rel = os.path.relpath(dirpath, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for f in files:
            s = os.path.join(dirpath, f)
            d = os.path.join(dst, rel, f)
            stem, ext = os.path.splitext(d)
            if ext == ".wav":
                # music at a lower quality than the short effects
                q = "2" if "/bgm" in s else "4"
                subprocess.run(["oggenc", "-Q", "-q", q, "-o", stem + ".ogg", s], check=True)
            elif ext == ".png" and quant:
                # 256 colours without dithering: the drawn art keeps its look at about half
                # the bytes (dithering noise would cost most of the saving).
                subprocess.run(["pngquant", "256", "--nofs", "--speed", "3", "--strip",
                                "--force", "--output", d, s], check=True)
            else:
                shutil.copyfile(s, d)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("content")
    ap.add_argument("sources", nargs="+")
    ap.add_argument("--out", required=True)
    ap.add_argument("--site")
    ap.add_argument("--no-quant", action="store_true")
    a = ap.parse_args()

    if not os.path.isdir(a.content):
        sys.exit(f"prepare_content: no content folder {a.content}")
    if os.path.isdir(a.out):
        shutil.rmtree(a.out)
    stage_content(a.content, os.path.join(a.out, "content"), not a.no_quant)

    chars = collect_chars([a.content] + a.sources)
    os.makedirs(os.path.join(a.out, "fonts"), exist_ok=True)
    for weight in ("Regular", "Bold"):
        subset_font(os.path.join(FONT_DIR, f"NotoSansCJK-{weight}.ttc"),
                    os.path.join(a.out, "fonts", f"ui-{weight.lower()}.otf"), chars)
        for family in LATIN_FAMILIES:
            name = f"{family.replace(' ', '')}-{weight}.ttf"
            # Hinted, as natively: unhinted, its small sizes come out wider than laid out.
            subset_face(TTFont(os.path.join(LATIN_DIR, name)), os.path.join(a.out, "fonts", name),
                        chars, hinting=True)

    if a.site:
        docs = os.path.join(a.content, "docs")
        if os.path.isdir(docs):
            shutil.copytree(docs, os.path.join(a.site, "content", "docs"), dirs_exist_ok=True)
    with open(os.path.join(a.out, ".stamp"), "w") as fh:
        fh.write(f"{len(chars)} characters\n")
    print(f"prepare_content: {len(chars)} characters in the font subsets")


if __name__ == "__main__":
    main()
