#!/usr/bin/env python3
"""Cuts one face of a Noto Sans CJK collection down to the characters the game's texts use.

usage: subset_cjk.py OUTPUT.otf COLLECTION.ttc FACE-INDEX TEXT-FILE [TEXT-FILE ...]

Text files are read whole as UTF-8: catalogs (JSON; only the values of "strings" count), the hero names
table, or plain text. Every character found, plus the CJK punctuation any line may need, is kept; the
collection's Latin letters are not needed (the game's Latin faces draw them) but cost little and are kept
for the digits and signs inside East Asian lines.
"""
import json
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

# Punctuation and signs a line of Chinese, Japanese or Korean may carry whatever its words.
ALWAYS = "，。、：；！？「」『』（）【】《》〈〉…·・—～ー％／＋－＝"


def characters_of(path):
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    if path.endswith(".json"):
        strings = json.loads(text).get("strings", {})
        return "".join(value for value in strings.values() if isinstance(value, str))
    return text


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__)
        return 2
    output, collection, index, sources = argv[1], argv[2], int(argv[3]), argv[4:]
    wanted = set(ALWAYS) | {chr(c) for c in range(0x20, 0x7F)}
    for source in sources:
        wanted |= set(characters_of(source))
    wanted -= set("\n\r\t")
    font = TTCollection(collection).fonts[index]
    options = subset.Options()
    options.drop_tables += ["vhea", "vmtx", "VORG", "DSIG"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options=options)
    subsetter.populate(text="".join(sorted(wanted)))
    subsetter.subset(font)
    font.recalcTimestamp = False
    # Checked before it is written: a character of the texts the face does not have would be drawn by no
    # face at all, so it fails the build here rather than in the game.
    cmap = font.getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap and not c.isspace() and ord(c) >= 0x2E80)
    if missing:
        sys.stderr.write(f"{output}: the face lacks {''.join(missing)}\n")
        return 1
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
