/*
 * Checks ReadProfileString and WriteProfileString, the INI-style reader and writer of the settings
 * file, against files set byte for byte with WriteBytes and checked with ReadBytes. Reads match
 * section and key names without regard to case, trim values, accept CRLF or LF line ends and UTF-8
 * or Windows-1252 text, and stop at MaxProfileFileSize. Writes change or add only the line they
 * set, in CRLF and in Windows-1252 when that reads back the same, and keep every other byte. They
 * also follow links to their target and keep an existing file's mode, and on failure they leave
 * the file and its folder as they were. The last test checks the two encoding converters on their
 * own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "settings/ProfileFile.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace kelvo {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Each test gets a fresh temporary folder and a path in it where no file exists until the test
// writes one.
class ProfileFileTest : public testing::Test {
protected:
    // Declared before file, whose initializer uses it; members are built in declaration order, so
    // swapping the two would build the path from a folder not yet built.
    TempDir dir;
    std::filesystem::path file = dir / "kelvo.ini";
};

// Each absence reads as the empty string rather than an error: first no file at all, then a file
// without the section, then a section without the key.
TEST_F(ProfileFileTest, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats"), "");
    WriteBytes(file, "[Kelvo]\r\nStats=ok\r\n");
    EXPECT_EQ(ReadProfileString(file, "Skin", "Stats"), "");
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Type"), "");
}

TEST_F(ProfileFileTest, ReadsNamesWithoutCaseAndTrimsValues)
{
    // Lines starting with ';' are skipped, spaces around the brackets, the names and the '=' are
    // dropped, and a space inside a name counts, so "Commande 1" and "Commande1" are two different
    // keys.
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
    // "commande 1" finds "Commande 1" whatever its case, and " 3" reads back as "3".
    EXPECT_EQ(ReadProfileString(file, "Commandes", "commande 1"), "3");
    EXPECT_EQ(ReadProfileString(file, "Commandes", "Commande1"), "5");
    // The first section of a name is the one read; its accented capital matches too.
    EXPECT_EQ(ReadProfileString(file, "Sensibilités", "Commande 1"), "12");
    EXPECT_EQ(ReadProfileString(file, "SENSIBILITÉS", "Commande 1"), "12");
}

TEST_F(ProfileFileTest, ReadsUtf8AndLineFeedOnlyFiles)
{
    // The section header is in UTF-8 here. LF-only line ends and a last line with no line end are
    // read as well.
    WriteBytes(file, "[Sensibilit\xC3\xA9s]\nCommande 2=7\n[Skin]\nType=1");
    EXPECT_EQ(ReadProfileString(file, "Sensibilités", "Commande 2"), "7");
    EXPECT_EQ(ReadProfileString(file, "Skin", "Type"), "1");
}

TEST_F(ProfileFileTest, LongValuesAreCut)
{
    WriteBytes(file, "[A]\r\nB=" + std::string(400, 'x') + "\r\n");
    // A 400-byte value reads back as its first 254 bytes.
    EXPECT_EQ(ReadProfileString(file, "A", "B"), std::string(254, 'x'));
}

TEST_F(ProfileFileTest, WritesCreateFileSectionsAndKeysInCrLfWindows1252)
{
    // The file does not exist yet, so this first write creates it along with its section.
    ASSERT_TRUE(WriteProfileString(file, "Kelvo", "Stats", "ok"));
    ASSERT_TRUE(WriteProfileString(file, "Sensibilités", "Commande 1", "10"));
    ASSERT_TRUE(WriteProfileString(file, "Kelvo", "Other", "x"));
    // Section and key match without regard to case. The key line takes the caller's spelling
    // "STATS", the header keeps "[Kelvo]", and the value is stored with its leading space.
    ASSERT_TRUE(WriteProfileString(file, "kelvo", "STATS", " 2"));
    // "Other" lands after the Stats line inside [Kelvo], before the later section, and
    // "Sensibilités" is stored with its single Windows-1252 byte for é.
    EXPECT_EQ(ReadBytes(file),
              "[Kelvo]\r\nSTATS= 2\r\nOther=x\r\n"
              "[Sensibilit\xE9s]\r\nCommande 1=10\r\n");
    // The read trims the stored " 2" to "2".
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats"), "2");
}

TEST_F(ProfileFileTest, UntouchedLinesKeepTheirBytes)
{
    // A byte-order mark, LF-only lines, spaces around '=', a line with no '=' and a last line with
    // no line end must all come through other writes unchanged.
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
    // The new key goes right after the section's last key line and before the blank line. It gets
    // CRLF even though its neighbours end in LF.
    ASSERT_TRUE(WriteProfileString(file, "Sensibilités", "Commande 2", " 6"));
    // The last line gains the missing "\r\n" so that "new=v" starts a line of its own.
    ASSERT_TRUE(WriteProfileString(file, "Other", "new", "v"));
    // A section that is not found is appended at the end of the file.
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
    // With the folder set to read and search only, nothing can be created in it, so the write must
    // fail without touching the file.
    testing_support::Run_Unprivileged({dir.Path()}, [&] {
        std::filesystem::permissions(dir.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(WriteProfileString(file, "Kelvo", "Stats", "no"));
        EXPECT_EQ(ReadBytes(file), "[Kelvo]\r\nStats=ok\r\n");
        // A single entry means no temporary file was left in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    });
}

TEST_F(ProfileFileTest, WriteThatCannotReplaceTheFileLeavesNothingBehind)
{
    std::filesystem::create_directory(file);  // a folder where the file should be
    // A folder standing at the file's path cannot be replaced, so the write fails. The count of
    // one shows that whatever the write prepared was removed.
    EXPECT_FALSE(WriteProfileString(file, "Kelvo", "Stats", "ok"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(ProfileFileTest, GarbageFilesNeverBreakReadsOrWrites)
{
    std::string garbage;
    // Since 7919 is odd, each run of 256 steps yields every byte value once, so '[', '=' and line
    // ends fall in arbitrary places, followed by NUL bytes.
    for (uint32_t i = 0; i < 60000; ++i)
        garbage += static_cast<char>((i * 7919u) % 256);
    garbage += std::string(1000, '\0');
    WriteBytes(file, garbage);
    // Whatever the garbage parses as, the value read stays within MaxProfileValueLength.
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats").size() <= MaxProfileValueLength, true);
    ASSERT_TRUE(WriteProfileString(file, "Kelvo", "Stats", "ok"));
    EXPECT_EQ(ReadProfileString(file, "Kelvo", "Stats"), "ok");
    // The write appends its section after the garbage, whose bytes stay as they were.
    EXPECT_EQ(ReadBytes(file).substr(0, garbage.size()), garbage);
}

TEST_F(ProfileFileTest, OnlyTheFirst64KiBAreRead)
{
    // A whole line ends exactly at the limit, the next one straddles it.
    std::string head = "[A]\r\nB=1\r\n;";
    // The fixed part is 11 bytes and the filler is MaxProfileFileSize minus 13. The closing "\r\n"
    // brings the total to exactly MaxProfileFileSize.
    head += std::string(MaxProfileFileSize - head.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(head.size(), MaxProfileFileSize);
    const std::string bytes = head + "[C]\r\nD=2\r\n" + std::string(1 << 20, ';');
    WriteBytes(file, bytes);
    EXPECT_EQ(ReadProfileString(file, "A", "B"), "1");
    // "[C]" starts right at the limit, so neither it nor its key is read.
    EXPECT_EQ(ReadProfileString(file, "C", "D"), "");
    // Cut inside a value: the cut line is not read at all.
    WriteBytes(file, "[E]\r\nF=" + std::string(MaxProfileFileSize, '9'));
    // The value line runs past the limit, so it reads as absent rather than as a cut value.
    EXPECT_EQ(ReadProfileString(file, "E", "F"), "");

    // Such a file is not the program's: a write leaves it whole.
    WriteBytes(file, bytes);
    // Bytes beyond the limit were never parsed, so the write is refused and the whole file, tail
    // included, stays byte for byte.
    EXPECT_FALSE(WriteProfileString(file, "A", "B", "2"));
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(ProfileFileTest, WritesThroughALinkToItsTarget)
{
    // A private file elsewhere, linked there absolutely or relatively.
    TempDir elsewhere;
    std::filesystem::create_directory(dir / "sub");
    const struct {
        std::filesystem::path target;
        std::filesystem::path link;
    } cases[] = {
        {elsewhere / "private.ini", elsewhere / "private.ini"},
        {dir / "sub" / "real.ini", "sub/real.ini"},
    };
    // Each case puts the target elsewhere: once through an absolute link, once through a link
    // relative to the link's own folder.
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        WriteBytes(c.target, "[Skin]\r\nType= 2\r\n");
        std::filesystem::permissions(c.target,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // The link takes the file's name, so the write can reach the target only by following it.
        std::filesystem::create_symlink(c.link, file);

        ASSERT_TRUE(WriteProfileString(file, "Skin", "Type", " 1")) << c.link;
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << c.link;
        // The link keeps its exact text, relative or absolute, so it was the target that changed
        // and not the link.
        EXPECT_EQ(std::filesystem::read_symlink(file), c.link);
        EXPECT_EQ(ReadBytes(c.target), "[Skin]\r\nType= 1\r\n") << c.link;
        // The target keeps 0600 instead of taking the mode of a new file.
        EXPECT_EQ(std::filesystem::status(c.target).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << c.link;
        // No temporary file is left beside the target.
        EXPECT_FALSE(std::filesystem::exists(c.target.string() + ".tmp")) << c.link;
    }
}

TEST_F(ProfileFileTest, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode)
{
    const struct {
        const char* name;
        std::optional<mode_t> existing;  // none: the write creates the file
        mode_t umask;
        mode_t expected;
    } cases[] = {
        {"new, usual umask", std::nullopt, 022, 0644},
        {"new, private umask", std::nullopt, 077, 0600},
        {"private file", 0600, 022, 0600},
        {"group-writable file", 0664, 022, 0664},
        {"read-only file", 0444, 022, 0444},
    };
    // Each case starts with no file. An existing file is written first and then given the listed
    // mode.
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        if (c.existing) {
            WriteBytes(file, "[A]\r\nB=1\r\n");
            ::chmod(file.c_str(), *c.existing);
        }
        // umask is process-wide, so it is set only around the write and restored right after it,
        // before any assertion can end the loop.
        const mode_t before = ::umask(c.umask);
        const bool written = WriteProfileString(file, "A", "B", "2");
        ::umask(before);
        ASSERT_TRUE(written) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // A new file gets 0666 masked by the umask: 0666 & ~022 = 0644 and 0666 & ~077 = 0600. An
        // existing file keeps its own mode, 0444 included.
        EXPECT_EQ(st.st_mode & 07777, c.expected) << c.name;
        EXPECT_EQ(ReadProfileString(file, "A", "B"), "2") << c.name;
    }
}

TEST_F(ProfileFileTest, AKilledWriteLeavesOneTemporaryFileThatTheNextWriteRemoves)
{
    // What a write killed before its rename leaves, and a link planted at that
    // name towards a file that must not be written.
    const std::filesystem::path temporary = dir / "kelvo.ini.tmp";
    TempDir elsewhere;
    WriteBytes(elsewhere / "victim", "untouched");
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"leftover", [&] { WriteBytes(temporary, "[Kelvo]\r\nStats=ok\r\n[Comm"); }},
        {"planted link", [&] { std::filesystem::create_symlink(elsewhere / "victim", temporary); }},
    };
    for (const auto& c : cases) {
        // Each case plants something at that name before a write to the real file.
        c.plant();
        ASSERT_TRUE(WriteProfileString(file, "Skin", "Type", " 2")) << c.name;
        // Afterwards the folder holds only the settings file, so the leftover or the link was
        // removed and not left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << c.name;
        EXPECT_EQ(ReadProfileString(file, "Skin", "Type"), "2") << c.name;
    }
    // The link's target keeps its bytes, so the write never wrote through the planted link.
    EXPECT_EQ(ReadBytes(elsewhere / "victim"), "untouched");
}

TEST_F(ProfileFileTest, EveryValueReadsBackAsWritten)
{
    // Windows-1252 where it reads back the same, else the line is UTF-8.
    const struct {
        const char* value;
        const char* line;
    } cases[] = {
        {"10", "Type=10"},           {"é", "Type=\xE9"},
        {"€", "Type=\x80"},          {"Ã©", "Type=\xC3\x83\xC2\xA9"},  // its Windows-1252 bytes would read as "é"
        {"中", "Type=\xE4\xB8\xAD"}, {"Ã© €", "Type=\xC3\xA9 \x80"},   // as a whole the line is no UTF-8
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        ASSERT_TRUE(WriteProfileString(file, "Skin", "Type", c.value)) << c.value;
        EXPECT_EQ(ReadProfileString(file, "Skin", "Type"), c.value);
        // "é" and "€" have Windows-1252 bytes and are stored that way. "Ã©" would be \xC3\xA9 in
        // Windows-1252, which is valid UTF-8 for "é", so it is stored as UTF-8. "中" has no
        // Windows-1252 byte. In "Ã© €" the lone \x80 makes the line invalid UTF-8, so its
        // Windows-1252 bytes read back unchanged.
        EXPECT_EQ(ReadBytes(file), std::string("[Skin]\r\n") + c.line + "\r\n") << c.value;
    }
}

TEST(Windows1252, RoundTripsTheAccentedLetters)
{
    EXPECT_EQ(Utf8ToWindows1252("Sensibilités"), "Sensibilit\xE9s");
    EXPECT_EQ(Windows1252ToUtf8("Sensibilit\xE9s \x80"), "Sensibilités €");
    // A character with no Windows-1252 byte becomes '?', so "中" cannot survive this conversion;
    // the value test above shows such a value is written as UTF-8 instead.
    EXPECT_EQ(Utf8ToWindows1252("€ 中"), "\x80 ?");
}

}  // namespace
}  // namespace kelvo
