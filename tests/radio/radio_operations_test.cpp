/*
 * Drives the high-level radio operations end to end against the simulated radio: firmware writes,
 * flash dumps, user-database erase and write, and codeplug read and write. A scripted prompt
 * records every message, icon and beep instead of showing them. Each operation opens the device
 * and checks the mode and flash size it needs. A failed check returns NotStarted with a prompt. A
 * failure part way returns Failed, and completion returns Done. The `SafeWrite` fixture adds a
 * radio holding one codeplug and a file holding another. It checks that a codeplug write first
 * backs up the radio's codeplug and then reads back what it wrote.
 */
#include "radio/radio_operations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "radio/codeplug_backup.h"
#include "radio/dfu.h"
#include "radio/firmware_fixture.h"
#include "radio/radio_fixture.h"
#include "radio/user_database_image.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

using Match = SimulatedRadio::RequestMatch;
using Result = RadioOperationResult;

// 16 MiB, the flash size of the default simulated chip.
constexpr size_t k16MiB = 0x1000000;

// Synthetic user list of a fixed length. User `index` gets ID 1000000 + index and the same fixed
// text fields.
class Users final : public RadioUserList {
 public:
  explicit Users(size_t count) : count_(count) {}
  size_t size() const override { return count_; }
  RadioUser user(size_t index) const override {
    return {static_cast<int32_t>(1000000 + index), "CALL", "Name", "City", "State", "Country"};
  }

 private:
  size_t count_;
};

// Fixture that extends the link fixture with a scripted prompt, the operations under test and a
// temporary directory.
struct Operations : test::LinkFixture {
  test::ScriptedPrompt prompt;
  // Declared after `prompt`, so both the inherited link and the prompt are constructed before the
  // operations object binds them.
  RadioOperations operations{link, prompt};
  test::TempDir dir;

  bool logHas(const std::string& line) const {
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Counts downloads whose first data byte is `command` and whose block number is 0 or 1. Image
  // bytes sent in data blocks therefore never count as commands.
  size_t downloadsWith(uint8_t command) const {
    const auto requests = radio.requests();
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [command](const auto& r) {
      return r.bRequest == kDfuDnload && !r.data.empty() && r.data[0] == command && r.block <= 1;
    }));
  }
};

TEST(RadioOperations, WriteFirmwareNeedsTheBootloaderAndAGoodFile) {
  const auto firmware = test::randomFirmware(0x5000);
  const auto file = test::firmwareFile(firmware);
  {
    Operations o;  // a radio in normal mode
    EXPECT_EQ(o.operations.writeFirmware(o.radio.path(), file), Result::NotStarted);
    EXPECT_EQ(
        o.prompt.texts(),
        std::vector<std::string>{"You need to have the radio in firmware mode. \r\n\nPlease switch the radio "
                                 "off, then switch back on whilst holding in both the top user button and "
                                 "the PTT button. \r\n\nThe top LED should then be alternating Red/Green. "});
    // One beep at 440 for 100 accompanies the refusal.
    EXPECT_EQ(o.prompt.beeps, (std::vector<std::pair<int, int>>{{440, 100}}));
    // No 0x41 command was sent, so nothing on the radio was touched.
    EXPECT_EQ(o.downloadsWith(0x41), 0u);
    EXPECT_EQ(o.radio.openHandles(), 0);
  }
  {
    Operations o;  // a file for another radio: refused before the radio is opened
    o.radio.setMode(SimulatedRadio::Mode::Firmware);
    // A firmware file built for radio model 2 is refused before any request is made, with an Error
    // icon.
    EXPECT_EQ(o.operations.writeFirmware(o.radio.path(), test::firmwareFile(firmware, 2)),
              Result::NotStarted);
    EXPECT_TRUE(o.radio.requests().empty());
    EXPECT_TRUE(o.logHas(" error: invalid firmware radio model "));
    ASSERT_EQ(o.prompt.shown.size(), 1u);
    EXPECT_EQ(o.prompt.shown[0].icon, PromptIcon::Error);
  }
  {
    Operations o;
    o.radio.setMode(SimulatedRadio::Mode::Firmware);
    EXPECT_EQ(o.operations.writeFirmware(o.radio.path(), file), Result::Done);
    EXPECT_TRUE(o.prompt.shown.empty());
    // The firmware bytes must land in internal flash from 0x0800C000, for the full firmware
    // length.
    EXPECT_EQ(o.radio.internalFlash(0x0800C000, firmware.size()), firmware);
    const auto lines = o.log.lines();
    const auto warning = std::find(lines.begin(), lines.end(),
                                   "****   DO NOT SWITCH THE RADIO OFF OR UNPLUG IT UNTIL DONE !!");
    ASSERT_NE(warning, lines.end());
    // The warning line is framed by one blank line before it and two after it.
    EXPECT_EQ(*(warning - 1), "");
    EXPECT_EQ(*(warning + 1), "");
    EXPECT_EQ(*(warning + 2), "");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"rebooting the radio ..", " done "}));
    // Success ends with the reboot lines, exactly one reboot and at least 5 s on the fake clock.
    EXPECT_EQ(o.radio.reboots(), 1) << "restarted with the DFU manifestation";
    EXPECT_GE(o.clock.elapsed(), std::chrono::seconds(5)) << "the radio is given time to start";
  }
  {
    Operations o;
    o.radio.setMode(SimulatedRadio::Mode::Firmware);
    // A data download at block 7 fails part way through the firmware.
    o.radio.failRequest({.bRequest = kDfuDnload, .block = 7});
    EXPECT_EQ(o.operations.writeFirmware(o.radio.path(), file), Result::Failed);
    EXPECT_EQ(o.prompt.texts(),
              std::vector<std::string>{"Failed to write the firmware. \r\n\nPlease reboot the "
                                       "radio back into firmware mode and try again. "});
    // The failed write still reboots the radio once.
    EXPECT_EQ(o.radio.reboots(), 1);
  }
}

TEST(RadioOperations, ReadFlashChipSavesTheWholeChip) {
  using Chip = std::pair<uint32_t, size_t>;
  // Runs once for a 1 MiB chip and once for a 16 MiB chip, each given its own ID and size.
  for (const auto& [id, size] : {Chip{0xEF4014, 0x100000}, Chip{0xEF4018, k16MiB}}) {
    Operations o;
    o.radio.setFlashChip(id, size);
    std::vector<uint8_t> contents(0x3000);
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<uint8_t>(i * 13);
    // The known pattern (i × 13) sits in the last 0x3000 bytes, so finding it at the end of the
    // saved file proves the whole chip was read.
    o.radio.setFlashBytes(static_cast<uint32_t>(size - contents.size()), contents);
    const std::string target = o.dir.file("flash.bin");
    EXPECT_EQ(o.operations.readFlashChip(o.radio.path(), [&] { return std::optional(target); }),
              Result::Done);
    const auto saved = test::TempDir::read(target);
    ASSERT_EQ(saved.size(), size);
    EXPECT_TRUE(
        std::equal(contents.begin(), contents.end(), saved.end() - static_cast<long>(contents.size())));
    EXPECT_TRUE(o.logHas("Entire SPI flash chip saved to .. \r\n\n  " + target));
    EXPECT_TRUE(o.prompt.shown.empty());
    EXPECT_EQ(o.radio.reboots(), 1);
  }
}

TEST(RadioOperations, AFailedDumpWriteLeavesNoFile) {
  Operations o;
  o.radio.setFlashChip(0xEF4014, 0x100000);
  const std::string target = o.dir.file("flash.bin");
  // The dump writer fails after 4096 bytes. The operation fails with a prompt and one beep.
  o.operations.setDumpWriteOptions({.failAfterBytes = 4096});
  EXPECT_EQ(o.operations.readFlashChip(o.radio.path(), [&] { return std::optional(target); }),
            Result::Failed);
  EXPECT_EQ(o.prompt.texts(), std::vector<std::string>{"Write error .. \r\n\n" + target});
  EXPECT_EQ(o.prompt.beeps.size(), 1u);
  // No partial file is left behind in the directory.
  EXPECT_TRUE(std::filesystem::is_empty(o.dir.path()));

  o.prompt.shown.clear();
  o.operations.setDumpWriteOptions({});
  // The parent folders do not exist, so the file cannot be created.
  const std::string unwritable = o.dir.file("no/such/folder/flash.bin");
  EXPECT_EQ(o.operations.readFlashChip(o.radio.path(), [&] { return std::optional(unwritable); }),
            Result::Failed);
  EXPECT_EQ(o.prompt.texts(), std::vector<std::string>{"Could not create file .. \r\n\n" + unwritable});

  // A cancelled dialog drops the data without a word.
  o.prompt.shown.clear();
  // A chooser returning no path counts as Done: no prompt, no file.
  EXPECT_EQ(o.operations.readFlashChip(o.radio.path(), [] { return std::optional<std::string>(); }),
            Result::Done);
  EXPECT_TRUE(o.prompt.shown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(o.dir.path()));
}

TEST(RadioOperations, WithoutAChipSizeTheFlashIsLeftAlone) {
  // Neither ID gives a chip size, so both flash operations refuse up front.
  for (const uint32_t id : {0x123456u, 0x70F101u}) {
    Operations o;
    o.radio.setJedecId(id);
    bool asked = false;
    EXPECT_EQ(o.operations.readFlashChip(o.radio.path(),
                                         [&] {
                                           asked = true;
                                           return std::optional<std::string>();
                                         }),
              Result::NotStarted);
    EXPECT_EQ(o.operations.eraseUserDatabase(o.radio.path()), Result::NotStarted);
    EXPECT_EQ(o.prompt.texts(), (std::vector<std::string>{"No flash chip size.", "No flash chip size."}));
    EXPECT_EQ(o.prompt.beeps.size(), 2u);
    // The file chooser is never called when there is no chip size.
    EXPECT_FALSE(asked);
    EXPECT_EQ(o.downloadsWith(0x03), 0u);
    EXPECT_EQ(o.radio.openHandles(), 0);
  }
}

TEST(RadioOperations, EraseUserDatabaseErasesAllButTheFirstMiB) {
  Operations o;
  std::vector<uint8_t> first(0x100000);
  for (size_t i = 0; i < first.size(); ++i) first[i] = static_cast<uint8_t>(i);
  o.radio.setFlashBytes(0, first);
  o.radio.setFlashBytes(0x100000, std::vector<uint8_t>(0x1000, 0x12));
  EXPECT_EQ(o.operations.eraseUserDatabase(o.radio.path()), Result::Done);
  // Everything past the first MiB of the 16 MiB chip is erased with 240 commands: 15 MiB / 240 =
  // 64 KiB per command.
  EXPECT_EQ(o.downloadsWith(0x03), 240u);
  EXPECT_EQ(o.radio.flashBytes(0, 0x100000), first);
  // Erased flash reads back 0xFF.
  EXPECT_EQ(o.radio.flashBytes(0x100000, 0x1000), std::vector<uint8_t>(0x1000, 0xFF));
  EXPECT_EQ(o.log.lines().back(), "Entire SPI flash chip erased ");
  EXPECT_TRUE(o.prompt.shown.empty());

  // The tenth erase command fails, so the erase stops part way.
  o.radio.failRequest({.bRequest = kDfuDnload, .command = 0x03, .occurrence = 10});
  EXPECT_EQ(o.operations.eraseUserDatabase(o.radio.path()), Result::Failed);
  EXPECT_EQ(o.prompt.texts(), std::vector<std::string>{"Failed to erase the flash chip."});
}

TEST(RadioOperations, WriteUserDatabase) {
  {
    Operations o;
    Users none(0);
    // An empty list is refused with an Information prompt, no beep and no request to the radio.
    EXPECT_EQ(o.operations.writeUserDatabase(o.radio.path(), none), Result::NotStarted);
    ASSERT_EQ(o.prompt.shown.size(), 1u);
    EXPECT_EQ(
        o.prompt.shown[0].text,
        "No database to write to the radio. \r\n\nYou can get one by going too the 'Digital Contacts' tab "
        "and using the 'Download Database' button. ");
    EXPECT_EQ(o.prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_TRUE(o.prompt.beeps.empty());
    EXPECT_TRUE(o.radio.requests().empty());
  }
  struct Refusal {
    const char* what;
    std::function<void(SimulatedRadio&)> setUp;
    const char* message;
  };
  // Each refusal gives exactly one prompt and one beep, erases nothing and leaves the link closed.
  // The 1 MiB chip gets the same message as an unknown chip.
  const Refusal refusals[] = {
      {"1 MiB chip", [](SimulatedRadio& r) { r.setFlashChip(0xEF4014, 0x100000); },
       "No SPI flash chip size .. we need it. "},
      {"unknown chip", [](SimulatedRadio& r) { r.setJedecId(0x123456); },
       "No SPI flash chip size .. we need it. "},
      {"no radio", [](SimulatedRadio& r) { r.setAttached(false); }, "Couldn't open the USB device. "},
      {"firmware mode", [](SimulatedRadio& r) { r.setMode(SimulatedRadio::Mode::Firmware); },
       "You need to have the radio in normal user mode. \r\n\nPlease switch it off and on again."},
  };
  for (const Refusal& r : refusals) {
    Operations o;
    r.setUp(o.radio);
    Users three(3);
    EXPECT_EQ(o.operations.writeUserDatabase(o.radio.path(), three), Result::NotStarted) << r.what;
    EXPECT_EQ(o.prompt.texts(), std::vector<std::string>{r.message}) << r.what;
    EXPECT_EQ(o.prompt.beeps.size(), 1u);
    EXPECT_EQ(o.downloadsWith(0x03), 0u) << r.what;
    EXPECT_FALSE(o.link.IsOpen());
  }
  {
    Operations o;
    Users users(2000);
    UserDatabaseImage image;
    // Builds the expected image for a 16 MiB chip. It must match the flash contents from 0x100000
    // after the write.
    ASSERT_EQ(buildUserDatabaseImage(users, k16MiB, image), UserImageResult::Ok);
    EXPECT_EQ(o.operations.writeUserDatabase(o.radio.path(), users), Result::Done);
    EXPECT_EQ(o.radio.flashBytes(0x100000, image.bytes.size()), image.bytes);
    // One 0x04 command per started 1024-byte sector. For example, 2500 bytes would need (2500 +
    // 1023) / 1024 = 3.
    EXPECT_EQ(o.downloadsWith(0x04), (image.bytes.size() + 1023) / 1024);
    EXPECT_TRUE(o.prompt.shown.empty());
    EXPECT_EQ(o.radio.reboots(), 1);

    // The third sector write fails.
    o.radio.failRequest({.bRequest = kDfuDnload, .command = 0x04, .occurrence = 3});
    EXPECT_EQ(o.operations.writeUserDatabase(o.radio.path(), users), Result::Failed);
    EXPECT_EQ(o.prompt.texts(), std::vector<std::string>{"Failed to write the database."});
    // The error line is third from last: two more lines are logged after it.
    EXPECT_EQ(o.log.lines()[o.log.lines().size() - 3], " error: writing sector ");
  }
}

TEST(RadioOperations, CodeplugReadAndWriteGoThroughTheSameFrame) {
  Operations o;
  std::vector<uint8_t> image(0x40000);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 31 + 7);
  bool started = false;
  // The started handler must run during a successful write.
  o.operations.setStartedHandler([&] { started = true; });
  EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), image), Result::Done);
  EXPECT_TRUE(started);
  std::vector<uint8_t> read(image.size());
  bool handed = false;
  EXPECT_EQ(o.operations.readCodeplug(o.radio.path(), read, [&] { handed = true; }), Result::Done);
  EXPECT_TRUE(handed);
  EXPECT_EQ(read, image);
  // An image of 0xD0000 bytes is refused with a prompt.
  EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), std::vector<uint8_t>(0xD0000)), Result::Failed);
  EXPECT_EQ(o.prompt.texts(), std::vector<std::string>{"Could not write the codeplug "});
}

// The safeguards around a codeplug write, with the radio holding one
// codeplug and the slot another.
struct SafeWrite : Operations {
  CCommon common;
  // The codeplug the radio holds before the write.
  std::vector<uint8_t> earlier = imageOf(1);
  std::vector<uint8_t> file = common.blankTemplate(TemplateId::BlankMd390);
  std::filesystem::path backups = dir.path() / "backups";

  SafeWrite() {
    radio.setCodeplug(earlier);
    const std::vector<uint8_t> image = imageOf(2);
    // The file's image is `imageOf(2)`, placed at the memory-image offset of a blank template.
    std::copy(image.begin(), image.end(), file.begin() + kMemoryImageOffset);
    operations.setBackupFolder(backups);
  }
  static std::vector<uint8_t> imageOf(int seed) {
    std::vector<uint8_t> image(0x40000);
    // `seed × 101` shifts every byte by a constant. Because 31 is odd, i × 31 alone would repeat
    // every 256 bytes, and then all 1024-byte blocks would be equal. The i / 977 term breaks that
    // repetition, so a block lost or misplaced in the write shows up in the comparison.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 31 + seed * 101 + i / 977);
    return image;
  }
  std::vector<uint8_t> imageIn(const std::vector<uint8_t>& bytes) const {
    // Extracts the 0x40000-byte memory image from a whole codeplug file.
    return {bytes.begin() + kMemoryImageOffset, bytes.begin() + kMemoryImageOffset + 0x40000};
  }
};

TEST(RadioOperations, AWriteKeepsTheRadiosEarlierCodeplugAndChecksWhatItWrote) {
  SafeWrite o;
  // The write succeeds and the radio then holds the file's image.
  EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), o.file), Result::Done);
  EXPECT_TRUE(o.prompt.shown.empty());
  EXPECT_EQ(o.radio.codeplug(), o.imageIn(o.file));

  // Exactly one backup is kept. It holds the radio's earlier image, and its path is logged.
  const auto backups = codeplugBackups(o.backups);
  ASSERT_EQ(backups.size(), 1u);
  // The fake clock starts on 2020-01-01.
  EXPECT_TRUE(backups[0].filename().string().starts_with("MD390-20200101-"));
  EXPECT_EQ(o.imageIn(test::TempDir::read(backups[0].string())), o.earlier);
  EXPECT_TRUE(o.logHas("backup of the radio's codeplug saved to .. " + backups[0].string()));
  EXPECT_TRUE(o.logHas(" the radio holds what was written "));
}

TEST(RadioOperations, AWriteThatDoesNotReadBackFailsNamingTheBlock) {
  SafeWrite o;
  // Block 7 is acknowledged but never reaches the memory (left erased).
  o.radio.loseWrite({.bRequest = kDfuDnload, .block = 7});
  // The operation fails after the backup was saved.
  EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), o.file), Result::Failed);
  const auto backups = codeplugBackups(o.backups);
  ASSERT_EQ(backups.size(), 1u);
  const std::string backup = backups[0].string();
  EXPECT_EQ(o.prompt.texts(),
            std::vector<std::string>{"The codeplug read back from the radio differs from what "
                                     "was written, first at block 7. \r\n\nThe radio's "
                                     "earlier codeplug is kept in .. \r\n\n  " +
                                     backup});
  // Block 7 corresponds to address 0x01400 = (7 − 2) × 1024, since data blocks start at number 2.
  EXPECT_TRUE(o.logHas(" error: read back differs at block 7 (address 0x01400) "));
  EXPECT_TRUE(o.logHas("the radio's earlier codeplug can be written back from .. " + backup));
  EXPECT_EQ(o.radio.reboots(), 1);

  // Writing the backup back restores the radio.
  o.prompt.shown.clear();
  // Faults are cleared so the write-back runs normally.
  o.radio.clearFaults();
  // The backup file itself is accepted as a codeplug file and restores the earlier image.
  EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), test::TempDir::read(backup)), Result::Done);
  EXPECT_EQ(o.radio.codeplug(), o.earlier);
}

// A radio whose codeplug cannot be read (or whose backup cannot be kept) is
// not written at all.
TEST(RadioOperations, WithoutABackupNothingIsWritten) {
  struct Case {
    const char* what;
    std::function<void(SafeWrite&)> setUp;
    std::string message;
  };
  // Three failure points: an unsupported transfer size, a failing read of block 40, and a backup
  // folder path that is already a file.
  const Case cases[] = {
      {"transfer size 2048", [](SafeWrite& o) { o.radio.setTransferSize(2048); },
       "Could not read the radio's codeplug to keep a backup of it. \r\n\nNothing was written to the "
       "radio. "},
      {"read fails", [](SafeWrite& o) { o.radio.failRequest({.bRequest = kDfuUpload, .block = 40}); },
       "Could not read the radio's codeplug to keep a backup of it. \r\n\nNothing was written to the "
       "radio. "},
      {"folder is a file", [](SafeWrite& o) { o.dir.write("backups", {0}); },
       "Could not save the backup of the radio's codeplug. \r\n\nNothing was written to the radio. \r\n\n"},
  };
  for (const Case& c : cases) {
    SafeWrite o;
    c.setUp(o);
    EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), o.file), Result::Failed) << c.what;
    ASSERT_EQ(o.prompt.texts().size(), 1u) << c.what;
    // Only a prefix is compared, because the messages may continue past it.
    EXPECT_TRUE(o.prompt.texts()[0].starts_with(c.message)) << c.what;
    // No 0x41 command was sent, and the radio keeps its earlier codeplug while still being
    // rebooted once.
    EXPECT_EQ(o.downloadsWith(0x41), 0u) << c.what << ": nothing was erased";
    EXPECT_EQ(o.radio.codeplug(), o.earlier) << c.what;
    EXPECT_EQ(o.radio.reboots(), 1) << c.what;
  }
}

TEST(RadioOperations, AReadWithAnotherTransferSizeFailsAndHandsNothingOver) {
  Operations o;
  o.radio.setTransferSize(2048);
  // The buffer is pre-filled with 0x5A. It must stay untouched, and the handler must not be
  // called.
  std::vector<uint8_t> image(0x40000, 0x5A);
  bool handed = false;
  EXPECT_EQ(o.operations.readCodeplug(o.radio.path(), image, [&] { handed = true; }), Result::Failed);
  EXPECT_FALSE(handed);
  EXPECT_EQ(image, std::vector<uint8_t>(0x40000, 0x5A));
  EXPECT_EQ(o.prompt.texts(), std::vector<std::string>{"Failed to read the codeplug."});
}

TEST(RadioOperations, ARadioWithoutPermissionIsExplained) {
  Operations o;
  // Each of the three operations shows the same permission explanation.
  o.radio.setAccessDenied(true);
  const std::string expected =
      "No permission to use the radio's USB device. \r\n\nThe udev rule "
      "/usr/lib/udev/rules.d/60-tamberlin-dfu.rules gives it to the logged-in user. Install it (the package "
      "does), then load it with\r\n\n  sudo udevadm control --reload-rules && sudo udevadm trigger\r\n\nand "
      "unplug the radio and plug it in again. ";
  std::vector<uint8_t> image(0x40000);
  EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), image), Result::NotStarted);
  EXPECT_EQ(o.operations.readCodeplug(o.radio.path(), image), Result::NotStarted);
  Users three(3);
  EXPECT_EQ(o.operations.writeUserDatabase(o.radio.path(), three), Result::NotStarted);
  EXPECT_EQ(o.prompt.texts(), (std::vector<std::string>{expected, expected, expected}));
  EXPECT_TRUE(o.logHas(" open failed: no permission to use the USB device "));
  EXPECT_TRUE(o.logHas("   sudo udevadm control --reload-rules && sudo udevadm trigger"));
  // The plain " open failed " line is replaced by the permission line.
  EXPECT_FALSE(o.logHas(" open failed "));

  // Any other failure to open stays as it was: the log line alone.
  o.radio.setAccessDenied(false);
  // A detached radio gives no prompt, only the log line.
  o.radio.setAttached(false);
  o.prompt.shown.clear();
  EXPECT_EQ(o.operations.writeCodeplug(o.radio.path(), image), Result::NotStarted);
  EXPECT_TRUE(o.prompt.shown.empty());
  EXPECT_TRUE(o.logHas(" open failed "));
}

}  // namespace
}  // namespace tamberlin
