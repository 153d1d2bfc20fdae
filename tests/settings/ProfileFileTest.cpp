#include <gtest/gtest.h>
#include <unistd.h>

#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

class ProfileFileTest : public testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "kelvo.ini";
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats"), "");
    WriteBytes(file, "[Kelvo]\r\nStats=ok\r\n");
    EXPECT_EQ(ReadProfileString(file, "Skin", "Stats"), "");
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Type"), "");
}

TEST_F(ProfileFileTest, ReadsNamesWithoutCaseAndTrimsValues)
{
    WriteBytes(file,
               "; comment\r\n"
               "  [ kelvo ]  \r\n"
               "  STATS =   ok  \r\n"
               "[Commandes]\r\n"
               "Commande 1= 3\r\n"
               "Commande1=5\r\n"
               "[Sensibilit\xE9s]\r\n"
               "Commande 1=12\r\n"
               "[SENSIBILIT\xC9S]\r\n"
               "Commande 1=99\r\n");
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats"), "ok");
    EXPECT_EQ(ReadProfileString(file, "Commandes", "commande 1"), "3");
    EXPECT_EQ(ReadProfileString(file, "Commandes", "Commande1"), "5");
    // The first section of a name is the one read; its accented capital matches too.
    EXPECT_EQ(ReadProfileString(file, "Sensibilités", "Commande 1"), "12");
    EXPECT_EQ(ReadProfileString(file, "SENSIBILITÉS", "Commande 1"), "12");
}

TEST_F(ProfileFileTest, ReadsUtf8AndLineFeedOnlyFiles)
{
    WriteBytes(file, "[Sensibilit\xC3\xA9s]\nCommande 2=7\n[Skin]\nType=1");
    EXPECT_EQ(ReadProfileString(file, "Sensibilités", "Commande 2"), "7");
    EXPECT_EQ(ReadProfileString(file, "Skin", "Type"), "1");
}

TEST_F(ProfileFileTest, LongValuesAreCut)
{
    WriteBytes(file, "[A]\r\nB=" + std::string(400, 'x') + "\r\n");
    EXPECT_EQ(ReadProfileString(file, "A", "B"), std::string(254, 'x'));
}

TEST_F(ProfileFileTest, WritesCreateFileSectionsAndKeysInCrLfWindows1252)
{
    ASSERT_TRUE(WriteProfileString(file, "Kelvo", "Stats", "ok"));
    ASSERT_TRUE(WriteProfileString(file, "Sensibilités", "Commande 1", "10"));
    ASSERT_TRUE(WriteProfileString(file, "Kelvo", "Other", "x"));
    ASSERT_TRUE(WriteProfileString(file, "kelvo", "STATS", " 2"));
    EXPECT_EQ(ReadBytes(file),
              "[Kelvo]\r\nSTATS= 2\r\nOther=x\r\n"
              "[Sensibilit\xE9s]\r\nCommande 1=10\r\n");
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats"), "2");
}

TEST_F(ProfileFileTest, UntouchedLinesKeepTheirBytes)
{
    const std::string before =
        "\xEF\xBB\xBF; edited by hand\n"
        "[Skin]\r\n"
        "Type=1\r\n"
        "\r\n"
        "[Sensibilit\xC3\xA9s]\n"
        "Commande 1 = 4   \n"
        "\r\n"
        "[Other]\r\n"
        "weird line without equals\r\n"
        "last=line";
    WriteBytes(file, before);
    ASSERT_TRUE(WriteProfileString(file, "Sensibilités", "Commande 2", " 6"));
    ASSERT_TRUE(WriteProfileString(file, "Other", "new", "v"));
    ASSERT_TRUE(WriteProfileString(file, "Added", "k", "é"));
    EXPECT_EQ(ReadBytes(file),
              "\xEF\xBB\xBF; edited by hand\n"
              "[Skin]\r\n"
              "Type=1\r\n"
              "\r\n"
              "[Sensibilit\xC3\xA9s]\n"
              "Commande 1 = 4   \n"
              "Commande 2= 6\r\n"
              "\r\n"
              "[Other]\r\n"
              "weird line without equals\r\n"
              "last=line\r\n"
              "new=v\r\n"
              "[Added]\r\n"
              "k=\xE9\r\n");
    EXPECT_EQ(ReadProfileString(file, "Added", "k"), "é");
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheFileWhole)
{
    WriteBytes(file, "[Kelvo]\r\nStats=ok\r\n");
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    EXPECT_FALSE(WriteProfileString(file, "Kelvo", "Stats", "no"));
    EXPECT_EQ(ReadBytes(file), "[Kelvo]\r\nStats=ok\r\n");
}

TEST_F(ProfileFileTest, WriteThatCannotReplaceTheFileLeavesNothingBehind)
{
    std::filesystem::create_directory(file);  // a folder where the file should be
    EXPECT_FALSE(WriteProfileString(file, "Kelvo", "Stats", "ok"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(ProfileFileTest, GarbageFilesNeverBreakReadsOrWrites)
{
    std::string garbage;
    for (uint32_t i = 0; i < 3 * 1024 * 1024; ++i)
        garbage += static_cast<char>((i * 7919u) % 256);
    garbage += std::string(1000, '\0');
    WriteBytes(file, garbage);
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats").size() <= MaxProfileValueLength, true);
    ASSERT_TRUE(WriteProfileString(file, "Kelvo", "Stats", "ok"));
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats"), "ok");
    EXPECT_EQ(ReadBytes(file).substr(0, garbage.size()), garbage);
}

TEST(Windows1252, RoundTripsTheAccentedLetters)
{
    EXPECT_EQ(Utf8ToWindows1252("Sensibilités"), "Sensibilit\xE9s");
    EXPECT_EQ(Windows1252ToUtf8("Sensibilit\xE9s \x80"), "Sensibilités €");
    EXPECT_EQ(Utf8ToWindows1252("€ 中"), "\x80 ?");
}

}  // namespace
}  // namespace kelvo
