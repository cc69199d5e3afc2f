#!/usr/bin/env python3
"""Writes src/platform/graphics/font8x8.cpp, the 8 x 8 glyphs of the 256 code page 437 characters.

The glyphs come from the console font Uni2-VGA8.psf.gz of Debian's console-setup-linux package
(its copyright file: "All console fonts are public domain by nature"), looked up through the
font's Unicode table with the characters of src/platform/terminal/cp437.cpp. The glyphs of OWN_ART
below are drawn here instead.

  apt-get download console-setup-linux
  dpkg-deb -x console-setup-linux_*.deb pkg
  scripts/make_font8x8.py pkg/usr/share/consolefonts/Uni2-VGA8.psf.gz > src/platform/graphics/font8x8.cpp
"""
import gzip
import os
import re
import struct
import sys

# Characters whose glyph is drawn here: the triangles, the double-line box drawing (the font
# draws those as single lines), the Greek letters and signs of E0h..F0h (the font's glyphs there
# do not match its own Unicode table) and five characters it lacks. Single lines run along
# columns 3-4 and row 4, double lines along columns 1-2 and 5-6 and rows 3 and 5.
OWN_ART = {
    0x10: "#....... ###..... #####... #######. #####... ###..... #....... ........",
    0x11: "......#. ....###. ..#####. #######. ..#####. ....###. ......#. ........",
    0x9E: "###..... #..#.#.. #..####. ###..#.. #....#.. #....#.# #.....#. ........",
    0xA9: "........ ........ ........ #######. ##...... ##...... ........ ........",
    0xB5: "...##... ...##... ...##... #####... ...##... #####... ...##... ...##...",
    0xB6: ".##..##. .##..##. .##..##. .##..##. ###..##. .##..##. .##..##. .##..##.",
    0xB7: "........ ........ ........ ........ #######. .##..##. .##..##. .##..##.",
    0xB8: "........ ........ ........ #####... ...##... #####... ...##... ...##...",
    0xB9: ".##..##. .##..##. .##..##. ###..##. .....##. ###..##. .##..##. .##..##.",
    0xBA: ".##..##. .##..##. .##..##. .##..##. .##..##. .##..##. .##..##. .##..##.",
    0xBB: "........ ........ ........ #######. .....##. ###..##. .##..##. .##..##.",
    0xBC: ".##..##. .##..##. .##..##. ###..##. .....##. #######. ........ ........",
    0xBD: ".##..##. .##..##. .##..##. .##..##. #######. ........ ........ ........",
    0xBE: "...##... ...##... ...##... #####... ...##... #####... ........ ........",
    0xC6: "...##... ...##... ...##... ...##### ...##... ...##### ...##... ...##...",
    0xC7: ".##..##. .##..##. .##..##. .##..##. .##..### .##..##. .##..##. .##..##.",
    0xC8: ".##..##. .##..##. .##..##. .##..### .##..... .####### ........ ........",
    0xC9: "........ ........ ........ .####### .##..... .##..### .##..##. .##..##.",
    0xCA: ".##..##. .##..##. .##..##. ###..### ........ ######## ........ ........",
    0xCB: "........ ........ ........ ######## ........ ###..### .##..##. .##..##.",
    0xCC: ".##..##. .##..##. .##..##. .##..### .##..... .##..### .##..##. .##..##.",
    0xCD: "........ ........ ........ ######## ........ ######## ........ ........",
    0xCE: ".##..##. .##..##. .##..##. ###..### ........ ###..### .##..##. .##..##.",
    0xCF: "...##... ...##... ...##... ######## ........ ######## ........ ........",
    0xD0: ".##..##. .##..##. .##..##. .##..##. ######## ........ ........ ........",
    0xD1: "........ ........ ........ ######## ........ ######## ...##... ...##...",
    0xD2: "........ ........ ........ ........ ######## .##..##. .##..##. .##..##.",
    0xD3: ".##..##. .##..##. .##..##. .##..##. .####### ........ ........ ........",
    0xD4: "...##... ...##... ...##... ...##### ...##... ...##### ........ ........",
    0xD5: "........ ........ ........ ...##### ...##... ...##### ...##... ...##...",
    0xD6: "........ ........ ........ ........ .####### .##..##. .##..##. .##..##.",
    0xD7: ".##..##. .##..##. .##..##. .##..##. ######## .##..##. .##..##. .##..##.",
    0xD8: "...##... ...##... ...##... ######## ...##... ######## ...##... ...##...",
    0xE0: "........ ........ .###.##. ##.###.. ##..##.. ##.###.. .###.##. ........",
    0xE2: "#######. ##...##. ##...... ##...... ##...... ##...... ##...... ........",
    0xE3: "........ #######. .##.##.. .##.##.. .##.##.. .##.##.. .##.##.. ........",
    0xE4: "#######. ##...##. .##..... ..##.... .##..... ##...##. #######. ........",
    0xE5: "........ ........ .######. ##.##... ##.##... ##.##... .###.... ........",
    0xE7: "........ ........ .######. ##.##... ...##... ...##... ...###.. ........",
    0xE8: "######.. ..##.... .####... ##..##.. ##..##.. .####... ..##.... ######..",
    0xE9: "..###... .##.##.. ##...##. #######. ##...##. .##.##.. ..###... ........",
    0xEA: "..###... .##.##.. ##...##. ##...##. .##.##.. .##.##.. ###.###. ........",
    0xEB: "..####.. .##..... ..##.... .#####.. ##..##.. ##..##.. .####... ........",
    0xEC: "........ ........ .##.##.. #..#..#. #..#..#. .##.##.. ........ ........",
    0xED: ".....##. ....##.. .######. ##.##.## ##.##.## .######. .##..... ##......",
    0xEE: "..####.. .##..... ##...... ######.. ##...... .##..... ..####.. ........",
    0xEF: "........ .####... ##..##.. ##..##.. ##..##.. ##..##.. ##..##.. ........",
    0xF0: "........ ######.. ........ ######.. ........ ######.. ........ ........",
}
OWN_GLYPHS = {code: [int(row.replace('#', '1').replace('.', '0'), 2) for row in art.split()]
              for code, art in OWN_ART.items()}
BLANKS = {0x00, 0x20, 0xFF}


def load_psf1(path):
    data = gzip.open(path).read()
    if data[:2] != b'\x36\x04' or data[3] != 8 or not data[2] & 2:
        sys.exit('not an 8 x 8 PSF1 font with a Unicode table: ' + path)
    count = 512 if data[2] & 1 else 256
    glyphs = [list(data[4 + i * 8:4 + (i + 1) * 8]) for i in range(count)]
    table = {}
    position = 4 + count * 8
    index = 0
    in_sequence = False
    while index < count:
        (code,) = struct.unpack('<H', data[position:position + 2])
        position += 2
        if code == 0xFFFF:
            index += 1
            in_sequence = False
        elif code == 0xFFFE:
            in_sequence = True
        elif not in_sequence:
            table.setdefault(code, index)
    return glyphs, table


def cp437_characters():
    source = os.path.join(os.path.dirname(__file__), '..', 'src', 'platform', 'terminal', 'cp437.cpp')
    text = open(source).read()
    body = text[text.index('Cp437Glyphs = {'):text.index('};')]
    chars = []
    for match in re.finditer(r"U'(\\u[0-9A-F]{4}|\\\\|\\'|.)'", body):
        item = match.group(1)
        if item.startswith('\\u'):
            chars.append(int(item[2:], 16))
        else:
            chars.append(ord(item[-1]))
    if len(chars) != 256:
        sys.exit('expected 256 characters in cp437.cpp')
    return chars


def main():
    glyphs, table = load_psf1(sys.argv[1])
    rows = []
    for byte, ch in enumerate(cp437_characters()):
        if byte in BLANKS:
            glyph = [0] * 8
        elif byte in OWN_GLYPHS:
            glyph = OWN_GLYPHS[byte]
        else:
            if ch not in table:
                sys.exit('no glyph for %02X' % byte)
            glyph = glyphs[table[ch]]
        rows.append('    {%s},  // %02X U+%04X' % (', '.join('0x%02X' % b for b in glyph), byte, ch))
    print('// Generated by scripts/make_font8x8.py from the public-domain console font Uni2-VGA8 of')
    print("// Debian's console-setup-linux package, some glyphs drawn by the script; do not edit.")
    print('#include "platform/graphics/font8x8.h"')
    print()
    print('namespace lcnet {')
    print()
    print('const std::array<Glyph8x8, 256> Font8x8 = {{')
    print('\n'.join(rows))
    print('}};')
    print()
    print('}  // namespace lcnet')


main()
