#include <gtest/gtest.h>

#include <string>

#include "help/Presentation.h"

namespace kelvo {
namespace {

// French typography: a non-breaking space before ":", ";", "?" and "!", and
// inside the guillemets.
TEST(Presentation, EveryPageIsWrittenWithFrenchSpacing)
{
    const std::string nbsp = "\u00a0";
    ASSERT_GE(Presentation_Pages().size(), 5u);
    for (const PresentationPage& page : Presentation_Pages()) {
        for (const std::string& text : {std::string(page.title), std::string(page.text)}) {
            ASSERT_FALSE(text.empty());
            for (size_t i = 0; i < text.size(); ++i) {
                const char c = text[i];
                if (c == ':' || c == ';' || c == '?' || c == '!') {
                    ASSERT_GE(i, 2u) << text;
                    EXPECT_EQ(text.substr(i - 2, 2), nbsp) << page.title << ": " << text.substr(0, i + 1);
                }
            }
            for (size_t at = text.find("«"); at != std::string::npos; at = text.find("«", at + 1))
                EXPECT_EQ(text.substr(at + std::string("«").size(), 2), nbsp) << text;
            for (size_t at = text.find("»"); at != std::string::npos; at = text.find("»", at + 1))
                EXPECT_EQ(text.substr(at - 2, 2), nbsp) << text;
        }
    }
}

// What a newcomer must learn, each on some page.
TEST(Presentation, SaysWhatTheCandidateMustKnow)
{
    std::string all;
    for (const PresentationPage& page : Presentation_Pages())
        all += std::string(page.title) + "\n" + page.text + "\n";
    for (const char* needed :
         {"manche", "levier", "palonnier", "souris", "clavier", "manette", "comptez", "quatre nombres",
          "À un son aigu, répondez avec le bouton du pouce de la commande de la main gauche",
          "À un son grave, répondez avec le bouton du pouce de la commande de la main droite", "pavé numérique",
          "plus il est bas, mieux c'est", "fenêtre d'aide"})
        EXPECT_NE(all.find(needed), std::string::npos) << needed;
}

// Kelvo's own words: one name for a joystick ("manette", the options' list
// keeping its "Controleur"), the keys written as a French keyboard names
// them, "clic" for a click.
TEST(Presentation, UsesKelvosOwnWords)
{
    for (const PresentationPage& page : Presentation_Pages())
        for (const std::string& text : {std::string(page.title), std::string(page.text)})
            for (const char* wrong : {"joystick", "Joystick", "click", "ENTREE", "ECHAP", "Echap", "se répond"})
                EXPECT_EQ(text.find(wrong), std::string::npos) << wrong << " in " << page.title;
}

}  // namespace
}  // namespace kelvo
