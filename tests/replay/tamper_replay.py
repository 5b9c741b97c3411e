#!/usr/bin/env python3
"""Writes a copy of a replay with one header field changed and both checksums made right again, so that the
copy is wrong only in that field: tamper_replay.py IN OUT FIELD VALUE (FIELD: elapsed, kills or level)."""
import struct
import sys
import zlib

FIELDS = {"elapsed": (56, "<d", float), "kills": (64, "<i", int), "level": (68, "<i", int)}


def main():
    source, target, field, value = sys.argv[1:5]
    data = bytearray(open(source, "rb").read())
    version = struct.unpack_from("<I", data, 8)[0]
    header = 96 if version == 1 else 100
    offset, layout, parse = FIELDS[field]
    struct.pack_into(layout, data, offset, parse(value))
    struct.pack_into("<I", data, 84, zlib.crc32(data[header:]))
    struct.pack_into("<I", data, header - 4, zlib.crc32(data[: header - 4]))
    open(target, "wb").write(data)


if __name__ == "__main__":
    main()
