// The help document's text, as the help window shows it: its paragraphs in
// order, each with its kind (title, heading, body, bullet, table row) and its
// bold spans. The document is RTF, read here without any outside program:
// its character set (Windows-1252 and \u escapes), groups, bold, paragraph
// styles and tables; pictures, fields' instructions, headers, footers and
// the other destinations are left out.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct HelpSpan {
    std::string text;  // UTF-8; "\n" where the document breaks a line
    bool bold = false;

    bool operator==(const HelpSpan&) const = default;
};

enum class HelpBlockKind { Title, Heading1, Heading2, Paragraph, Bullet, TableRow };

struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    bool centred = false;
    // A table row's cells, each its own spans; every other block has one.
    std::vector<std::vector<HelpSpan>> cells;

    // The whole text, the cells of a row joined by tabs.
    std::string Text() const;
};

// The blocks of an RTF document; nothing when `rtf` does not open as RTF does.
// Empty paragraphs are left out, as are the bullet sign and the tab after it.
std::optional<std::vector<HelpBlock>> Read_Rtf_Help(std::string_view rtf);

// The largest help file read. The guide is some tens of kilobytes; a file
// twenty times larger is none of the program's, and laid out as one long
// paragraph it would keep the help window from opening for seconds.
inline constexpr std::size_t MaxHelpFileSize = 1024 * 1024;

// Why a help file gave no blocks.
enum class HelpFileFault { Unreadable, TooLarge };

// The same, read from a file; nothing when the file cannot be read either, or
// when it is larger than MaxHelpFileSize, which is then not read at all.
// `fault`, when given, says which.
std::optional<std::vector<HelpBlock>> Read_Help_File(const std::filesystem::path& file, HelpFileFault* fault = nullptr);

}  // namespace kelvo
