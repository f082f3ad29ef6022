#!/usr/bin/env python3
"""Deterministic inputs of the benchmark suite.

Every byte comes from a seeded generator, so two runs on any machine make the
same files (the gzip members too: zlib's output at a fixed level and mtime
does not change between runs of one machine).

    make_inputs.py mixed DIR [SCALE]       text, random bytes, gzip and jpeg-like
                                           files, a few large ones, many small ones
    make_inputs.py text FILE MEGABYTES     text of a small vocabulary
    make_inputs.py random FILE MEGABYTES   random bytes
    make_inputs.py small DIR COUNT         COUNT files of a few hundred bytes,
                                           1000 to a folder
"""
import gzip
import os
import random
import sys

MB = 1024 * 1024

# A small vocabulary with skewed frequencies, as in ordinary prose: the
# first words come far more often than the last ones.
WORDS = (
    "le la les un une des de du et à en est que qui dans pour pas sur au avec "
    "il elle nous vous ils on ce cette ces son sa ses leur plus mais ou donc "
    "comme tout bien fait être avoir faire dire aller voir savoir pouvoir "
    "the of and to in is that for it as was with be by on not he this are or "
    "his from at which but have an they you were her she there been one all "
    "rapport réunion projet client facture budget équipe semaine lundi mardi "
    "mercredi jeudi vendredi janvier février mars avril mai juin juillet août "
    "septembre octobre novembre décembre sauvegarde fichier dossier archive "
    "document version révision livraison contrat commande devis paiement "
    "total montant euros prix quantité article référence adresse téléphone "
    "backup file folder report meeting schedule invoice order payment amount "
    "summary review draft final update status note action item deadline "
    "system server network disk memory process thread queue buffer record"
).split()
WEIGHTS = [1.0 / (rank + 1) for rank in range(len(WORDS))]


def text_bytes(rng, size):
    """About size bytes of lines of words (exactly size bytes)."""
    parts = []
    produced = 0
    while produced < size:
        words = rng.choices(WORDS, WEIGHTS, k=200000)
        lines = []
        for start in range(0, len(words), 12):
            line = " ".join(words[start:start + 12])
            lines.append(line[0].upper() + line[1:] + ".")
        chunk = ("\n".join(lines) + "\n").encode("utf-8")
        parts.append(chunk)
        produced += len(chunk)
    return b"".join(parts)[:size]


def long_text(rng, size):
    """size bytes of text: 8 MB of it repeated. Deflate sees 32 KB back, so
    a repeat 8 MB away compresses as new text would, at a fraction of the
    time it takes to make."""
    block = text_bytes(rng, min(size, 8 * MB))
    return (block * (size // len(block) + 1))[:size]


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def jpeg_like(rng, size):
    """A JPEG header and marker segments around random (entropy-coded) data."""
    head = b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    body = bytearray(rng.randbytes(max(0, size - len(head) - 2)))
    return head + bytes(body) + b"\xff\xd9"


def make_mixed(folder, scale):
    rng = random.Random(15)
    pool = text_bytes(rng, 4 * MB)

    def text_of(size):
        start = rng.randrange(0, len(pool) - size) if size < len(pool) else 0
        return pool[start:start + size] if size < len(pool) else text_bytes(rng, size)

    # Many small text files in nested folders.
    for i in range(int(3000 * scale)):
        size = int(rng.paretovariate(1.2) * 600) % (64 * 1024) + 50
        write(os.path.join(folder, "Documents", "projet %02d" % (i % 40),
                           "notes %d" % (i % 7), "note %05d.txt" % i), text_of(size))
    # Photos: jpeg-like files of 100 KB to 3 MB.
    for i in range(int(30 * scale)):
        size = rng.randrange(100 * 1024, 2 * MB)
        write(os.path.join(folder, "Photos", "album %d" % (i % 6), "IMG_%04d.jpg" % i),
              jpeg_like(rng, size))
    # Already-compressed archives of text.
    for i in range(int(40 * scale)):
        data = text_of(rng.randrange(20 * 1024, 1 * MB))
        write(os.path.join(folder, "Archives", "journal %03d.txt.gz" % i),
              gzip.compress(data, compresslevel=6, mtime=0))
    # Random data (encrypted or packed files) of every size.
    for i in range(int(80 * scale)):
        size = rng.choice([300, 4000, 60 * 1024, 400 * 1024])
        write(os.path.join(folder, "Données", "bloc %03d.bin" % i), rng.randbytes(size))
    # A few large files: text, random, and text with random stretches.
    write(os.path.join(folder, "Grands", "registre.txt"), long_text(rng, int(16 * MB * scale)))
    write(os.path.join(folder, "Grands", "disque.img"), rng.randbytes(int(12 * MB * scale)))
    mixed = bytearray()
    while len(mixed) < int(10 * MB * scale):
        mixed += text_of(rng.randrange(64 * 1024, 512 * 1024))
        mixed += rng.randbytes(rng.randrange(64 * 1024, 512 * 1024))
    write(os.path.join(folder, "Grands", "base.db"), bytes(mixed))


def make_small(folder, count):
    rng = random.Random(100)
    pool = text_bytes(rng, 1 * MB)
    for i in range(count):
        directory = os.path.join(folder, "dossier %03d" % (i // 1000))
        if i % 1000 == 0:
            os.makedirs(directory, exist_ok=True)
        size = rng.randrange(150, 600)
        start = rng.randrange(0, len(pool) - size)
        with open(os.path.join(directory, "fichier %06d.txt" % i), "wb") as out:
            out.write(pool[start:start + size])


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    kind, target = argv[1], argv[2]
    if kind == "mixed":
        make_mixed(target, float(argv[3]) if len(argv) > 3 else 1.0)
    elif kind == "text":
        write(target, long_text(random.Random(200), int(float(argv[3]) * MB)))
    elif kind == "random":
        write(target, random.Random(12).randbytes(int(float(argv[3]) * MB)))
    elif kind == "small":
        make_small(target, int(argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
