#!/usr/bin/env python3
"""Listing large archives: brzip l against Info-ZIP unzip -l, measured in the
same run on the same archives.

    python3 bench/ziplist/list_bench.py path/to/brzip [COUNT ...]

For each count (default 100k, 200k, 400k, 1M) two archives of empty stored
entries are written: one whose central directory lists the local headers in
ascending offsets, one in descending offsets (the worst case for a list that
inserts in order). Each tool lists each archive three times to /dev/null;
the best time is kept. Reported: seconds, the ratio brzip / unzip, and
brzip's time per entry relative to that at the smallest count.
"""
import os
import struct
import subprocess
import sys
import tempfile
import time


def write_archive(path, count, descending):
    local = bytearray()
    central = bytearray()
    offsets = []
    for i in range(count):
        name = b"d%03d/file%07d.txt" % (i % 1000, i)
        offsets.append((len(local), name))
        local += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 0, 0, 0x21, 0, 0, 0, len(name), 0)
        local += name
    order = reversed(offsets) if descending else offsets
    for offset, name in order:
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 0, 0, 0x21, 0, 0, 0,
                               len(name), 0, 0, 0, 0, 0x20, offset)
        central += name
    # Past 65535 entries the plain end record cannot count them: ZIP64 end
    # record and locator first.
    cd_offset = len(local)
    zip64_end = len(local) + len(central)
    tail = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, len(central), cd_offset)
    tail += struct.pack("<IIQI", 0x07064B50, 0, zip64_end, 1)
    tail += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    with open(path, "wb") as f:
        f.write(local)
        f.write(central)
        f.write(tail)


def best_time(command, rounds=3):
    best = None
    for _ in range(rounds):
        start = time.perf_counter()
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace")))
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    brzip = sys.argv[1]
    counts = [int(c) for c in sys.argv[2:]] or [100_000, 200_000, 400_000, 1_000_000]
    print("%9s  %-10s %9s %9s %7s %12s" % ("entries", "offsets", "brzip s", "unzip s", "ratio", "per entry"))
    base_per_entry = {}
    with tempfile.TemporaryDirectory() as folder:
        for count in counts:
            for descending in (False, True):
                path = os.path.join(folder, "list.zip")
                write_archive(path, count, descending)
                ours = best_time([brzip, "l", path])
                peer = best_time(["unzip", "-l", path])
                order = "descending" if descending else "ascending"
                per_entry = ours / count
                base_per_entry.setdefault(order, per_entry)
                print("%9d  %-10s %9.3f %9.3f %7.2f %11.2fx" % (
                    count, order, ours, peer, ours / peer, per_entry / base_per_entry[order]))
                sys.stdout.flush()


if __name__ == "__main__":
    main()
