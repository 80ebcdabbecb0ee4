"""Prints every character the game's sources can show, for cutting the screen font down to them:
printable ASCII, the few symbols the screen layer draws itself, and every other character
written in the sources (the Chinese texts above all). python3 web-font-chars.py SRC_DIR."""
import pathlib
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= set("\u2026\u00b7\u00d7\ufffd")  # ellipsis, middle dot, times, replacement
for path in sorted(pathlib.Path(sys.argv[1]).rglob("*")):
    if path.suffix in (".cpp", ".h"):
        chars |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F and c.isprintable()}
sys.stdout.write("".join(sorted(chars)))
