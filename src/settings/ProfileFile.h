// A small reader and writer for Windows-style profile (INI) files.
//
// The file is 8-bit Windows-1252 text with CR LF line ends. Section and key
// names are matched without regard to letter case, values are trimmed, and
// lines that a write does not change are kept byte for byte. Files saved by a
// UTF-8 editor or with LF-only line ends are read too. All texts passed in and
// returned are UTF-8.
//
// The bytes of a line: a line that is valid UTF-8 is read as UTF-8, any other
// as Windows-1252. A line is written in Windows-1252 unless those bytes would
// read back as another text; it is then written in UTF-8. So whatever is
// written reads back unchanged, and names and values that Windows-1252 can
// hold keep their single-byte form ("Sensibilités" has the byte 0xE9).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvo {

// Longest value a read returns, as the profile functions of the platform do.
inline constexpr size_t MaxProfileValueLength = 254;

// Only this much of a profile file is ever read: a larger one is none of the
// program's (it writes a few hundred bytes) and is not rewritten.
inline constexpr size_t MaxProfileFileSize = 64 * 1024;

// One value to store.
struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// The value of `key` in `section`, or the empty text when the file, the section
// or the key does not exist. Only the first MaxProfileFileSize bytes are read,
// and of those only whole lines.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key);

// The whole of a profile file, to be rewritten: empty when the file is
// missing; nothing when it cannot be read or is larger than MaxProfileFileSize.
std::optional<std::string> ReadProfileFile(const std::filesystem::path& file);

// Stores `value` under `key` in `section` of the file's `bytes`, creating the
// section (at the end) and the key (at the end of its section) as needed.
void SetProfileString(std::string& bytes, std::string_view section, std::string_view key, std::string_view value);
void SetProfileStrings(std::string& bytes, std::span<const ProfileEntry> entries);

// Stores every entry in the file in one step: afterwards it holds all of them
// or, when the write fails, is as it was (ReplaceFile). A file that cannot be
// read whole is never replaced. Returns false when nothing was stored.
bool WriteProfileStrings(const std::filesystem::path& file, std::span<const ProfileEntry> entries);
bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

// Encoding helpers, exposed for the tests.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace kelvo
