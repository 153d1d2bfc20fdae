/*
 * Tests the help search words. Folded_Word makes a typed word comparable: it lowercases, strips
 * accents and trims outer blanks. Search_Words expands a typed word into the other names of the
 * same thing. The last test checks that every group of names reaches some word in the folded text
 * of the shipped guide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/HelpText.h"
#include "help/SearchWords.h"

namespace kelvo {
namespace {

using Words = std::vector<std::string>;

// Only the outer blanks are trimmed; inner blanks and punctuation, as in "verr. num", stay. Bytes
// that are not UTF-8 come back unchanged.
TEST(SearchWords, FoldsCapitalsAccentsAndBlanks)
{
    const struct {
        const char* typed;
        const char* folded;
    } cases[] = {
        {"Échap ", "echap"},
        {"MANCHE À BALAI", "manche a balai"},
        {"  pédales", "pedales"},
        {"Verr. Num", "verr. num"},
        {"", ""},
        {"   ", ""},
        {"ÇA", "ca"},
        {"1/2", "1/2"},
        {"\xff\xc3", "\xff\xc3"},  // not UTF-8: the bytes stand for themselves
    };
    for (const auto& c : cases)
        EXPECT_EQ(Folded_Word(c.typed), c.folded) << c.typed;
}

// The typed word comes first exactly as typed, blanks and capitals included, followed by the rest
// of its group. The group's own form of the word is left out, so "manettes" lists "joystick" but
// not "manette". A trailing "s" is matched only when the word without it is in a group.
TEST(SearchWords, EveryNameOfAThingFindsTheOthers)
{
    const struct {
        const char* typed;
        Words words;
    } cases[] = {
        {"joystick", {"joystick", "manette", "contrôleur", "manche à balai"}},
        {"Manette", {"Manette", "joystick", "contrôleur", "manche à balai"}},
        {"controleur", {"controleur", "manette", "joystick", "manche à balai"}},
        {"JOYSTICKS", {"JOYSTICKS", "manette", "contrôleur", "manche à balai"}},
        {"manettes", {"manettes", "joystick", "contrôleur", "manche à balai"}},
        {"click", {"click", "clic", "cliquer"}},
        {"clics", {"clics", "click", "cliquer"}},
        {"ECHAP", {"ECHAP", "Escape", "Échappement"}},
        {"esc", {"esc"}},
        {" entrée ", {" entrée ", "Enter", "Return"}},
        {"shift", {"shift", "Maj"}},
        {"numlock", {"numlock", "Verr. Num", "Num Lock", "Verr Num"}},
        {"pédales", {"pédales", "palonnier", "pédalier"}},
        {"keypad", {"keypad", "pavé numérique", "numpad"}},
        // No group: the word alone, even when it ends in "s".
        {"souris", {"souris"}},
        {"s", {"s"}},
        {"manet", {"manet"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search_Words(c.typed), c.words) << c.typed;
}

// Each name a reader may type leads to a word the guide uses.
TEST(SearchWords, EveryGroupLeadsIntoTheGuide)
{
    const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
    ASSERT_TRUE(blocks.has_value());
    std::string guide;
    for (const HelpBlock& b : *blocks)
        guide += Folded_Word(b.Text()) + "\n";
    for (const char* typed :
         {"joystick", "manette", "contrôleur", "click", "Escape", "Enter", "Shift", "Num Lock", "pédales", "keypad"}) {
        bool found = false;
        // A group passes when any one of its words, once folded, occurs in the folded guide.
        for (const std::string& word : Search_Words(typed))
            found = found || guide.find(Folded_Word(word)) != std::string::npos;
        EXPECT_TRUE(found) << typed;
    }
}

}  // namespace
}  // namespace kelvo
