// Code page 437, the character set of the PC text screen, and the Unicode characters that
// show it on a terminal (box drawing, blocks, arrows, Greek letters, all 256 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lcnet {

// The character a terminal shows for a screen byte.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The screen byte for a character typed on a terminal; 0 when code page 437 has none.
// Never returns a control byte (below 20h or 7Fh): typed glyphs must not act as keys.
std::uint8_t Cp437FromUnicode(char32_t ch);

// The screen bytes for a UTF-8 text such as a file name: each character as Cp437FromUnicode
// gives it, "?" for one the code page lacks and for every byte that is no UTF-8.
std::string Cp437FromUtf8(std::string_view text);

// Appends a character as UTF-8, the encoding the terminal reads.
void AppendUtf8(char32_t ch, std::string& out);

}  // namespace lcnet
