// A small reader and writer for Windows-style profile (INI) files.
//
// The file is 8-bit Windows-1252 text with CR LF line ends. Section and key
// names are matched without regard to letter case, values are trimmed, and
// lines that a write does not change are kept byte for byte. Files saved by a
// UTF-8 editor or with LF-only line ends are read too. All texts passed in and
// returned are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo {

// Longest value a read returns, as the profile functions of the platform do.
inline constexpr size_t MaxProfileValueLength = 254;

// The value of `key` in `section`, or the empty text when the file, the section
// or the key does not exist.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key);

// Stores `value` under `key` in `section`, creating the file, the section (at the
// end of the file) and the key (at the end of its section) as needed. The new
// file is written beside the old one and renamed over it, so a failed write
// leaves the old file whole. Returns false when nothing could be stored.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);

// Encoding helpers, exposed for the tests.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace kelvo
