/*
 * Checks the program's version texts against the build's macros, the answers the command line
 * gives, and where the help document is looked for. The command-line cases form a table of
 * argument lists, each expecting either no answer (the program goes on to start) or an exact out,
 * err and status. The help-document tests build a temporary usr/bin and usr/share/kelvo tree and
 * place files in it to see which path is chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HelpDocument.h"
#include "app/ProgramInfo.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(ProgramInfo, VersionTextsKeepTheirDesignedFormFromTheBuildsVersion)
{
    EXPECT_EQ(Program_Version(), KELVO_BUILD_VERSION);
    EXPECT_EQ(Menu_Version_Text(), "v" KELVO_BUILD_VERSION " - " KELVO_BUILD_RELEASE_MONTH);
    EXPECT_EQ(About_Version_Text(), KELVO_BUILD_RELEASE_MONTH "\nKelvo v" KELVO_BUILD_VERSION " pour Linux");
    EXPECT_EQ(Desktop_Id(), KELVO_BUILD_APP_ID);
}

TEST(ProgramInfo, VersionLineGivesThisBuildsReleaseDayTheFrenchWay)
{
    // KELVO_BUILD_RELEASE_DATE is YYYY-MM-DD, read from the changelog.
    const std::string iso = KELVO_BUILD_RELEASE_DATE;
    // Stopping here keeps the substr offsets below within the string, since substr throws when its
    // start lies past the end.
    ASSERT_EQ(iso.size(), 10u) << iso;
    // Reorders the ISO fields into day/month/year, taking two characters at offsets 8 and 5 and
    // four at offset 0.
    const std::string day = iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
    EXPECT_EQ(Version_Line(), "Kelvo " KELVO_BUILD_VERSION " (" + day + ")\n");
    EXPECT_NE(day, "01/07/2005");
}

TEST(CommandLine, AnswersHelpAndVersionAndRefusesWhatNeitherItNorTheToolkitKnows)
{
    const std::string usage = "Utilisation\u00a0: kelvo [--help | --version]\n";
    // This --help answer is kept and reused below as the expected answer for -h.
    const CommandLineAnswer help = *Command_Line_Answer(2, std::vector<const char*>{"kelvo", "--help"}.data());
    EXPECT_EQ(help.out.rfind(usage, 0), 0u) << help.out;
    // Exactly two newlines: the usage line plus one more line of text.
    EXPECT_EQ(std::count(help.out.begin(), help.out.end(), '\n'), 2) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);

    // Builds the expected refusal, which has empty out, an err naming the first unknown argument
    // followed by the usage line, and status 2.
    const auto unknown = [&](const char* arg) {
        return CommandLineAnswer{"", std::string("kelvo\u00a0: option inconnue «\u00a0") + arg + "\u00a0»\n" + usage,
                                 2};
    };
    const CommandLineAnswer version{Version_Line(), "", 0};
    const struct {
        std::vector<const char*> args;
        std::optional<CommandLineAnswer> answer;
    } cases[] = {
        {{"kelvo"}, std::nullopt},
        {{"kelvo", "--version"}, version},
        {{"kelvo", "-v"}, version},
        {{"kelvo", "-h"}, help},
        {{"kelvo", "-platform", "xcb", "--version"}, version},
        {{"kelvo", "--version", "--help"}, version},
        {{"kelvo", "--versions", "--version"}, version},
        // The toolkit's own options, with their values, start the program.
        {{"kelvo", "-platform", "offscreen"}, std::nullopt},
        {{"kelvo", "--platform", "offscreen", "-reverse", "-display", ":1", "-style", "fusion"}, std::nullopt},
        {{"kelvo", "--versions"}, unknown("--versions")},
        {{"kelvo", "version"}, unknown("version")},
        {{"kelvo", "-x", "-y"}, unknown("-x")},
        {{"kelvo", "-platform", "xcb", "--fullscreen"}, unknown("--fullscreen")},
        // A value-taking option's value is not read as an option...
        {{"kelvo", "-display", "--help"}, std::nullopt},
        // ...but one with no value left is not the toolkit's.
        {{"kelvo", "-platform"}, unknown("-platform")},
    };
    for (const auto& c : cases) {
        // The joined arguments tag each failure message, so a failing case can be told apart from
        // the others.
        std::string line;
        for (const char* a : c.args)
            line += std::string(a) + " ";
        const auto answer = Command_Line_Answer(static_cast<int>(c.args.size()), c.args.data());
        // Asserting here means c.answer is only dereferenced when both sides hold a value.
        ASSERT_EQ(answer.has_value(), c.answer.has_value()) << line;
        if (answer) {
            EXPECT_EQ(answer->out, c.answer->out) << line;
            EXPECT_EQ(answer->err, c.answer->err) << line;
            EXPECT_EQ(answer->status, c.answer->status) << line;
        }
    }
}

class HelpDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both folders share one prefix, so the data folder is where the lookup expects installed
        // data relative to bin.
        fs::create_directories(bin);
        fs::create_directories(data);
    }
    TempDir root;
    fs::path bin = root / "usr/bin";
    fs::path data = root / "usr/share/kelvo";
};

TEST_F(HelpDocumentTest, BesideTheProgramFirstThenWithTheInstalledData)
{
    // Neither: the path beside the program, which the menu finds missing.
    EXPECT_EQ(Find_Help_Document(bin), bin / HelpDocumentName);

    WriteBytes(data / HelpDocumentName, "{\\rtf1}");
    EXPECT_EQ(Find_Help_Document(bin), data / HelpDocumentName);

    // Once both files exist, the copy beside the program wins over the installed one.
    WriteBytes(bin / HelpDocumentName, "{\\rtf1}");
    EXPECT_EQ(Find_Help_Document(bin), bin / HelpDocumentName);
}

TEST_F(HelpDocumentTest, AFolderOfThatNameIsNoDocument)
{
    // A folder with the document's name beside the program is passed over, so only a file there
    // counts.
    fs::create_directories(bin / HelpDocumentName);
    WriteBytes(data / HelpDocumentName, "{\\rtf1}");
    EXPECT_EQ(Find_Help_Document(bin), data / HelpDocumentName);
}

}  // namespace
}  // namespace kelvo
