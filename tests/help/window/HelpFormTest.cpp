/*
 * Drives the help window through Qt's test helpers. HelpFormTest builds it over the bundled help
 * document and checks several things: the page text, the heading list, the accent-blind search
 * with its Next and Previous buttons, the presentation and close buttons, and text contrast in
 * both skins. CraftedHelpTest builds it over small RTF strings read by Read_Rtf_Help and checks
 * where paragraphs, bold spans, headings and tables land in the page's QTextDocument. Each test
 * gets a fresh window. HelpFormTest holds its window in a QPointer because closing the window
 * destroys it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <memory>
#include <string>
#include <vector>

#include "help/HelpText.h"
#include "help/window/HelpForm.h"
#include "help/window/PresentationForm.h"
#include "support/TextContrast.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

class HelpFormTest : public testing::Test {
protected:
    // Builds the skin colours, then sets the skin type before the window is made, since the window
    // takes its skin at construction. If the document cannot be read, ASSERT_TRUE stops the test
    // before any window exists. Waiting until the window is active lets key and mouse events reach
    // it.
    void SetUp() override
    {
        Build_Skin_Colors(skin);
        skin.SkinType = 2;
        const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
        ASSERT_TRUE(blocks.has_value());
        form = new HelpForm(nullptr, skin, pictures, *blocks);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // The QPointer turns null once the window has deleted itself on closing, and deleting a null
    // pointer does nothing. So this holds both for tests that closed the window and for those that
    // did not.
    void TearDown() override { delete form.data(); }

    // Returns the text that the search or a heading click left selected in the page; it is empty
    // when nothing is selected.
    QString Selected() const { return form->Page()->textCursor().selectedText(); }
    // Clicks the button at index `button` of the window's button set, as HelpForm::Next, Previous,
    // Presentation or Close name them.
    void Click(int button) { QTest::mouseClick(form->Buttons().Button(button), Qt::LeftButton); }

    Skin skin;
    SkinPictures pictures = SkinPictures::Load();
    QPointer<HelpForm> form;
};

TEST_F(HelpFormTest, ShowsTheDocumentsTextAndListsItsHeadings)
{
    EXPECT_EQ(form->windowTitle(), "Kelvo\u00a0: Aide");
    const QString text = form->Page()->toPlainText();
    EXPECT_TRUE(text.startsWith("Kelvo\n")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("Ce guide vous explique ce que mesure le test de coordination psychomotrice"));
    EXPECT_TRUE(text.contains("Mémorisation"));
    // A backslash in the page would mean an RTF control word was copied as text instead of being
    // read.
    EXPECT_FALSE(text.contains("\\")) << "a control word left in the text";

    QStringList headings;
    for (int i = 0; i < form->Headings()->count(); ++i)
        headings << form->Headings()->item(i)->text().trimmed();
    // At least eight headings, so the first one and the chapters checked below can be looked for.
    ASSERT_GE(headings.size(), 8);
    EXPECT_EQ(headings.first(), "1. Le test en quelques mots");
    EXPECT_TRUE(headings.contains("Au clavier"));
    EXPECT_TRUE(headings.contains("7. L'entraînement"));
    EXPECT_TRUE(headings.contains("8. La progression"));
    EXPECT_TRUE(headings.contains("Sur un portable sans pavé numérique"));
    EXPECT_TRUE(headings.contains("10. Conseils de préparation"));
}

TEST_F(HelpFormTest, AHeadingLeadsToItsChapter)
{
    QListWidget* list = form->Headings();
    const QList<QListWidgetItem*> found = list->findItems("6. Lire vos résultats", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Clicks the centre of the item's rectangle in the list's viewport, as a user would, rather
    // than setting the current row directly.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    QTextCursor at = form->Page()->textCursor();
    EXPECT_EQ(at.block().text(), "6. Lire vos résultats");
    // A scroll value above zero shows that the page itself moved down to the chapter, not only the
    // cursor.
    EXPECT_GT(form->Page()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpFormTest, SearchFindsWhateverTheAccentsAndGoesRound)
{
    // Capitals without an accent still select the lower-case accented word, since the search
    // ignores both case and accents.
    QTest::keyClicks(form->SearchField(), "EPREUVE");
    // From the top of the page: the introduction's "épreuve".
    EXPECT_EQ(Selected(), "épreuve");
    // The positions of the first and second matches are kept to check the order of Next and
    // Previous.
    const int first = form->Page()->textCursor().position();

    Click(HelpForm::Next);
    const int second = form->Page()->textCursor().position();
    EXPECT_GT(second, first);
    EXPECT_TRUE(
        QRegularExpression("^[eé]preuve$", QRegularExpression::CaseInsensitiveOption).match(Selected()).hasMatch())
        << Selected().toStdString();
    Click(HelpForm::Previous);
    EXPECT_EQ(form->Page()->textCursor().position(), first);
    // Back before the first: round the end to the last.
    Click(HelpForm::Previous);
    // A position past the second match shows the search went round to a later match in the page.
    EXPECT_GT(form->Page()->textCursor().position(), second);
    // After the wrap, the Previous button is drawn in its resting look.
    EXPECT_EQ(form->Buttons().Look(HelpForm::Previous), ButtonLook::Rest);

    form->SearchField()->clear();
    // A string with no match sets the status to « Introuvable ».
    QTest::keyClicks(form->SearchField(), "zzqx");
    EXPECT_EQ(form->SearchStatus()->text(), "Introuvable");
    // selectAll makes the next typed text replace the old one, rather than add to it.
    form->SearchField()->selectAll();
    QTest::keyClicks(form->SearchField(), "palonnier");
    // The status empties once a match is found again.
    EXPECT_EQ(form->SearchStatus()->text(), "");
    EXPECT_EQ(Selected(), "palonnier");
}

// The guide calls a joystick "manette" (and the options "Controleur"): a
// reader who types "joystick" or "click" finds those.
TEST_F(HelpFormTest, SearchFindsAThingByAnyOfItsNames)
{
    // Matches manette or contrôleur, with or without the accent, singular or plural, in any case.
    const QRegularExpression joystick("^(manette|contr[oô]leur)s?$", QRegularExpression::CaseInsensitiveOption);
    QTest::keyClicks(form->SearchField(), "Joysticks");
    EXPECT_EQ(form->SearchStatus()->text(), "");
    EXPECT_TRUE(joystick.match(Selected()).hasMatch()) << Selected().toStdString();
    const int first = form->Page()->textCursor().position();
    Click(HelpForm::Next);
    EXPECT_GT(form->Page()->textCursor().position(), first);
    EXPECT_TRUE(joystick.match(Selected()).hasMatch()) << Selected().toStdString();

    form->SearchField()->selectAll();
    QTest::keyClicks(form->SearchField(), "click");
    QStringList found{Selected()};
    // Up to ten Next clicks, stopping at the first « clic », since earlier matches may be other
    // words the search ties to « click ».
    for (int i = 0; i < 10 && !found.contains("clic"); ++i) {
        Click(HelpForm::Next);
        found << Selected();
    }
    EXPECT_TRUE(found.contains("clic")) << found.join(", ").toStdString();
    form->SearchField()->selectAll();
    QTest::keyClicks(form->SearchField(), "ESCAPE");
    // « ESCAPE » selects the key's French name, capital É included.
    EXPECT_EQ(Selected(), "Échap");
}

// Each letter typed becomes a class of its accented forms, and a capital maps to the lower-case
// class. Punctuation is escaped so it matches only itself. For example, « ca » gives [cç][aàâäáã],
// and « 1. » gives 1\. so the dot matches a dot and nothing else.
TEST_F(HelpFormTest, AccentBlindPatterns)
{
    const struct {
        const char* typed;
        const char* pattern;
    } cases[] = {
        {"e", "[eéèêë]"}, {"É", "[eéèêë]"}, {"ca", "[cç][aàâäáã]"}, {"1.", "1\\."}, {"x?", "x\\?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accent_Blind_Pattern(QString::fromUtf8(c.typed)), QString::fromUtf8(c.pattern)) << c.typed;
}

TEST_F(HelpFormTest, PresentationOpensThePresentationAgain)
{
    // The presentation opens as a child of the help window, so findChildren finds it; exactly one
    // must exist, showing its first page.
    Click(HelpForm::Presentation);
    const auto shown = form->findChildren<PresentationForm*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_EQ(shown[0]->Page(), 0);
}

TEST_F(HelpFormTest, EscapeAndFermerClose)
{
    // qWaitFor polls until the QPointer turns null, which happens only once the window is
    // destroyed.
    QTest::keyClick(form->Page(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.isNull(); }));

    // SetUp is called again to make a fresh window, since the first one is gone.
    SetUp();
    Click(HelpForm::Close);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.isNull(); }));
}

// Every text of the window ("Rechercher", what the search says, the buttons)
// stands out 4.5:1 from what lies behind it in both skins.
TEST_F(HelpFormTest, EveryTextReadsWellInBothSkins)
{
    // For each skin type in turn, the current window is deleted and a new one is built with that
    // type, since the skin is fixed at construction.
    for (const int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        TearDown();
        skin.SkinType = skinType;
        const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
        ASSERT_TRUE(blocks.has_value());
        form = new HelpForm(nullptr, skin, pictures, *blocks);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // Typing an unmatched string puts « Introuvable » on screen, so that status text's colours
        // are checked too.
        QTest::keyClicks(form->SearchField(), "zzqx");
        ASSERT_EQ(form->SearchStatus()->text(), "Introuvable");
        // The joined list must be empty, meaning no text in the window falls below the required
        // contrast.
        EXPECT_EQ(::testing_support::Texts_Below(form).join("; ").toStdString(), "");
    }
}

// The window over a small document of the test's own.
class CraftedHelpTest : public testing::Test {
protected:
    // Reads `rtf` with Read_Rtf_Help and builds the window over its blocks in skin type 1. The
    // window is never shown: these tests read only its document and its heading list.
    void Open(const std::string& rtf)
    {
        Build_Skin_Colors(skin);
        skin.SkinType = 1;
        const auto blocks = Read_Rtf_Help(rtf);
        ASSERT_TRUE(blocks.has_value());
        form = std::make_unique<HelpForm>(nullptr, skin, pictures, *blocks);
    }
    // Keeps only the direct child frames of the root frame that are tables, so a table inside
    // another table's cell would not be listed.
    std::vector<QTextTable*> Tables() const
    {
        std::vector<QTextTable*> tables;
        for (QTextFrame* frame : form->Page()->document()->rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                tables.push_back(table);
        return tables;
    }
    // Selects from the cell's first cursor position to its last and returns the selected text. In
    // that text, a soft line break shows as U+2028.
    static QString Cell_Text(QTextTable* table, int row, int column)
    {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor text = cell.firstCursorPosition();
        text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return text.selectedText();
    }

    Skin skin;
    SkinPictures pictures = SkinPictures::Load();
    std::unique_ptr<HelpForm> form;
};

TEST_F(CraftedHelpTest, ParagraphsHeadingsAndATableAsTheDocumentHasThem)
{
    // The RTF holds a paragraph styled \s15 and centred, two headings at outline levels 0 and 1, a
    // body paragraph with a bold span and an escaped à, a three-row two-column table, and a
    // closing paragraph.
    Open(R"({\rtf1\pard\plain\s15\qc Titre\par)"
         R"(\pard\plain\s1\outlinelevel0 1. Le test\par)"
         R"(\pard\plain Trois {\b indicateurs} \'e0 tenir.\par)"
         R"(\pard\plain\s2\outlinelevel1 Les phases\par)"
         R"(\trowd\cellx100\cellx200\pard\plain\intbl Phase\cell\pard\plain\intbl Dur\'e9e\cell\row)"
         R"(\trowd\cellx100\cellx200\pard\plain\intbl M\'e9morisation\line (5 s)\cell\pard\plain\intbl 5\cell\row)"
         R"(\trowd\cellx100\cellx200\pard\plain\intbl Parcours\cell\pard\plain\intbl 180\cell\row)"
         R"(\pard\plain Apr\'e8s\par})");
    QTextDocument* doc = form->Page()->document();
    const QString text = doc->toPlainText();
    // Only the text before the table and after it is compared as whole strings; the cells are
    // checked one by one below.
    EXPECT_TRUE(text.startsWith("Titre\n1. Le test\nTrois indicateurs à tenir.\nLes phases\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nAprès")) << text.toStdString();

    // The bold span, and only it.
    const QTextBlock body = doc->findBlockByNumber(2);
    ASSERT_EQ(body.text(), "Trois indicateurs à tenir.");
    const auto weight = [&](int at) {
        QTextCursor c(body);
        // The offset is at + 1 because a cursor's charFormat is that of the character before it.
        // So weight(6) reads the « i » that opens « indicateurs » (characters 6 to 16), and
        // weight(18) reads « à ».
        c.setPosition(body.position() + at + 1);
        return c.charFormat().fontWeight();
    };
    EXPECT_EQ(weight(0), QFont::Normal);
    EXPECT_EQ(weight(6), QFont::Bold);
    EXPECT_EQ(weight(18), QFont::Normal);

    const std::vector<QTextTable*> tables = Tables();
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* table = tables[0];
    ASSERT_EQ(table->rows(), 3);
    ASSERT_EQ(table->columns(), 2);
    // U+2028 is what the \line inside the second row's first cell becomes.
    const char* cells[3][2] = {{"Phase", "Durée"}, {"Mémorisation\u2028(5 s)", "5"}, {"Parcours", "180"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(Cell_Text(table, r, c), QString::fromUtf8(cells[r][c])) << r << "," << c;
    // The first row heads the table.
    EXPECT_EQ(table->cellAt(0, 1).format().background().color(), QColor(16, 56, 112));
    EXPECT_EQ(table->cellAt(1, 1).format().background().style(), Qt::NoBrush);

    // The headings, a level 2 one set in, each leading to its own paragraph.
    QListWidget* list = form->Headings();
    // Only the two outline headings are listed; the styled title paragraph is not among them.
    ASSERT_EQ(list->count(), 2);
    const struct {
        const char* shown;
        const char* heading;
    } headings[] = {{"1. Le test", "1. Le test"}, {"    Les phases", "Les phases"}};
    for (int i = 0; i < 2; ++i) {
        QListWidgetItem* item = list->item(i);
        EXPECT_EQ(item->text(), headings[i].shown);
        EXPECT_EQ(item->toolTip(), headings[i].heading);
        // Each item keeps in Qt::UserRole the document position of its heading, which findBlock
        // turns back into that heading's block.
        EXPECT_EQ(doc->findBlock(item->data(Qt::UserRole).toInt()).text(), headings[i].heading);
    }
}

// Two tables one after the other, of two and three columns: each keeps its
// own cells, the second no longer opens inside the first one's first cell.
TEST_F(CraftedHelpTest, TablesOfDifferentWidthsFollowingOneAnother)
{
    // The first table's rows have two cells and the next row has three, with no \cellx widths at
    // all; the change in cell count must start a second table.
    Open(R"({\rtf1\trowd\pard\intbl a\cell b\cell\row\trowd\pard\intbl c\cell d\cell\row)"
         R"(\trowd\pard\intbl e\cell f\cell g\cell\row\pard Fin\par})");
    const std::vector<QTextTable*> tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0]->rows(), 2);
    ASSERT_EQ(tables[0]->columns(), 2);
    EXPECT_EQ(Cell_Text(tables[0], 0, 0), "a");
    EXPECT_EQ(Cell_Text(tables[0], 1, 1), "d");
    ASSERT_EQ(tables[1]->rows(), 1);
    ASSERT_EQ(tables[1]->columns(), 3);
    EXPECT_EQ(Cell_Text(tables[1], 0, 0), "e");
    EXPECT_EQ(Cell_Text(tables[1], 0, 2), "g");
    // The first table ends before the second one begins, so neither sits inside the other.
    EXPECT_LT(tables[0]->lastPosition(), tables[1]->firstPosition());
}

// A table of 250 rows comes in parts of 100, 100 and 50 rows that share
// their columns' widths; every row in its place, the first one alone heading.
TEST_F(CraftedHelpTest, ALongTableComesInPartsThatLineUp)
{
    // Builds 250 rows of « Ligne r » and « x », with r running from 0 to 249.
    std::string rtf = "{\\rtf1";
    for (int r = 0; r < 250; ++r)
        rtf += "\\trowd\\pard\\intbl Ligne " + std::to_string(r) + "\\cell x\\cell\\row";
    Open(rtf + "}");
    const std::vector<QTextTable*> tables = Tables();
    ASSERT_EQ(tables.size(), 3u);
    int row = 0;
    for (size_t part = 0; part < tables.size(); ++part) {
        QTextTable* table = tables[part];
        // Parts 0 and 1 hold 100 rows each, and part 2 holds the remaining 50.
        EXPECT_EQ(table->rows(), part < 2 ? 100 : 50) << part;
        // Every part carries the first part's column width constraints, so the columns line up
        // across parts.
        EXPECT_EQ(table->format().columnWidthConstraints(), tables[0]->format().columnWidthConstraints());
        for (int r = 0; r < table->rows(); ++r, ++row) {
            ASSERT_EQ(Cell_Text(table, r, 0), QString("Ligne %1").arg(row));
            // Only row 0 of the whole table is filled, not the first row of each later part.
            EXPECT_EQ(table->cellAt(r, 0).format().background().style(), row == 0 ? Qt::SolidPattern : Qt::NoBrush);
        }
    }
    EXPECT_EQ(row, 250);
    // Two constraints, one for each column.
    ASSERT_EQ(tables[0]->format().columnWidthConstraints().size(), 2);
    // "Ligne 249" against "x": the first column the wider.
    EXPECT_GT(tables[0]->format().columnWidthConstraints()[0].rawValue(),
              tables[0]->format().columnWidthConstraints()[1].rawValue());
}

}  // namespace
}  // namespace kelvo
