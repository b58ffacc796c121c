/*
 * Tests the pieces of codeplug backups: file names built from a model name and a time, the model
 * name read from codeplug bytes, the bytes of a backup file, a folder that keeps only the newest
 * backups, and the numbering of the first block that differs between two images. The backup bytes
 * take the header of the file being written, with the radio's memory image inside. The tests check
 * that the result still loads as a codeplug through CCommon.
 */
#include "radio/codeplug_backup.h"

#include <gtest/gtest.h>

#include "codeplug/codeplug_file.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// 2026-12-12 20:38:55 UTC.
const system_clock::time_point kEvening{seconds(1797107935)};

// Keeps only the file names, so the checks do not depend on the temporary folder's path.
std::vector<std::string> names(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::string> all;
  for (const auto& p : paths) all.push_back(p.filename().string());
  return all;
}

TEST(CodeplugBackup, NamesCarryTheModelAndTheTime) {
  EXPECT_EQ(backupFileName("MD390", kEvening), "MD390-20261212-203855.rdt");
  // The model comes out of a file's bytes: nothing in it may leave the folder.
  EXPECT_EQ(backupFileName("../x y", kEvening), "___x_y-20261212-203855.rdt");

  CCommon common;
  std::vector<uint8_t> file = common.blankTemplate(TemplateId::BlankMd390);
  EXPECT_EQ(backupModelName(file), "MD390");
  // A zeroed image with no model in it falls back to the name "codeplug".
  EXPECT_EQ(backupModelName(std::vector<uint8_t>(kKib256ImageSize)), "codeplug");
}

// The backup opens like any codeplug file: the header of the file being
// written, the radio's memory image, a trailer CRC that fits.
TEST(CodeplugBackup, TheBackupIsACodeplugFileOfTheRadiosMemory) {
  CCommon common;
  test::ScriptedPrompt prompt;
  const std::vector<uint8_t> written = common.blankTemplate(TemplateId::BlankMd390);
  std::vector<uint8_t> radioImage(kKib256ImageSize);
  // A pattern of i*7 makes each position distinct enough that an image copied to the wrong offset
  // would fail the comparison.
  for (size_t i = 0; i < radioImage.size(); ++i) radioImage[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> backup = backupFileBytes(written, radioImage);
  // The backup takes the length of the file being written, not the length of the radio image.
  ASSERT_EQ(backup.size(), written.size());
  EXPECT_TRUE(std::equal(radioImage.begin(), radioImage.end(), backup.begin() + kMemoryImageOffset));
  EXPECT_TRUE(trailerCrcIsValid(backup));
  // The true argument is passed straight to loadBytes. The load must succeed, which shows the
  // header and trailer CRC are consistent.
  EXPECT_EQ(common.loadBytes(0, "backup.rdt", backup, true, prompt), LoadResult::Loaded);
}

TEST(CodeplugBackup, OnlyTheNewestTwentyAreKept) {
  test::TempDir dir;
  const auto folder = dir.path() / "backups";
  std::filesystem::create_directories(folder);
  const std::string unrelated = (folder / "club.rdt").string();
  // A non-backup file in the same folder must survive the pruning.
  std::ofstream(unrelated) << "mine";
  // Twenty-five saves at 0 to 12 seconds after the base time. The five oldest (i 0 to 4) are
  // dropped. i=5 is the second save at the +2 s mark, so its name carries the -2 suffix. The
  // newest is i=24 at +12 s, holding the byte 24.
  for (int i = 0; i < 25; ++i) {
    // Two backups in one second do not replace each other.
    const auto when = kEvening + seconds(i / 2);
    ASSERT_TRUE(saveCodeplugBackup(folder, "MD390", when, std::vector<uint8_t>{static_cast<uint8_t>(i)}));
  }
  const auto kept = codeplugBackups(folder);
  ASSERT_EQ(kept.size(), kBackupsKept);
  EXPECT_EQ(names(kept).front(), "MD390-20261212-203857-2.rdt");
  EXPECT_EQ(names(kept).back(), "MD390-20261212-203907.rdt");
  EXPECT_EQ(test::TempDir::read(kept.back().string()), std::vector<uint8_t>{24});
  EXPECT_TRUE(std::filesystem::exists(unrelated)) << "files that are not backups stay";
}

TEST(CodeplugBackup, AFolderThatCannotBeMadeSavesNothing) {
  test::TempDir dir;
  // A regular file named "backups" stands where the folder would go, so the folder cannot be
  // created and nothing is saved.
  const std::string blocker = dir.write("backups", {0});
  EXPECT_FALSE(saveCodeplugBackup(blocker, "MD390", kEvening, std::vector<uint8_t>{1}));
}

TEST(CodeplugBackup, TheFirstDifferingBlockIsNumberedAsTheTransferCountsThem) {
  std::vector<uint8_t> a(4096, 0x11);
  std::vector<uint8_t> b = a;
  // Equal images have no differing block.
  EXPECT_EQ(firstDifferingBlock(a, b, 1024, 2), std::nullopt);
  b[2048] = 0;
  b[4000] = 0;
  // Byte 2048 lies in 1024-byte block 2 (counted from 0). With the offset of 2 that gives 4. The
  // later change at 4000 is not reported because the first difference wins.
  EXPECT_EQ(firstDifferingBlock(a, b, 1024, 2), 4);
  b.resize(1024);
  // After shrinking to 1024 bytes, block 1 is missing from b, and 1 + 2 = 3.
  EXPECT_EQ(firstDifferingBlock(a, b, 1024, 2), 3) << "a short read differs where it ends";
}

}  // namespace
}  // namespace tamberlin
