// The program's settings file, kelvo.ini, and the only ways into it.
//
// The file sits beside the executable and is named after it. When that folder
// cannot be written (a system-wide install, or a folder made read-only), the
// settings are kept in the user's configuration folder instead: the first
// write there carries the whole file over, so no setting is left behind.
//
// The file beside the executable is not used either, and is left as it is,
// when it is no regular file (a FIFO, a folder), or when the folder can be
// written by other accounts and the file is not this account's own under its
// one name (a link, a hard link, another account's file): the user's folder
// takes its place then too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/ProfileFile.h"

namespace kelvo {

// Where the executable is; by default the running program's own file. The tests
// point it at a scratch folder.
void Set_Program_Path(const std::filesystem::path& executable);

// The executable's folder.
std::filesystem::path Program_Folder();

// The folder the program keeps its files in, worked out anew on every call:
// the executable's folder when it can be written, is not a system install
// (bin/ beside share/kelvo/) and its settings file is not refused (above),
// else the user's configuration folder
// ($XDG_CONFIG_HOME/kelvo, ~/.config/kelvo), which may not exist yet.
std::filesystem::path Settings_Folder();

// The user's configuration folder for Kelvo ($XDG_CONFIG_HOME/kelvo,
// ~/.config/kelvo), which may not exist yet; "" when neither is set.
std::filesystem::path User_Config_Folder();

// The settings file in use. It is in Settings_Folder(), except while the
// executable's folder cannot be written and its file has not been carried
// over yet: that file is then still the one read.
std::filesystem::path Settings_File_Path();

// The value of `key` in `section`, trimmed and cut to 254 characters; the empty
// text when the file, the section or the key is missing.
std::string Read_Ini(std::string_view section, std::string_view key);

// The whole number a settings text holds, rounded half to even like an
// integer conversion, when it lies in [lo, hi]; nothing otherwise.
std::optional<int32_t> Whole_In(const std::string& text, int32_t lo, int32_t hi);

// Stores `value`; returns "1" when it was stored and "0" otherwise.
std::string Write_Ini(std::string_view section, std::string_view key, std::string_view value);

// Stores every entry in one step: afterwards the file holds all of them, or
// none when the write failed. True when they were stored.
bool Write_Ini_Entries(std::span<const ProfileEntry> entries);

// After a write that failed, what the user is to be told, in French: that the
// settings were not saved, where and why, and that they hold until the
// program closes. "" after a write that succeeded.
const std::string& Settings_Write_Failure();

// At start-up: a settings file larger than MaxProfileFileSize is renamed
// aside, its name followed by the date and time ("kelvo.ini.2024-03-01-142530").
// When the file in use was that large, whether or not it could be moved (its
// contents are then not to be trusted), what the user is to be told, in
// French; nothing otherwise.
std::optional<std::string> Set_Aside_Oversized_Settings();

// When the settings file beside the executable is refused (above) and would
// otherwise be used, what the user is to be told, in French: why, and the
// folder that holds the settings instead. "" otherwise.
std::string Refused_Settings_Notice();

}  // namespace kelvo
