/*
 * Tests the help window's RTF reader. Read_Rtf_Help turns RTF text into HelpBlock values, each
 * with a kind, a centred flag and cells made of plain or bold spans, and Read_Help_File reads a
 * file into the same blocks or reports a HelpFileFault. The first tests feed small documents to
 * check escapes, left-out destinations, paragraph kinds, table rows and refusals. The later tests
 * read the shipped guide named by KELVO_HELP_DOCUMENT and check its chapters and wording, and that
 * its level names and targets match the table from Parcours.h. Part_Of and Has let those tests
 * search a single chapter or part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/Parcours.h"
#include "help/HelpText.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

// Reads `rtf` and, when it is refused, records a failed expectation showing the input. The test
// then carries on with no blocks, so the caller's size assertion fails instead of the test reading
// an empty optional.
std::vector<HelpBlock> Read(std::string_view rtf)
{
    const auto blocks = Read_Rtf_Help(rtf);
    EXPECT_TRUE(blocks.has_value()) << rtf;
    return blocks.value_or(std::vector<HelpBlock>{});
}

TEST(HelpText, TextOfOneParagraphWhateverItsEscapes)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {R"({\rtf1\ansi Bonjour\par})", "Bonjour"},
        // Windows-1252 bytes, above and below 0xA0.
        {R"({\rtf1 D\'e9roulement d'une \'e9preuve \'80 \'9c\par})", "Déroulement d'une épreuve € œ"},
        // \u with its stand-in character skipped, \uc0 with none.
        {R"({\rtf1 \u8217?a{\uc0\u233}b\par})", "\u2019aéb"},
        {R"({\rtf1 caf\u-4064?\par})", "caf\uF020"},
        // Numbers that are no character: the replacement character, in UTF-8.
        {R"({\rtf1 a\u8217217?b\u-70000?c\u1114112?\par})", "a\uFFFDb\uFFFDc\uFFFD"},
        // Escaped braces and backslash, a non-breaking space, an optional hyphen.
        {R"({\rtf1 \{x\}\\y\~:\-z\par})", "{x}\\y\u00a0:z"},
        // A control word's delimiting blank is not text; a second one is.
        {R"({\rtf1 \b  gras\b0 fin\par})", " grasfin"},
        // Line breaks of the source are not text; \line is.
        {"{\\rtf1 un\r\ndeux\\line trois\\par}", "undeux\ntrois"},
        {R"({\rtf1 \ldblquote a\rdblquote  \endash  b \emdash\par})", "\u201Ca\u201D \u2013 b \u2014"},
    };
    for (const auto& c : cases) {
        const auto blocks = Read(c.rtf);
        ASSERT_EQ(blocks.size(), 1u) << c.rtf;
        EXPECT_EQ(blocks[0].Text(), c.text) << c.rtf;
    }
}

// Every group here is a destination whose text is dropped: the font table, colour table, styles,
// info, footer (even with its own \par), generator and field instruction. The exception is
// \fldrslt, so the single block holds only "lien".
TEST(HelpText, DestinationsAreLeftOut)
{
    const auto blocks = Read(
        R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 heading 1;}})"
        R"({\info{\title Titre}}{\footer\pard page \chpgn\par}{\*\generator Quelque chose;})"
        R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt lien}}\par})");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Text(), "lien");
}

// The kind comes from the style: \s15 gives Title, \s1 gives Heading1, \s2 gives Heading2 and \s0
// gives Paragraph. \qc sets centred and \plain clears bold. A \bullet\tab opening gives Bullet,
// with both dropped from the text. A paragraph of blanks alone, even after a bullet, gives no
// block, so nine paragraphs yield seven. The unstyled one with \outlinelevel1 reads as Heading2.
TEST(HelpText, ParagraphKindsFromTheirStylesBoldSpansAndBullets)
{
    const auto blocks = Read(R"({\rtf1\pard\plain\s15\qc\b Kelvo\par)"
                             R"(\pard\plain\qc Sous-titre\par)"
                             R"(\pard\plain\s1\outlinelevel0\b 1. Le test\par)"
                             R"(\pard\plain\s2\outlinelevel1\b Pendant le parcours\par)"
                             R"(\pard\plain\s0 Trois {\b indicateurs} et {\b commandes}.\par)"
                             R"(\pard\plain\s0\fi-284\li568 \bullet\tab vous comptez\par)"
                             R"(\pard\plain\s0 \par)"
                             R"(\pard\plain\s0\fi-284\li568 \bullet\tab  \par)"
                             R"(\pard\plain\outlinelevel1 Sans style\par})");
    ASSERT_EQ(blocks.size(), 7u);
    const struct {
        HelpBlockKind kind;
        bool centred;
        const char* text;
    } expected[] = {
        {HelpBlockKind::Title, true, "Kelvo"},
        {HelpBlockKind::Paragraph, true, "Sous-titre"},
        {HelpBlockKind::Heading1, false, "1. Le test"},
        {HelpBlockKind::Heading2, false, "Pendant le parcours"},
        {HelpBlockKind::Paragraph, false, "Trois indicateurs et commandes."},
        {HelpBlockKind::Bullet, false, "vous comptez"},
        {HelpBlockKind::Heading2, false, "Sans style"},
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].kind, expected[i].kind) << i;
        EXPECT_EQ(blocks[i].centred, expected[i].centred) << i;
        EXPECT_EQ(blocks[i].Text(), expected[i].text) << i;
    }
    // Neighbouring text with the same bolding forms one span, so the paragraph's single cell holds
    // five spans that alternate plain and bold.
    const std::vector<HelpSpan> spans = {
        {"Trois ", false}, {"indicateurs", true}, {" et ", false}, {"commandes", true}, {".", false}};
    EXPECT_EQ(blocks[4].cells.at(0), spans);
}

// Each \trowd…\row becomes one TableRow block, with a cell for each \cell. Text() joins the cells
// with a tab. Inside a cell, \line and \par become a newline rather than ending the block. That
// gives four blocks: "Avant", two rows and "Après".
TEST(HelpText, TableRowsKeepTheirCells)
{
    const auto blocks = Read(
        R"({\rtf1\pard Avant\par\trowd\cellx100\cellx200)"
        R"(\pard\plain\intbl\b Phase\cell \pard\plain\intbl\b Ce qui se passe\cell\row)"
        R"(\trowd\cellx100\cellx200)"
        R"(\pard\plain\intbl M\'e9morisation\line (5 secondes)\cell\pard\plain\intbl Un panneau\par au centre\cell\row)"
        R"(\pard\plain Apr\'e8s\par})");
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[1].kind, HelpBlockKind::TableRow);
    ASSERT_EQ(blocks[2].cells.size(), 2u);
    EXPECT_EQ(blocks[1].Text(), "Phase\tCe qui se passe");
    EXPECT_EQ(blocks[2].Text(), "Mémorisation\n(5 secondes)\tUn panneau\nau centre");
    EXPECT_EQ(blocks[3].Text(), "Après");
}

// Bytes that do not open an RTF group are refused. A document that stops early keeps what was
// read, and the unclosed bold group's "tr" ends its second paragraph. A dangling escape at the
// very end still gives a value rather than a refusal.
TEST(HelpText, WhatIsNoRtfIsRefused)
{
    for (const char* text : {"", "Bonjour", "PK\x03\x04", "\xD0\xCF\x11\xE0 binaire"})
        EXPECT_FALSE(Read_Rtf_Help(text).has_value()) << text;
    // Cut short, what was read is kept.
    const auto cut = Read(R"({\rtf1 Un\par Deux {\b tr)");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].Text(), "Deux tr");
    // A cut escape at the very end.
    EXPECT_TRUE(Read_Rtf_Help("{\\rtf1 a\\'e").has_value());
    EXPECT_TRUE(Read_Rtf_Help("{\\rtf1 a\\").has_value());
}

// The shipped guide must open with the title "Kelvo", list its ten Heading1 chapters in order and
// hold at least 30 table rows. A backslash or brace in any text would mean RTF syntax leaked into
// the text.
TEST(HelpText, TheShippedDocumentReadsAsTheGuide)
{
    const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
    ASSERT_TRUE(blocks.has_value());
    ASSERT_FALSE(blocks->empty());
    EXPECT_EQ(blocks->front().kind, HelpBlockKind::Title);
    EXPECT_EQ(blocks->front().Text(), "Kelvo");
    std::vector<std::string> chapters;
    size_t rows = 0;
    for (const HelpBlock& b : *blocks) {
        if (b.kind == HelpBlockKind::Heading1)
            chapters.push_back(b.Text());
        // The bool adds 0 or 1, counting the table rows.
        rows += b.kind == HelpBlockKind::TableRow;
        // No control word or brace left in any text.
        EXPECT_EQ(b.Text().find('\\'), std::string::npos) << b.Text();
        EXPECT_EQ(b.Text().find('{'), std::string::npos) << b.Text();
    }
    const std::vector<std::string> expected = {
        "1. Le test en quelques mots",
        "2. Déroulement d'une épreuve",
        "3. Les commandes et leurs touches",
        "4. Les indicateurs",
        "5. Les sons (Epreuve 2)",
        "6. Lire vos résultats",
        "7. L'entraînement",
        "8. La progression",
        "9. Les options",
        "10. Conseils de préparation",
    };
    EXPECT_EQ(chapters, expected);
    EXPECT_GE(rows, 30u);
}

// The guide's text of the chapter headed `chapter` (a Heading1), or of the
// part headed `part` (a Heading2) within it, paragraphs joined by lines.
std::string Part_Of(const std::vector<HelpBlock>& blocks, const std::string& chapter, const std::string& part = "")
{
    std::string text;
    // With no part asked for, inPart stays true, so the whole chapter is gathered, its Heading2
    // lines included.
    bool inChapter = false, inPart = part.empty();
    for (const HelpBlock& b : blocks) {
        // Each Heading1 starts or ends the chapter and resets inPart. When a part is asked for,
        // nothing is kept until that part's Heading2 appears again under this chapter.
        if (b.kind == HelpBlockKind::Heading1) {
            inChapter = b.Text() == chapter;
            inPart = part.empty();
            continue;
        }
        // With a part asked for, each Heading2 decides whether the blocks after it belong, and the
        // heading itself is left out. For "Exporter", the text runs from that heading to the next
        // Heading1 or Heading2.
        if (b.kind == HelpBlockKind::Heading2) {
            inPart = part.empty() || b.Text() == part;
            if (!part.empty())
                continue;
        }
        if (inChapter && inPart)
            text += b.Text() + "\n";
    }
    return text;
}

bool Has(const std::string& text, const std::string& what)
{
    return text.find(what) != std::string::npos;
}

// What the guide says is what Kelvo does: the tests are kept, the menu has
// its "Entraînement" and "Progression", the keypad takes the keyboard, the
// main Enter key moves the pedals, and the practice levels and targets are
// those of the program's own table.
TEST(HelpText, TheGuideTellsWhatKelvoDoes)
{
    // The texts are joined with newlines, so a phrase can be searched across the whole guide.
    const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
    ASSERT_TRUE(blocks.has_value());
    std::string all;
    for (const HelpBlock& b : *blocks)
        all += b.Text() + "\n";

    // These are phrases that must not appear anywhere in the guide.
    for (const char* untrue : {"ne sont pas enregistrés", "notez-les", "notez vos indices", "avec la souris, puis",
                               "sur un ordinateur rapide, il se déplace plus vite"})
        EXPECT_FALSE(Has(all, untrue)) << untrue;

    const std::string intro = Part_Of(*blocks, "1. Le test en quelques mots");
    for (const char* button :
         {"Entraînement", "Progression", "Epreuve 1", "Epreuve 2", "Options", "Aide", "A propos", "Quitter"})
        EXPECT_TRUE(Has(intro, button)) << button;

    const std::string results = Part_Of(*blocks, "6. Lire vos résultats");
    EXPECT_TRUE(Has(results, "est gardé d'une séance à l'autre")) << results;
    EXPECT_TRUE(Has(Part_Of(*blocks, "6. Lire vos résultats", "Exporter"), "PDF"));
    EXPECT_TRUE(Has(Part_Of(*blocks, "6. Lire vos résultats", "Exporter"), "CSV"));

    const std::string keypad = Part_Of(*blocks, "2. Déroulement d'une épreuve", "Les réponses sur le pavé numérique");
    for (const char* key : {"au clavier", "rangée du haut", "pavé numérique", "Retour arrière", "Entrée", "0,5\u00a0s"})
        EXPECT_TRUE(Has(keypad, key)) << key;

    const std::string keys = Part_Of(*blocks, "3. Les commandes et leurs touches", "Au clavier");
    EXPECT_TRUE(Has(keys, "Entrée (celle du clavier principal ou celle du pavé numérique)")) << keys;
    const std::string laptop = Part_Of(*blocks, "3. Les commandes et leurs touches",
                                       "Sur un portable sans pavé numérique");
    EXPECT_TRUE(Has(laptop, "la touche Entrée du clavier principal va vers la droite")) << laptop;

    // Every level with its name and its tasks' targets, as the program judges them.
    const std::string parcours = Part_Of(*blocks, "7. L'entraînement", "Le Parcours");
    // Levels is indexed by the level number itself, from 1 to LevelCount. Each level must appear
    // as "<n>. <name>".
    for (int level = 1; level <= LevelCount; ++level)
        EXPECT_TRUE(Has(parcours, std::to_string(level) + ". " + Levels[static_cast<size_t>(level)].name)) << level;
    // A default LevelTargets holds the values the guide must quote. maxToneErrorTenths times 10
    // gives the percentage, so a value of 2 would read "20 % d'erreurs". maxPrecision is cut to a
    // whole number.
    const LevelTargets targets;
    EXPECT_TRUE(Has(parcours, "indice de vitesse \u2264 0,30 et indice de précision \u2264 " +
                                  std::to_string(static_cast<int>(targets.maxPrecision))));
    EXPECT_TRUE(Has(parcours, "au plus " + std::to_string(targets.maxToneErrorTenths * 10) + "\u00a0% d'erreurs"));
    EXPECT_TRUE(Has(parcours, "\u2264 " + std::to_string(targets.maxMeanReactionMs) + " ms"));
    EXPECT_TRUE(Has(parcours, "à " + std::to_string(targets.maxPatternMiss) + " près"));
    // The millisecond constants are written as whole seconds using integer division. For example,
    // 120000 and 30000 would read "120 secondes, en 4 étapes de 30 secondes".
    EXPECT_TRUE(Has(parcours, std::to_string(LevelDurationMs / 1000) + " secondes, en " +
                                  std::to_string(LevelDurationMs / LevelStepMs) + " étapes de " +
                                  std::to_string(LevelStepMs / 1000) + " secondes"));
    EXPECT_TRUE(Has(Part_Of(*blocks, "7. L'entraînement", "L'entraînement libre"), "de 50 à 150\u00a0%"));
    EXPECT_TRUE(Has(Part_Of(*blocks, "7. L'entraînement", "Rythme adaptatif"), "de 0,1 seconde"));

    const std::string progression = Part_Of(*blocks, "8. La progression", "La liste des tests");
    for (const char* button : {"Voir", "Supprimer", "Exporter", "Retour"})
        EXPECT_TRUE(Has(progression, button)) << button;
    EXPECT_TRUE(Has(Part_Of(*blocks, "8. La progression", "Les courbes"), "moyenne des cinq derniers"));
}

// Kelvo's own words: "manette" for a joystick, "clic", "Échap" and "Entrée"
// as a French keyboard names them, decimal commas. The options' own key texts
// are quoted as they stand, between guillemets.
TEST(HelpText, TheGuideUsesKelvosOwnWords)
{
    const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
    ASSERT_TRUE(blocks.has_value());
    for (const HelpBlock& b : *blocks) {
        std::string text = b.Text();
        // Each pass removes the first « through its following », so the quoted key texts of the
        // options may hold words banned elsewhere. A « with no closing » fails the test.
        for (size_t open = text.find("«"); open != std::string::npos; open = text.find("«")) {
            const size_t close = text.find("»", open);
            ASSERT_NE(close, std::string::npos) << b.Text();
            text.erase(open, close + std::string("»").size() - open);
        }
        for (const char* word : {"joystick", "Joystick", "click", "ENTREE", "ECHAP", "Echap", "ESPACE", "se répond"})
            EXPECT_FALSE(Has(text, word)) << word << " in " << b.Text();
        // A '.' between two digits, as in "0.5", fails. "1. Le test" passes because a blank
        // follows the point. The first and last characters are never checked as a point.
        for (size_t i = 1; i + 1 < text.size(); ++i)
            EXPECT_FALSE(text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                         std::isdigit(static_cast<unsigned char>(text[i + 1])))
                << "a decimal point in " << b.Text();
    }
}

// The results' "Détails", Progression's advice and its curves of catch-up
// time and cue costs are defined once, each in its own part of the guide:
// every figure, what it measures and which way is better.
TEST(HelpText, TheGuideDefinesEachPartOfTheDetailsAndTheAdvice)
{
    // Each heading must be a Heading2 followed, before the next heading, by exactly its listed
    // bullets in order. Each bullet must start with its name, a non-breaking space and ": ", and
    // must say "mieux".
    const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
    ASSERT_TRUE(blocks.has_value());
    const struct {
        const char* heading;
        std::vector<std::string> parts;
    } sections[] = {
        {"Détails",
         {"Temps de réaction aux sons", "Temps de rattrapage", "Les trois tiers de l'épreuve",
          "Ce que coûte chaque signal"}},
        {"Conseil et coût de la double tâche", {"Conseil", "Coût de la double tâche"}},
        {"Rattrapage et signaux au fil des tests", {"Temps de rattrapage", "Coût des signaux"}},
    };
    for (const auto& section : sections) {
        const auto heading = std::find_if(blocks->begin(), blocks->end(), [&](const HelpBlock& b) {
            return b.kind == HelpBlockKind::Heading2 && b.Text() == section.heading;
        });
        ASSERT_NE(heading, blocks->end()) << section.heading;
        std::vector<std::string> bullets;
        // The scan stops at the next heading of either level, so bullets from a later part are not
        // counted.
        for (auto b = heading + 1;
             b != blocks->end() && b->kind != HelpBlockKind::Heading1 && b->kind != HelpBlockKind::Heading2; ++b)
            if (b->kind == HelpBlockKind::Bullet)
                bullets.push_back(b->Text());
        ASSERT_EQ(bullets.size(), section.parts.size()) << section.heading;
        for (size_t i = 0; i < bullets.size(); ++i) {
            EXPECT_TRUE(bullets[i].starts_with(section.parts[i] + "\u00a0: ")) << bullets[i];
            EXPECT_NE(bullets[i].find("mieux"), std::string::npos) << section.parts[i];
        }
    }
}

// An absent file, a folder and an empty file all count as unreadable.
TEST(HelpText, AFileThatCannotBeReadGivesNothing)
{
    TempDir dir;
    WriteBytes(dir / "vide.doc", "");
    for (const auto& file : {dir / "absent.doc", dir.Path(), dir / "vide.doc"}) {
        // fault starts as TooLarge, so the check shows that Read_Help_File sets it to Unreadable.
        HelpFileFault fault = HelpFileFault::TooLarge;
        EXPECT_FALSE(Read_Help_File(file, &fault).has_value()) << file;
        EXPECT_EQ(fault, HelpFileFault::Unreadable) << file;
    }
}

// A file up to the limit is read whole; one byte more and it is not read at
// all, however good its RTF.
TEST(HelpText, AFileLargerThanTheLimitIsRefused)
{
    TempDir dir;
    const std::string head = "{\\rtf1 Bonjour\\par ";
    // The head is 19 characters and the closing brace is 1, so MaxHelpFileSize − 20 spaces make
    // the file exactly the limit.
    std::string rtf = head + std::string(MaxHelpFileSize - head.size() - 1, ' ') + "}";
    ASSERT_EQ(rtf.size(), MaxHelpFileSize);
    WriteBytes(dir / "juste.doc", rtf);
    HelpFileFault fault = HelpFileFault::TooLarge;
    const auto read = Read_Help_File(dir / "juste.doc", &fault);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().Text(), "Bonjour");

    WriteBytes(dir / "trop.doc", rtf + " ");
    // fault starts as Unreadable, so TooLarge must come from the read itself.
    fault = HelpFileFault::Unreadable;
    EXPECT_FALSE(Read_Help_File(dir / "trop.doc", &fault).has_value());
    EXPECT_EQ(fault, HelpFileFault::TooLarge);
    // Without the fault argument the file is still refused.
    EXPECT_FALSE(Read_Help_File(dir / "trop.doc").has_value());
}

}  // namespace
}  // namespace kelvo
