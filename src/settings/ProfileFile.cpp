/*
 * Reads and edits INI-style profile text line by line, decoding each line on its own as UTF-8 or
 * else Windows-1252, so names are compared as code points folded by Fold. ReadProfileString scans
 * the first section with the wanted name. SetProfileString finds that section with FindSection and
 * replaces or inserts one line, rejoining every other line with its original bytes and line end.
 * WriteProfileStrings reads the whole file, applies the entries in order and hands the result to
 * ReplaceFile.
 */
#include "settings/ProfileFile.h"

#include <optional>
#include <vector>

#include "common/Windows1252.h"
#include "settings/SafeFile.h"

namespace kelvo {

namespace {

// Decodes strict UTF-8; nullopt when `s` is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
            extra = 3;
            c = b & 0x07;
        } else {
            return std::nullopt;
        }
        // All continuation bytes must lie inside `s`, so a multi-byte lead as the last byte fails
        // here.
        if (extra > 0 && i + static_cast<size_t>(extra) >= s.size())
            return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cont & 0xC0) != 0x80)
                return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (cont & 0x3F);
        }
        if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        out += c;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// A line of the file as code points: UTF-8 when it is valid UTF-8, else Windows-1252.
std::u32string DecodeLine(std::string_view bytes)
{
    // The choice is made for the whole line, so a line never mixes both encodings.
    if (auto utf8 = DecodeUtf8(bytes))
        return *utf8;
    std::u32string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out += FromWindows1252(static_cast<unsigned char>(b));
    return out;
}

std::u32string Trim(std::u32string_view s)
{
    auto blank = [](char32_t c) {
        // U+FEFF counts as blank, so a byte-order mark at the start of a UTF-8 file does not
        // become part of the first name.
        return c == U' ' || c == 0xFEFF || c == U'\t' || c == U'\r' || c == U'\v' || c == U'\f';
    };
    size_t a = 0, b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return std::u32string(s.substr(a, b - a));
}

char32_t Fold(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    // 0xC0 to 0xDE, apart from 0xD7, map to the letters 32 above, so "É" matches "é". Any other
    // character matches only itself.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // Latin-1 capitals
        return c + 32;
    return c;
}

bool SameName(std::u32string_view a, std::u32string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

std::string ToUtf8(std::u32string_view s)
{
    std::string out;
    for (char32_t c : s)
        AppendUtf8(out, c);
    return out;
}

// One line of the file: its bytes without the line end, and the line end as found.
struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n" or "" for a last line without one
};

std::vector<Line> SplitLines(const std::string& bytes)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
        size_t contentEnd = nl;
        // Only a CR directly before the LF counts as part of the line end; a lone CR elsewhere
        // stays in the text.
        if (contentEnd > start && bytes[contentEnd - 1] == '\r')
            --contentEnd;
        lines.push_back({bytes.substr(start, contentEnd - start), bytes.substr(contentEnd, nl + 1 - contentEnd)});
        start = nl + 1;
    }
    return lines;
}

// The section name of a "[name]" line.
std::optional<std::u32string> SectionName(const std::u32string& line)
{
    const std::u32string t = Trim(line);
    if (t.empty() || t[0] != U'[')
        return std::nullopt;
    const size_t close = t.find(U']');
    // Text after the first ']' is ignored, and a line with '[' but no ']' uses the rest of the
    // line as the name.
    return Trim(std::u32string_view(t).substr(1, (close == std::u32string::npos ? t.size() : close) - 1));
}

struct KeyLine {
    std::u32string key;
    std::u32string value;
};

std::optional<KeyLine> ParseKey(const std::u32string& line)
{
    // The split is at the first '=', so a value may itself contain '='.
    const size_t eq = line.find(U'=');
    if (eq == std::u32string::npos)
        return std::nullopt;
    std::u32string_view v(line);
    return KeyLine{Trim(v.substr(0, eq)), Trim(v.substr(eq + 1))};
}

std::u32string Decode(std::string_view utf8)
{
    return DecodeLine(utf8);
}

// Where the lines of the wanted section are.
struct SectionSpan {
    bool found = false;
    size_t header = 0;  // index of the "[section]" line
    size_t end = 0;     // index one past its last line
};

SectionSpan FindSection(const std::vector<std::u32string>& decoded, std::u32string_view section)
{
    SectionSpan span;
    for (size_t i = 0; i < decoded.size(); ++i) {
        auto name = SectionName(decoded[i]);
        if (!name)
            continue;
        // Any later header ends the section, even one with the same name, so only the first
        // section of a name is edited, just as only the first is read.
        if (span.found) {
            span.end = i;
            return span;
        }
        if (SameName(*name, section)) {
            span.found = true;
            span.header = i;
        }
    }
    if (span.found)
        span.end = decoded.size();
    return span;
}

// The bytes of a line that read back as `text` (UTF-8): Windows-1252, as the
// program's own lines always are, unless those bytes would read back as
// something else (a character the code page lacks, or bytes that happen to be
// valid UTF-8, as "Ã©" would); then UTF-8, which always reads back whole.
std::string EncodeLine(std::string_view text)
{
    const std::u32string wanted = DecodeLine(text);
    std::string legacy;
    legacy.reserve(wanted.size());
    for (char32_t c : wanted)
        legacy += ToWindows1252(c);
    // For example, "Durée=30" encodes as a 0xE9 byte followed by '='. That is not valid UTF-8, so
    // it reads back unchanged and the single-byte form is kept.
    if (DecodeLine(legacy) == wanted)
        return legacy;
    return ToUtf8(wanted);
}

std::string KeyLineText(std::string_view key, std::string_view value)
{
    std::string text(key);
    text += '=';
    text += value;
    return EncodeLine(text);
}

std::string SectionLineText(std::string_view section)
{
    std::string text = "[";
    text += section;
    text += ']';
    return EncodeLine(text);
}

}  // namespace

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    // Input that is not valid UTF-8 is taken as Windows-1252, the same way file lines are.
    for (char32_t c : DecodeLine(utf8))
        out += ToWindows1252(c);
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Each byte is mapped alone, with no UTF-8 detection, unlike DecodeLine.
    for (char b : bytes)
        AppendUtf8(out, FromWindows1252(static_cast<unsigned char>(b)));
    return out;
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    auto head = ReadFileHead(file, MaxProfileFileSize);
    if (!head)
        return {};
    if (head->cut) {
        // A line cut at the limit is not read: its value would come back cut too.
        const size_t lastEnd = head->bytes.rfind('\n');
        head->bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    // The wanted names go through the same decoding as the file's lines, so they compare in the
    // same form.
    const std::u32string wantedSection = Decode(section);
    const std::u32string wantedKey = Trim(Decode(key));
    bool inSection = false;
    for (const Line& line : SplitLines(head->bytes)) {
        const std::u32string decoded = DecodeLine(line.text);
        if (auto name = SectionName(decoded)) {
            if (inSection)
                break;  // the first section of that name is the one read
            // Lines are looked at only after a header that matches the wanted section.
            inSection = SameName(*name, wantedSection);
            continue;
        }
        if (!inSection)
            continue;
        auto kv = ParseKey(decoded);
        if (!kv || !SameName(kv->key, wantedKey))
            continue;
        std::u32string value = kv->value;
        // Everything from a NUL code point onward is dropped.
        if (const size_t nul = value.find(U'\0'); nul != std::u32string::npos)
            value.resize(nul);
        // A value wrapped in matching quotes loses them, so "\"a b\"" reads as a b. A single lone
        // quote is kept.
        if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // This limit counts code points, so the UTF-8 text returned may be longer than 254 bytes.
        if (value.size() > MaxProfileValueLength)
            value.resize(MaxProfileValueLength);
        return ToUtf8(value);
    }
    return {};
}

std::optional<std::string> ReadProfileFile(const std::filesystem::path& file)
{
    auto head = ReadFileHead(file, MaxProfileFileSize);
    // A cut file is refused, so a rewrite never drops the file's tail. A missing file comes back
    // as empty bytes, so writing to it creates it.
    if (!head || head->cut)
        return std::nullopt;
    return std::move(head->bytes);
}

void SetProfileString(std::string& bytes, std::string_view section, std::string_view key, std::string_view value)
{
    // The bytes are split and decoded again on every call, so each entry in a series sees the
    // result of the one before it.
    std::vector<Line> lines = SplitLines(bytes);
    std::vector<std::u32string> decoded;
    decoded.reserve(lines.size());
    for (const Line& l : lines)
        decoded.push_back(DecodeLine(l.text));

    const std::u32string wantedSection = Decode(section);
    const std::u32string wantedKey = Trim(Decode(key));
    // The key and value are used as given, without trimming.
    const std::string newKeyLine = KeyLineText(key, value);
    const std::string crlf = "\r\n";

    // A line that gets a successor must end with a line end of its own.
    auto terminate = [&](size_t i) {
        if (lines[i].end.empty())
            lines[i].end = crlf;
    };

    const SectionSpan span = FindSection(decoded, wantedSection);
    if (!span.found) {
        // If the last line has no line end, CR LF is added first so the new header starts a line
        // of its own.
        if (!lines.empty())
            terminate(lines.size() - 1);
        lines.push_back({SectionLineText(section), crlf});
        lines.push_back({newKeyLine, crlf});
    } else {
        std::optional<size_t> existingKey;
        // The new key goes after the section's last non-blank line, so blank separator lines stay
        // below it. With a header at 0, "A=1" at 1, a blank line at 2 and the next header at 3,
        // the key goes to index 2.
        size_t lastFilled = span.header;
        for (size_t i = span.header + 1; i < span.end; ++i) {
            if (!Trim(decoded[i]).empty())
                lastFilled = i;
            auto kv = ParseKey(decoded[i]);
            // Only the first line holding the key is replaced; later duplicates stay as they are.
            if (kv && !existingKey && SameName(kv->key, wantedKey))
                existingKey = i;
        }
        if (existingKey) {
            // The replaced line keeps its own line end, whether CR LF, LF or none.
            lines[*existingKey].text = newKeyLine;
        } else {
            terminate(lastFilled);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastFilled) + 1, Line{newKeyLine, crlf});
        }
    }

    std::string out;
    out.reserve(bytes.size() + newKeyLine.size() + 64);
    for (const Line& l : lines)
        out += l.text + l.end;
    bytes = std::move(out);
}

void SetProfileStrings(std::string& bytes, std::span<const ProfileEntry> entries)
{
    // Entries are applied in order, so when two entries share a section and key, the later value
    // wins.
    for (const ProfileEntry& e : entries)
        SetProfileString(bytes, e.section, e.key, e.value);
}

bool WriteProfileStrings(const std::filesystem::path& file, std::span<const ProfileEntry> entries)
{
    auto bytes = ReadProfileFile(file);
    if (!bytes)
        return false;  // never replace a file that could not be read whole
    SetProfileStrings(*bytes, entries);
    return ReplaceFile(file, *bytes);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value)
{
    const ProfileEntry entry{section, key, value};
    return WriteProfileStrings(file, {&entry, 1});
}

}  // namespace kelvo
