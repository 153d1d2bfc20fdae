// The one Western code page of the old settings files and documents,
// Windows-1252, to and from Unicode, and code points written as UTF-8.
#pragma once

#include <string>

namespace kelvo {

// The code point of `b`; a byte the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) maps to the same code point.
char32_t FromWindows1252(unsigned char b);

// The byte of `c`; '?' for a code point the code page cannot write.
char ToWindows1252(char32_t c);

// Appends `c` to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace kelvo
