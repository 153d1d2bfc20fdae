#include "help/HelpText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "common/Windows1252.h"

namespace kelvo {

namespace {

// These are destinations whose whole group is hidden; Word checks this list only for the first
// control word of a group, so "{\info ...}" is dropped but \info elsewhere does nothing.
bool Is_Skipped_Destination(std::string_view word)
{
    static constexpr std::array<std::string_view, 16> Skipped = {
        "fonttbl", "colortbl", "stylesheet", "info",    "header", "headerl", "headerr", "headerf",
        "footer",  "footerl",  "footerr",    "footerf", "pict",   "fldinst", "object",  "listtable",
    };
    for (std::string_view s : Skipped)
        if (word == s)
            return true;
    return false;
}

// What a group holds that its end gives back.
struct GroupState {
    bool bold = false;
    // This is copied into nested groups, so everything inside a hidden group stays hidden until
    // that group closes.
    bool skipped = false;
    int unicodeSkip = 1;  // \ucN: characters that stand in for a \u character
};

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

    std::vector<HelpBlock> Read()
    {
        // This is the base group, which a '}' never pops, so Group() always has a state even when
        // the braces are unbalanced.
        groups_.push_back({});
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_++];
            if (c == '{') {
                GroupState inner = groups_.back();
                groups_.push_back(inner);
                // This stays set until the new group's first character, symbol or word, the only
                // place where a destination word is recognised.
                groupStart_ = true;
            } else if (c == '}') {
                if (groups_.size() > 1)
                    groups_.pop_back();
                groupStart_ = false;
            } else if (c == '\\') {
                Control();
            } else if (c != '\r' && c != '\n') {
                Character(static_cast<unsigned char>(c));
            }
        }
        // Stores the text after the last \par, which no paragraph end would otherwise store.
        End_Paragraph();
        return std::move(blocks_);
    }

private:
    GroupState& Group() { return groups_.back(); }

    void Control()
    {
        if (at_ >= rtf_.size())
            return;
        const char c = rtf_[at_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            Symbol(c);
            return;
        }
        const std::size_t start = at_;
        while (at_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[at_])))
            ++at_;
        const std::string_view word = rtf_.substr(start, at_ - start);
        bool hasNumber = false;
        long number = 0;
        bool negative = false;
        if (at_ < rtf_.size() && rtf_[at_] == '-') {
            negative = true;
            ++at_;
        }
        while (at_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[at_]))) {
            hasNumber = true;
            number = std::min(number * 10 + (rtf_[at_] - '0'), 1L << 24);
            ++at_;
        }
        if (negative)
            number = -number;
        // A single space after a control word only ends the word and is not text.
        if (at_ < rtf_.size() && rtf_[at_] == ' ')
            ++at_;
        Word(word, hasNumber, number);
        groupStart_ = false;
    }

    void Symbol(char c)
    {
        switch (c) {
        case '\'': {
            if (at_ + 2 > rtf_.size())
                return;
            const std::string hex(rtf_.substr(at_, 2));
            at_ += 2;
            char* end = nullptr;
            const long byte = std::strtol(hex.c_str(), &end, 16);
            // The byte is written only when strtol reads both characters as one hex number;
            // otherwise the two characters are still consumed and dropped.
            if (end == hex.c_str() + 2)
                Character(static_cast<unsigned char>(byte));
            break;
        }
        case '*':
            // An optional destination this reader does not know.
            Group().skipped = true;
            break;
        case '~':
            Text(U'\u00A0');
            break;
        case '_':
            Text(U'\u2011');
            break;
        case '-':
            break;  // an optional hyphen
        case '\\':
        case '{':
        case '}':
            Text(static_cast<char32_t>(c));
            break;
        case '\r':
        case '\n':
            // A backslash before a line end counts as \par.
            Paragraph_End();
            break;
        default:
            break;
        }
        groupStart_ = false;
    }

    void Word(std::string_view word, bool hasNumber, long number)
    {
        if (groupStart_ && Is_Skipped_Destination(word)) {
            Group().skipped = true;
            return;
        }
        // In a hidden group every word is dropped, \par and \cell included.
        if (Group().skipped)
            return;
        // The paragraph properties set below (style, outline, centring, table) last past \par
        // until the next \pard, so each paragraph of a table keeps inTable.
        if (word == "par")
            Paragraph_End();
        else if (word == "line")
            Text(U'\n');
        else if (word == "tab")
            Text(U'\t');
        else if (word == "bullet")
            Text(U'\u2022');
        else if (word == "emdash")
            Text(U'\u2014');
        else if (word == "endash")
            Text(U'\u2013');
        else if (word == "lquote")
            Text(U'\u2018');
        else if (word == "rquote")
            Text(U'\u2019');
        else if (word == "ldblquote")
            Text(U'\u201C');
        else if (word == "rdblquote")
            Text(U'\u201D');
        else if (word == "u" && hasNumber)
            Unicode(number);
        else if (word == "uc" && hasNumber)
            Group().unicodeSkip = static_cast<int>(std::max(0L, number));
        else if (word == "b")
            Group().bold = !hasNumber || number != 0;
        else if (word == "plain")
            Group().bold = false;
        else if (word == "pard")
            paragraph_ = {};
        else if (word == "s" && hasNumber)
            paragraph_.style = number;
        else if (word == "outlinelevel" && hasNumber)
            paragraph_.outline = number;
        else if (word == "qc")
            paragraph_.centred = true;
        else if (word == "intbl")
            paragraph_.inTable = true;
        else if (word == "cell")
            Cell_End();
        else if (word == "row")
            Row_End();
    }

    void Unicode(long number)
    {
        // Negative numbers stand for those above 32767; what is no Unicode
        // character at all is shown as the replacement character.
        const long code = number < 0 ? number + 65536 : number;
        Text(code >= 0 && code <= 0x10FFFF ? static_cast<char32_t>(code) : U'\uFFFD');
        // Skip the characters that stand in for it in readers without Unicode.
        for (int n = Group().unicodeSkip; n > 0 && at_ < rtf_.size(); --n) {
            if (rtf_[at_] == '\\' && at_ + 1 < rtf_.size() && rtf_[at_ + 1] == '\'')
                at_ += 4;
            else if (rtf_[at_] == '{' || rtf_[at_] == '}' || rtf_[at_] == '\\')
                break;
            else
                ++at_;
        }
    }

    void Character(unsigned char byte)
    {
        groupStart_ = false;
        Text(FromWindows1252(byte));
    }

    void Text(char32_t c)
    {
        if (Group().skipped)
            return;
        std::vector<HelpSpan>& spans = cell_;
        // A new span starts only when the weight changes, so a run of characters with the same
        // weight stays one span.
        if (spans.empty() || spans.back().bold != Group().bold)
            spans.push_back({"", Group().bold});
        AppendUtf8(spans.back().text, c);
    }

    // A paragraph of spaces, tabs and line breaks alone is blank, and End_Paragraph drops it.
    static bool Blank(const std::vector<HelpSpan>& spans)
    {
        for (const HelpSpan& s : spans)
            if (s.text.find_first_not_of(" \t\n") != std::string::npos)
                return false;
        return true;
    }

    void Paragraph_End()
    {
        if (Group().skipped)
            return;
        // Inside a table, \par only breaks the line, because the cell ends at \cell.
        if (paragraph_.inTable) {
            // A break inside a cell: the cell goes on, on a new line.
            Text(U'\n');
            return;
        }
        End_Paragraph();
    }

    void End_Paragraph()
    {
        std::vector<HelpSpan> spans = std::move(cell_);
        cell_.clear();
        if (Blank(spans))
            return;
        HelpBlock block;
        block.centred = paragraph_.centred;
        // Style 15 is tested first, so a title wins over an outline level; \s2 or \outlinelevel1
        // gives Heading2, and the default outline of -1 leaves other paragraphs as body text or
        // bullets.
        if (paragraph_.style == 15)
            block.kind = HelpBlockKind::Title;
        else if (paragraph_.style == 1 || paragraph_.outline == 0)
            block.kind = HelpBlockKind::Heading1;
        else if (paragraph_.style == 2 || paragraph_.outline == 1)
            block.kind = HelpBlockKind::Heading2;
        else if (Drop_Bullet(spans))
            block.kind = HelpBlockKind::Bullet;
        // A "•\t" with nothing after it is blank once the sign is taken off, and makes no block.
        if (block.kind == HelpBlockKind::Bullet && Blank(spans))
            return;  // the bullet sign alone
        block.cells.push_back(std::move(spans));
        blocks_.push_back(std::move(block));
    }

    // A paragraph that opens with the bullet sign and a tab is a list item.
    static bool Drop_Bullet(std::vector<HelpSpan>& spans)
    {
        static const std::string Bullet = "\u2022";
        if (spans.empty())
            return false;
        std::string& first = spans.front().text;
        // Only the first span is looked at. Spaces may come before the sign, and the spaces and
        // tabs after it are erased with it: "  •\tItem" becomes "Item".
        const std::size_t start = first.find_first_not_of(' ');
        if (start == std::string::npos || first.compare(start, Bullet.size(), Bullet) != 0)
            return false;
        const std::size_t rest = first.find_first_not_of(" \t", start + Bullet.size());
        first.erase(0, rest == std::string::npos ? first.size() : rest);
        // The sign alone in its own span, as when its weight differs from the text, leaves that
        // span empty.
        if (first.empty())
            spans.erase(spans.begin());
        return true;
    }

    void Cell_End()
    {
        if (Group().skipped)
            return;
        // Line breaks left by a \par inside the cell are trimmed from its last span: "a\par\cell"
        // stores "a".
        while (!cell_.empty() && !cell_.back().text.empty() && cell_.back().text.back() == '\n')
            cell_.back().text.pop_back();
        // An empty cell is stored too, so the row keeps its count of columns.
        row_.push_back(std::move(cell_));
        cell_.clear();
    }

    void Row_End()
    {
        if (Group().skipped)
            return;
        // A \row with no cells since the last row adds no block.
        if (!row_.empty()) {
            HelpBlock block;
            block.kind = HelpBlockKind::TableRow;
            block.cells = std::move(row_);
            blocks_.push_back(std::move(block));
        }
        row_.clear();
        cell_.clear();
    }

    struct ParagraphState {
        long style = 0;
        long outline = -1;
        bool centred = false;
        bool inTable = false;
    };

    std::string_view rtf_;
    std::size_t at_ = 0;
    std::vector<GroupState> groups_;
    bool groupStart_ = false;
    ParagraphState paragraph_;
    std::vector<HelpSpan> cell_;  // the paragraph or the cell being read
    std::vector<std::vector<HelpSpan>> row_;
    std::vector<HelpBlock> blocks_;
};

}  // namespace

// Cells are joined by one tab and their spans run together, losing their weight: cells "A" and "B"
// give "A\tB".
std::string HelpBlock::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += '\t';
        for (const HelpSpan& s : cells[i])
            text += s.text;
    }
    return text;
}

std::optional<std::vector<HelpBlock>> Read_Rtf_Help(std::string_view rtf)
{
    // Blanks may come before "{\rtf"; a document with that header but no text gives an empty list
    // rather than nothing.
    const std::size_t start = rtf.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || rtf.substr(start, 5) != "{\\rtf")
        return std::nullopt;
    return RtfReader(rtf.substr(start)).Read();
}

std::optional<std::vector<HelpBlock>> Read_Help_File(const std::filesystem::path& file, HelpFileFault* fault)
{
    // The fault is set before any return, so a file that cannot be opened or read, or that is not
    // RTF, reports Unreadable; it means something only when nothing is returned.
    HelpFileFault ignored;
    HelpFileFault& why = fault ? *fault : ignored;
    why = HelpFileFault::Unreadable;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // One byte past the limit tells a file that is too large, whatever its
    // size on disk says.
    std::string bytes(MaxHelpFileSize + 1, '\0');
    // A short file stops the read at its end, which sets eofbit and failbit but not badbit, so
    // only a read error fails here.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return std::nullopt;
    // gcount is the count of bytes actually read: a 30000-byte file keeps 30000, and only a file
    // past the limit reaches MaxHelpFileSize + 1.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > MaxHelpFileSize) {
        why = HelpFileFault::TooLarge;
        return std::nullopt;
    }
    return Read_Rtf_Help(bytes);
}

}  // namespace kelvo
