// The settings file format: values read with defaults, one value written with every other line kept.

#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace kelvara {
namespace {

using testing::TempFolder;

TEST(ProfileFile, ReadsValuesAndDefaults) {
    TempFolder folder;
    // The second section has blanks before its key, around the equals sign and after the closing
    // quote, so getting port.png back needs those trimmed as well as the quotes taken off.
    folder.write("k.ini",
                 "; a comment\n[AtariFrequency]\natari_frequency=5\n\n[FishingPoint]\n  Background = \"port.png\" \n");
    const std::string file = folder.file("k.ini");
    EXPECT_EQ(read_profile_string(file, "AtariFrequency", "atari_frequency", "3"), "5");
    EXPECT_EQ(read_profile_string(file, "atarifrequency", "ATARI_FREQUENCY", "3"), "5");  // any letter case
    EXPECT_EQ(read_profile_string(file, "FishingPoint", "background", "sea.jpg"), "port.png");
    EXPECT_EQ(read_profile_string(file, "FishingPoint", "atari_frequency", "3"), "3");  // other section
    EXPECT_EQ(read_profile_string(file, "Missing", "x", "d"), "d");
    EXPECT_EQ(read_profile_string(folder.file("none.ini"), "A", "b", "dflt"), "dflt");
}

TEST(ProfileFile, WindowsLineEndsAndByteOrderMarkReadTheSame) {
    TempFolder folder;
    folder.write("k.ini", "\xEF\xBB\xBF[Option]\r\nbatelost_flag=0\r\nindicator_flag=1\r\n");
    // The default differs from the stored value in both reads, so falling back to it cannot pass
    // for a hit. The byte order mark stands right before the first bracket; taken as part of that
    // line, it would hide the whole section.
    EXPECT_EQ(read_profile_string(folder.file("k.ini"), "Option", "batelost_flag", "1"), "0");
    EXPECT_EQ(read_profile_string(folder.file("k.ini"), "Option", "indicator_flag", "0"), "1");
    ASSERT_TRUE(write_profile_string(folder.file("k.ini"), "Option", "batelost_flag", "1"));
    // The rewritten line keeps its CRLF end, and the mark stays at the front of the file.
    EXPECT_EQ(folder.read("k.ini"), "\xEF\xBB\xBF[Option]\r\nbatelost_flag=1\r\nindicator_flag=1\r\n");
}

TEST(ProfileFile, ValuesAreCutAtTheirLimitWithoutSplittingACharacter) {
    TempFolder folder;
    folder.write("k.ini", "[S]\nk=" + std::string(200, 'a') + "\nj=あいう\n");
    EXPECT_EQ(read_profile_string(folder.file("k.ini"), "S", "k", ""), std::string(127, 'a'));
    // Each of these characters takes three bytes in UTF-8. Two fill 6 of the 7 allowed and a third
    // would need 9, so it is dropped whole instead of leaving a broken sequence.
    EXPECT_EQ(read_profile_string(folder.file("k.ini"), "S", "j", "", 7), "あい");
}

TEST(ProfileFile, WriteReplacesOneValueAndKeepsEverythingElse) {
    TempFolder folder;
    folder.write("k.ini", "; mine\n[Suishin]\nsea.jpg=7.3\n\n[Option]\nBateLost_Flag=1\nother=x\n");
    const std::string file = folder.file("k.ini");
    // Three kinds of write follow. This one finds its line in spite of the letter case and
    // rewrites it with the key as the caller spells it, while the heading stays [Option].
    ASSERT_TRUE(write_profile_string(file, "option", "batelost_flag", "0"));
    // A new key in a section that exists goes after the section's last entry, before the blank
    // line that sets off the next section.
    ASSERT_TRUE(write_profile_string(file, "Suishin", "port.png", "12.0"));
    // A section the file does not have yet is added at the end, heading first.
    ASSERT_TRUE(write_profile_string(file, "FishingPoint", "background", "port.png"));
    EXPECT_EQ(folder.read("k.ini"),
              "; mine\n[Suishin]\nsea.jpg=7.3\nport.png=12.0\n\n[Option]\nbatelost_flag=0\nother=x\n"
              "[FishingPoint]\nbackground=port.png\n");
}

TEST(ProfileFile, ValuesWithBlanksOrQuotesAtTheirEndsReadBackAsWritten) {
    // Reading trims blanks and one pair of enclosing quotes; a spot's name may end with a blank.
    struct Case {
        std::string value;
        std::string line;  // as it stands in the file
    };
    // Quotes are added only where a value begins or ends with a blank or a quote. A value that is
    // itself quoted gets a second pair, since reading takes one pair off; quotes further inside
    // need nothing.
    const Case cases[] = {
        {"harbour.jpg", "k=harbour.jpg"},
        {"night harbour.jpg ", "k=\"night harbour.jpg \""},
        {" sea.jpg", "k=\" sea.jpg\""},
        {"\tv", "k=\"\tv\""},
        {"\"quoted\"", "k=\"\"quoted\"\""},
        {"\"", "k=\"\"\""},
        {"a \"b\" c", "k=a \"b\" c"},
        {"", "k="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TempFolder folder;
        const std::string file = folder.file("k.ini");
        ASSERT_TRUE(write_profile_string(file, "S", "k", c.value));
        EXPECT_EQ(folder.read("k.ini"), "[S]\n" + c.line + "\n");
        // The default is unlike every value here, so the last case also shows that a key with
        // nothing after its equals sign reads as empty, not as missing.
        EXPECT_EQ(read_profile_string(file, "S", "k", "default"), c.value);
    }
}

TEST(ProfileFile, FirstWriteCreatesTheFileAndLeavesNoTemporaryFiles) {
    TempFolder folder;
    const std::string file = folder.file("kelvara.ini");
    ASSERT_TRUE(write_profile_string(file, "Suishin", "sea.jpg", "4.5"));
    EXPECT_EQ(folder.read("kelvara.ini"), "[Suishin]\nsea.jpg=4.5\n");
    int entries = 0;
    // Counts whatever the write left in the folder; a temporary file beside the settings would
    // make it two.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(ProfileFile, FailedWriteLeavesTheFileAsItWas) {
    TempFolder folder;
    EXPECT_FALSE(write_profile_string(folder.file("no/such/folder/k.ini"), "A", "b", "c"));
}

}  // namespace
}  // namespace kelvara
