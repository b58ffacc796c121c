#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/atomic_file.h"
#include "support/cp1252.h"
#include "support/crc32.h"
#include "support/ini_document.h"
#include "support/temp_dir.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

TEST(Crc32, MatchesTheDfuSuffixCrc) {
  const std::vector<uint8_t> abc = {'a', 'b', 'c'};
  EXPECT_EQ(codeplugCrc32(abc), 0xCADBBE3Du);
  EXPECT_EQ(codeplugCrc32({}), 0xFFFFFFFFu);
  // A running value carries over: two halves give the same as the whole.
  const std::vector<uint8_t> a = {'a'};
  const std::vector<uint8_t> bc = {'b', 'c'};
  EXPECT_EQ(crc32Running(codeplugCrc32(a), bc), 0xCADBBE3Du);
}

TEST(Unicode, RoundTripsAndTrims) {
  const std::u16string text = u"Zone \u00C4\u20AC \U0001F4FB";
  EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
  EXPECT_EQ(utf16ToUtf8(u"\u20AC"), "\xE2\x82\xAC");
  EXPECT_EQ(trimmed(u"  AB \t\n"), u"AB");
  EXPECT_EQ(trimmed(u"   "), u"");
  // A truncated sequence does not read past the end.
  EXPECT_EQ(utf8ToUtf16("A\xE2\x82"), u"A\uFFFD\uFFFD");
}

TEST(Cp1252, MapsTheWindowsRange) {
  EXPECT_EQ(cp1252ToUtf16("\x80\x41\xE9"),
            u"\u20AC"
            u"A"
            u"\u00E9");
  EXPECT_EQ(cp1252ToUtf16("\x81"), u"\uFFFD");
}

class AtomicFile : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::vector<std::filesystem::path> filesIn() const {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename());
    return names;
  }
};

TEST_F(AtomicFile, ReplacesTheTarget) {
  const std::string target = dir.write("a.rdt", {1, 2, 3});
  const std::vector<uint8_t> next = {9, 8, 7, 6};
  ASSERT_EQ(writeFileAtomically(target, next), WriteStatus::Ok);
  EXPECT_EQ(test::TempDir::read(target), next);
  EXPECT_EQ(filesIn().size(), 1u);
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::vector<uint8_t> old = {1, 2, 3};
  const std::string target = dir.write("a.rdt", old);
  AtomicWriteOptions diskFull;
  diskFull.failAfterBytes = 2;
  EXPECT_EQ(writeFileAtomically(target, std::vector<uint8_t>(100, 0x55), diskFull), WriteStatus::ShortWrite);
  EXPECT_EQ(test::TempDir::read(target), old);
  EXPECT_EQ(filesIn(), std::vector<std::filesystem::path>{"a.rdt"});
}

TEST_F(AtomicFile, AMissingFolderCannotBeCreated) {
  EXPECT_EQ(writeFileAtomically(dir.file("no/such/folder/a.rdt"), std::vector<uint8_t>{1}),
            WriteStatus::CannotCreate);
}

TEST_F(AtomicFile, WritesThroughALinkAndKeepsThePermissionBits) {
  namespace fs = std::filesystem;
  const std::string real = dir.write("real.rdt", {1, 2, 3});
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path link = dir.path() / "link.rdt";
  fs::create_symlink("real.rdt", link);  // relative, as a user makes one

  const std::vector<uint8_t> next = {4, 5};
  ASSERT_EQ(writeFileAtomically(link, next), WriteStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(test::TempDir::read(real), next);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(filesIn().size(), 2u);
}

TEST_F(AtomicFile, ATemporaryLeftByAKilledSaveGoesWithTheNextSave) {
  const std::string target = dir.write("a.rdt", {1});
  // What a save killed before its rename leaves: the pattern with a process
  // that no longer runs. Another file's temporary and a look-alike stay.
  dir.write("a.rdt.tmp-999999999-123", {7});
  dir.write("b.rdt.tmp-999999999-123", {7});
  dir.write("a.rdt.tmp-notes", {7});
  ASSERT_EQ(writeFileAtomically(target, std::vector<uint8_t>{2}), WriteStatus::Ok);
  std::vector<std::filesystem::path> names = filesIn();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::filesystem::path>{"a.rdt", "a.rdt.tmp-notes", "b.rdt.tmp-999999999-123"}));
}

TEST(IniDocument, ReadsTwoHundredThousandKeysInLinearTime) {
  // Reading used to look up every key among all keys before it: minutes for
  // a file this size. The bound is far above the expected tens of milliseconds.
  std::string text;
  for (int section = 0; section < 2000; ++section) {
    text += "[S" + std::to_string(section) + "]\n";
    for (int key = 0; key < 100; ++key)
      text += "Key" + std::to_string(key) + "=" + std::to_string(section) + "\n";
  }
  text += "[s0]\nkey0=second\n";  // a repeat in another case: the first one counts
  const auto start = std::chrono::steady_clock::now();
  const IniDocument ini = IniDocument::parse(text);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(ini.sections().size(), 2000u);
  EXPECT_EQ(ini.value("s1999", "KEY99"), "1999");
  EXPECT_EQ(ini.value("S0", "Key0"), "0");
}

}  // namespace
}  // namespace tamberlin
