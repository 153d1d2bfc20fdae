#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help/HelpText.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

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

TEST(HelpText, DestinationsAreLeftOut)
{
    const auto blocks = Read(
        R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 heading 1;}})"
        R"({\info{\title Titre}}{\footer\pard page \chpgn\par}{\*\generator Quelque chose;})"
        R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt lien}}\par})");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].Text(), "lien");
}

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
    const std::vector<HelpSpan> spans = {
        {"Trois ", false}, {"indicateurs", true}, {" et ", false}, {"commandes", true}, {".", false}};
    EXPECT_EQ(blocks[4].cells.at(0), spans);
}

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
        rows += b.kind == HelpBlockKind::TableRow;
        // No control word or brace left in any text.
        EXPECT_EQ(b.Text().find('\\'), std::string::npos) << b.Text();
        EXPECT_EQ(b.Text().find('{'), std::string::npos) << b.Text();
    }
    ASSERT_GE(chapters.size(), 8u);
    EXPECT_EQ(chapters[0], "1. Le test en quelques mots");
    EXPECT_EQ(chapters[1], "2. Déroulement d'une épreuve");
    EXPECT_EQ(chapters[7], "8. Conseils pour l'entraînement");
    EXPECT_GE(rows, 20u);
}

// The results' "Détails", Progression's advice and its curves of catch-up
// time and cue costs are defined once, each in its own part of the guide:
// every figure, what it measures and which way is better.
TEST(HelpText, TheGuideDefinesEachPartOfTheDetailsAndTheAdvice)
{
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

TEST(HelpText, AFileThatCannotBeReadGivesNothing)
{
    TempDir dir;
    WriteBytes(dir / "vide.doc", "");
    for (const auto& file : {dir / "absent.doc", dir.Path(), dir / "vide.doc"}) {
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
    std::string rtf = head + std::string(MaxHelpFileSize - head.size() - 1, ' ') + "}";
    ASSERT_EQ(rtf.size(), MaxHelpFileSize);
    WriteBytes(dir / "juste.doc", rtf);
    HelpFileFault fault = HelpFileFault::TooLarge;
    const auto read = Read_Help_File(dir / "juste.doc", &fault);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().Text(), "Bonjour");

    WriteBytes(dir / "trop.doc", rtf + " ");
    fault = HelpFileFault::Unreadable;
    EXPECT_FALSE(Read_Help_File(dir / "trop.doc", &fault).has_value());
    EXPECT_EQ(fault, HelpFileFault::TooLarge);
    EXPECT_FALSE(Read_Help_File(dir / "trop.doc").has_value());
}

}  // namespace
}  // namespace kelvo
