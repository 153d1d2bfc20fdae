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
    EXPECT_EQ(Version_Line(), "Kelvo " KELVO_BUILD_VERSION " (" KELVO_BUILD_RELEASE_MONTH ")\n");
    EXPECT_EQ(Desktop_Id(), KELVO_BUILD_APP_ID);
}

TEST(CommandLine, AnswersHelpAndVersionAndLeavesEverythingElseToTheProgram)
{
    const std::string help = *Command_Line_Answer(2, std::vector<const char*>{"kelvo", "--help"}.data());
    EXPECT_EQ(help.rfind("Utilisation : kelvo [--help | --version]\n", 0), 0u) << help;
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 2) << help;

    const struct {
        std::vector<const char*> args;
        std::optional<std::string> answer;
    } cases[] = {
        {{"kelvo"}, std::nullopt},
        {{"kelvo", "--version"}, Version_Line()},
        {{"kelvo", "-v"}, Version_Line()},
        {{"kelvo", "-h"}, help},
        {{"kelvo", "-platform", "xcb", "--version"}, Version_Line()},
        {{"kelvo", "--version", "--help"}, Version_Line()},
        {{"kelvo", "-platform", "offscreen"}, std::nullopt},
        {{"kelvo", "--versions"}, std::nullopt},
        {{"kelvo", "version"}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const char* a : c.args)
            line += std::string(a) + " ";
        EXPECT_EQ(Command_Line_Answer(static_cast<int>(c.args.size()), c.args.data()), c.answer) << line;
    }
}

class HelpDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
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

    WriteBytes(bin / HelpDocumentName, "{\\rtf1}");
    EXPECT_EQ(Find_Help_Document(bin), bin / HelpDocumentName);
}

TEST_F(HelpDocumentTest, AFolderOfThatNameIsNoDocument)
{
    fs::create_directories(bin / HelpDocumentName);
    WriteBytes(data / HelpDocumentName, "{\\rtf1}");
    EXPECT_EQ(Find_Help_Document(bin), data / HelpDocumentName);
}

}  // namespace
}  // namespace kelvo
