/*
 * Expands a typed search word into every name of the same thing. Folded_Word decodes UTF-8,
 * lower-cases it, turns accented Latin letters into plain ones and trims spaces. Search_Words
 * folds both the typed word and each name in Synonyms the same way, so a group is found whatever
 * the accents and capitals, then returns the typed text followed by the group's other names as the
 * table writes them.
 */
#include "help/SearchWords.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "common/Windows1252.h"

namespace kelvo {

namespace {

// The names of one thing, as the guide and the windows write them.
struct Names {
    std::initializer_list<std::string_view> words;
};

const std::array<Names, 8> Synonyms = {{
    {{"manette", "joystick", "contrôleur", "manche à balai"}},
    {{"clic", "click", "cliquer"}},
    {{"Échap", "Escape", "Échappement"}},
    {{"Entrée", "Enter", "Return"}},
    {{"Maj", "Shift"}},
    {{"Verr. Num", "Num Lock", "NumLock", "Verr Num"}},
    {{"palonnier", "pédales", "pédalier"}},
    {{"pavé numérique", "keypad", "numpad"}},
}};

// The plain letter of an accented Latin-1 letter, or 0.
char Plain_Letter(char32_t c)
{
    // The two strings pair up by position, so they must keep the same length and order; only
    // lower-case letters are listed because Lower runs first.
    static constexpr std::u32string_view Accented = U"àâäáãçéèêëîïíìôöóòõùûüúÿýñ";
    static constexpr std::string_view Plain = "aaaaaceeeeiiiiooooouuuuyyn";
    const std::size_t at = Accented.find(c);
    return at == std::u32string_view::npos ? 0 : Plain[at];
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Sequence_Length(std::string_view text, std::size_t at, char32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    // The lead byte's top bits give the length; a stray continuation byte, or a sequence cut off
    // by the end of the text, gives 0.
    const std::size_t length = first < 0x80           ? 1
                               : (first >> 5) == 0x6  ? 2
                               : (first >> 4) == 0xE  ? 3
                               : (first >> 3) == 0x1E ? 4
                                                      : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    c = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return length;
}

char32_t Lower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    // Latin-1's capitals, but for the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    return c;
}

}  // namespace

std::string Folded_Word(std::string_view typed)
{
    std::string folded;
    for (std::size_t at = 0; at < typed.size();) {
        char32_t c = 0;
        const std::size_t length = Sequence_Length(typed, at, c);
        if (length == 0) {
            // Not UTF-8: the byte stands for itself.
            folded += typed[at++];
            continue;
        }
        at += length;
        c = Lower(c);
        if (const char plain = Plain_Letter(c))
            folded += plain;
        else
            AppendUtf8(folded, c);
    }
    // Only spaces are trimmed; tabs stay.
    const std::size_t start = folded.find_first_not_of(' ');
    if (start == std::string::npos)
        return {};
    return folded.substr(start, folded.find_last_not_of(' ') - start + 1);
}

std::vector<std::string> Search_Words(std::string_view typed)
{
    std::vector<std::string> words{std::string(typed)};
    const std::string folded = Folded_Word(typed);
    if (folded.empty())
        return words;
    const auto group_of = [](const std::string& word) -> const Names* {
        for (const Names& names : Synonyms)
            for (std::string_view name : names.words)
                if (Folded_Word(name) == word)
                    return &names;
        return nullptr;
    };
    const Names* names = group_of(folded);
    // For a plural, "joysticks" matches no name, so "joystick" is tried instead and finds its
    // group.
    if (!names && folded.size() > 1 && folded.back() == 's')
        names = group_of(folded.substr(0, folded.size() - 1));
    if (!names)
        return words;
    for (std::string_view name : names->words) {
        const std::string plain = Folded_Word(name);
        // Names that fold to the typed word or to its singular are left out, so the typed text is
        // not listed twice: "Joystick" gives itself, then "manette", "contrôleur" and "manche à
        // balai".
        if (plain != folded && plain + "s" != folded)
            words.emplace_back(name);
    }
    return words;
}

}  // namespace kelvo
