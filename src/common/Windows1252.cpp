/*
 * Converts Windows-1252 bytes to Unicode code points and back, and writes a code point as UTF-8;
 * both byte conversions use HighControls, the only range where the code page differs from Latin-1.
 */
#include "common/Windows1252.h"

namespace kelvo {

namespace {

// Unicode code points of the bytes 0x80 to 0x9F in Windows-1252; 0 where the
// code page leaves the byte undefined (it then maps to the same code point).
constexpr char32_t HighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t FromWindows1252(unsigned char b)
{
    // A zero entry falls through, so an undefined byte gives itself back, as does every byte
    // outside 0x80 to 0x9F.
    if (b >= 0x80 && b <= 0x9F && HighControls[b - 0x80] != 0)
        return HighControls[b - 0x80];
    return b;
}

char ToWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // A code point listed in the table gives its byte; a zero entry at i turns code point 0x80 + i
    // back into byte 0x80 + i.
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == c || (HighControls[i] == 0 && c == static_cast<char32_t>(0x80 + i)))
            return static_cast<char>(0x80 + i);
    return '?';
}

void AppendUtf8(std::string& out, char32_t c)
{
    // One to four bytes by range: U+00E9 is below 0x800, so it takes two bytes, 0xC3 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace kelvo
