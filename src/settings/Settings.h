// The program's settings file, kelvo.ini, and the only two ways into it.
//
// The file sits beside the executable and is named after it. When that folder
// cannot be written (a system-wide install), the file lives in the user's
// configuration folder instead, so the settings are still kept.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvo {

// Where the executable is; by default the running program's own file. The tests
// point it at a scratch folder.
void Set_Program_Path(const std::filesystem::path& executable);

// The settings file's full path, worked out anew on every call.
std::filesystem::path Settings_File_Path();

// The value of `key` in `section`, trimmed and cut to 254 characters; the empty
// text when the file, the section or the key is missing.
std::string Read_Ini(std::string_view section, std::string_view key);

// Stores `value`; returns "1" when it was stored and "0" otherwise. No caller
// needs the answer: a failed write is never reported to the user.
std::string Write_Ini(std::string_view section, std::string_view key, std::string_view value);

}  // namespace kelvo
