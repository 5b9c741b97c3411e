#!/usr/bin/env python3
"""Merges the per-script subsets of one web font face (WOFF2) into a single TrueType file.

usage: merge_subsets.py OUTPUT.ttf SUBSET.woff2 [SUBSET.woff2 ...]

The first subset provides the tables every face shares (names, metrics); the later ones add the glyphs and
character mappings they cover. Glyphs that several subsets share (space, digits, punctuation) are kept once.
"""
import os
import sys
import tempfile

from fontTools.merge import Merger, Options
from fontTools.ttLib import TTFont


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    output, subsets = argv[1], argv[2:]
    with tempfile.TemporaryDirectory() as scratch:
        plain = []
        for index, path in enumerate(subsets):
            font = TTFont(path)
            font.flavor = None
            target = os.path.join(scratch, f"{index}.ttf")
            font.save(target)
            plain.append(target)
        merged = Merger(options=Options(drop_tables=["vhea", "vmtx"])).merge(plain)
        merged.flavor = None
        # The merge stamps the face with the time of the build; keep the published face's dates so the same
        # packages always give the same bytes.
        published = TTFont(subsets[0])["head"]
        merged["head"].created = published.created
        merged["head"].modified = published.modified
        merged.recalcTimestamp = False
        # Checked before it is written, so a face missing a script never lands as an up-to-date output.
        cmap = merged.getBestCmap()
        # Every letter of the Latin and Cyrillic languages the game speaks, Polish, Turkish and Ukrainian too.
        for probe in "AzЖяё" "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ" "çğıİöşüÇĞÖŞÜ" "ґєіїҐЄІЇ" "äßàâæéèêëîïôœùûÿñáíúãõ¡¿«»’":
            if ord(probe) not in cmap:
                sys.stderr.write(f"merge_subsets: {output} lacks {probe!r}\n")
                return 1
        temporary = output + ".tmp"
        merged.save(temporary)
        os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
