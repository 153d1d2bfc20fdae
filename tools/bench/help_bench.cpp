// The help reader on made-up documents far larger than the guide: reading the
// RTF, filling the help window, showing it, laying out the rest of the page
// (which the window does in the background, step by step), and a search for
// a word that is nowhere (the whole text, round the end). One document per run, so that
// the peak memory `/usr/bin/time -v` reports is that document's own:
//
//   kelvo_help_bench rows <n>          a table of n rows of three cells
//   kelvo_help_bench headings <n>      n headings, each with a short paragraph
//   kelvo_help_bench paragraph <MB>    one paragraph of that many megabytes
//
// The window is filled from the blocks as read, past the limit on the help
// file's size; the file's own route (written out and read back, as the menu
// reads it) is timed too, and says when it refuses the file.

#include <QApplication>
#include <QTextBrowser>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "help/HelpText.h"
#include "help/window/HelpForm.h"
#include "support/TempDir.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"

namespace {

using namespace kelvo;
using SteadyClock = std::chrono::steady_clock;

double Time_Ms(const std::function<void()>& work)
{
    const auto start = SteadyClock::now();
    work();
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::string Table(long rows)
{
    std::string rtf = "{\\rtf1\\ansi\\pard\\plain\\s1\\outlinelevel0\\b Tableau\\par\n";
    char row[200];
    for (long r = 0; r < rows; ++r) {
        std::snprintf(row, sizeof row,
                      "\\trowd\\cellx2000\\cellx5000\\cellx9000\\pard\\plain\\intbl Ligne %ld\\cell "
                      "Valeur %ld\\cell Remarque\\cell\\row\n",
                      r, r * 7);
        rtf += row;
    }
    return rtf + "\\pard\\plain Fin\\par}";
}

std::string Headings(long count)
{
    std::string rtf = "{\\rtf1\\ansi\n";
    char text[200];
    for (long h = 0; h < count; ++h) {
        std::snprintf(
            text, sizeof text,
            "\\pard\\plain\\s%ld\\outlinelevel%ld\\b Chapitre %ld\\par\\pard\\plain Texte du chapitre %ld.\\par\n",
            h % 2 + 1, h % 2, h, h);
        rtf += text;
    }
    return rtf + "}";
}

std::string Paragraph(long megabytes)
{
    const size_t size = static_cast<size_t>(megabytes) * 1024 * 1024;
    std::string rtf = "{\\rtf1\\ansi\\pard\\plain ";
    rtf.reserve(size + 64);
    static const char* const Words[] = {"le ",         "candidat ",      "garde ",         "les ",
                                        "trois ",      "indicateurs ",   "\\'e0 ",         "leur ",
                                        "rep\\'e8re ", "{\\b pendant} ", "l'\\'e9preuve, "};
    for (size_t w = 0; rtf.size() < size; ++w)
        rtf += Words[w % (sizeof Words / sizeof *Words)];
    return rtf + "\\par}";
}

}  // namespace

int main(int argc, char** argv)
{
    const long amount = argc > 2 ? std::atol(argv[2]) : 0;
    std::string rtf;
    if (argc > 2 && std::strcmp(argv[1], "rows") == 0)
        rtf = Table(amount);
    else if (argc > 2 && std::strcmp(argv[1], "headings") == 0)
        rtf = Headings(amount);
    else if (argc > 2 && std::strcmp(argv[1], "paragraph") == 0)
        rtf = Paragraph(amount);
    else {
        std::fprintf(stderr, "usage: kelvo_help_bench rows <n> | headings <n> | paragraph <MB>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Set_Up_Appearance(app);
    std::printf("document: %s %ld, %.1f MB of RTF\n", argv[1], amount, static_cast<double>(rtf.size()) / 1e6);

    testing_support::TempDir dir;
    const auto file = dir / "aide.doc";
    testing_support::WriteBytes(file, rtf);
    std::optional<std::vector<HelpBlock>> fromFile;
    const double fileMs = Time_Ms([&] { fromFile = Read_Help_File(file); });
    std::printf("%-36s %10.1f ms  (%s)\n", "the file read as the menu reads it", fileMs, fromFile ? "read" : "refused");
    fromFile.reset();

    std::optional<std::vector<HelpBlock>> blocks;
    std::printf("%-36s %10.1f ms\n", "RTF read", Time_Ms([&] { blocks = Read_Rtf_Help(rtf); }));
    rtf = {};
    std::printf("%-36s %10zu\n", "blocks", blocks ? blocks->size() : 0);
    if (!blocks)
        return 1;

    Skin skin;
    Build_Skin_Colors(skin);
    skin.SkinType = 1;
    const SkinPictures pictures = SkinPictures::Load();
    HelpForm* form = nullptr;
    std::printf("%-36s %10.1f ms\n", "window filled",
                Time_Ms([&] { form = new HelpForm(nullptr, skin, pictures, *blocks); }));
    blocks.reset();
    // What the candidate waits for: the window on screen with its first page.
    std::printf("%-36s %10.1f ms\n", "window shown", Time_Ms([&] {
                    form->show();
                    QCoreApplication::processEvents();
                }));
    // What the page lays out in the background, a step at a time.
    std::printf("%-36s %10.1f ms\n", "the rest of the page laid out",
                Time_Ms([&] { form->Page()->document()->size(); }));
    bool found = true;
    std::printf("%-36s %10.1f ms\n", "search for a word that is nowhere",
                Time_Ms([&] { found = form->Find("introuvablexyz"); }));
    std::printf("%-36s %10.1f ms\n", "search backwards, the same",
                Time_Ms([&] { found = found || form->Find("introuvablexyz", true); }));
    delete form;
    return found ? 1 : 0;
}
