/*
 * Tests firmware updating end to end. checkFirmwareContainer validates the container built by
 * firmwareFile, readFirmwareFile opens a file from disk, and WriteFirmware drives a simulated
 * radio over the link. The container check logs header lines (model, base address, size) and then
 * at most one error line, stopping at the first failure. FirmwareRadio records the requests sent
 * by the write, so the tests can group data blocks by the address set before them and list erased
 * sectors. They then compare the radio's internal flash with the firmware.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "radio/dfu.h"
#include "radio/firmware_container.h"
#include "radio/firmware_file.h"
#include "radio/firmware_fixture.h"
#include "radio/firmware_write.h"
#include "radio/radio_fixture.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

using test::firmwareFile;
using test::LinkFixture;
using test::randomFirmware;
using Match = SimulatedRadio::RequestMatch;

// 16384 + 3072 + 100 = 19556 bytes: one full 16 KiB sector, three more 1024-byte blocks and a
// partial block.
constexpr size_t kFirmwareSize = 0x4000 + 3 * 1024 + 100;

// The header lines every check after the size test starts with.
std::vector<std::string> headerLines(uint32_t model, uint32_t length, uint32_t base = 0x0800C000) {
  char size[64];
  // The header lines are built with the same padding the container check logs, so the vectors can
  // be compared exactly.
  std::snprintf(size, sizeof size, "         size: %d ", static_cast<int>(length));
  char modelLine[64];
  std::snprintf(modelLine, sizeof modelLine, "  radio model: %08X ", model);
  char baseLine[64];
  std::snprintf(baseLine, sizeof baseLine, " base address: %08X ", base);
  // The order is model, base address, size, then an empty line. The size line is third although it
  // is built first.
  return {modelLine, baseLine, size, ""};
}

TEST(FirmwareContainer, ChecksRunInOrderAndTheFirstFailureIsLogged) {
  const std::vector<uint8_t> good = firmwareFile(randomFirmware(kFirmwareSize));
  const size_t length = good.size();
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* line;
  };
  const Case cases[] = {
      {"header magic", [](auto& f) { f[3] = 'x'; }, " error: invalid firmware header magic string "},
      {"jst string", [](auto& f) { f[24] = 0; }, " error: invalid firmware header jst string "},
      {"foo value", [](auto& f) { f[47] = 1; }, " error: invalid firmware header foo value "},
      {"ff-1", [](auto& f) { f[123] = 0; }, " error: invalid firmware header ff-1 "},
      {"ff-2", [](auto& f) { f[136] = 0; }, " error: invalid firmware header ff-2 "},
      {"footer ff", [length](auto& f) { f[length - 256] = 0; }, " error: invalid firmware footer ff "},
      {"footer magic", [length](auto& f) { f[length - 1] = 'e'; },
       " error: invalid firmware footer magic string "},
      {"radio model 2", [](auto& f) { writeLe32(f, 124, 2); }, " error: invalid firmware radio model "},
      {"base address", [](auto& f) { writeLe32(f, 128, 0x08010000); },
       " error: invalid firmware base address "},
      {"length field L-512-1",
       [length](auto& f) { writeLe32(f, 132, static_cast<uint32_t>(length - 512 - 1)); },
       " error: invalid firmware size "},
      // The magic is checked before the model: a file wrong in both names the magic.
      {"magic and model",
       [](auto& f) {
         f[0] = 0;
         writeLe32(f, 124, 2);
       },
       " error: invalid firmware header magic string "},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = good;
    c.spoil(file);
    const FirmwareCheckResult result = checkFirmwareContainer(file, 1024);
    ASSERT_FALSE(result.ok()) << c.what;
    std::vector<std::string> expected =
        headerLines(readLe32(file, 124), readLe32(file, 132), readLe32(file, 128));
    expected.push_back(c.line);
    EXPECT_EQ(result.lines, expected) << c.what;
  }

  // Radio model 0xFFFFFFFF fits every radio; bytes 48-80 are not examined.
  std::vector<uint8_t> anyModel = good;
  writeLe32(anyModel, 124, 0xFFFFFFFF);
  EXPECT_TRUE(checkFirmwareContainer(anyModel, 1024).ok());
  // A valid file logs only the header lines and no error line.
  EXPECT_EQ(checkFirmwareContainer(good, 1024).lines, headerLines(1, kFirmwareSize));
}

TEST(FirmwareContainer, FilesTooSmallOrTooLargeAreRefused) {
  struct Case {
    size_t firmwareSize;
    FirmwareCheck check;
  };
  const Case cases[] = {
      {0, FirmwareCheck::TooSmall},
      {1024, FirmwareCheck::TooSmall},  // one block is not more than one block
      {1025, FirmwareCheck::Ok},
      {kFirmwareAreaSize, FirmwareCheck::Ok},
      {kFirmwareAreaSize + 1, FirmwareCheck::TooLarge},
  };
  for (const Case& c : cases) {
    const auto file = firmwareFile(randomFirmware(c.firmwareSize));
    EXPECT_EQ(checkFirmwareContainer(file, 1024).check, c.check) << c.firmwareSize;
  }
  // Shorter than a header and a footer: nothing is read at all.
  for (size_t size : {0, 1, 255, 511, 1536}) {
    const std::vector<uint8_t> bytes(size, 0xFF);
    const FirmwareCheckResult result = checkFirmwareContainer(bytes, 1024);
    EXPECT_EQ(result.lines, std::vector<std::string>{" error: firmware file is too small "}) << size;
  }
}

TEST(FirmwareFile, EveryFileProblemHasItsMessage) {
  test::TempDir dir;
  const auto good = firmwareFile(randomFirmware(2000));
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    bool create;
    std::string message;  // empty: read
  };
  const Case cases[] = {
      {"missing.bin", {}, false, "Could not open the firmware file .. \r\n\n"},
      {"empty.bin", {}, true, "File size error. "},
      {"firmware.hex", good, true, "Unknown file type. Only .bin files are used .. \n\n"},
      {"FIRMWARE.BIN", good, true, ""},
      {"firmware.bin", good, true, ""},
  };
  for (const Case& c : cases) {
    const std::string path = c.create ? dir.write(c.name, c.bytes) : dir.file(c.name);
    test::ScriptedPrompt prompt;
    const auto bytes = readFirmwareFile(path, prompt);
    if (c.message.empty()) {
      ASSERT_TRUE(bytes.has_value()) << c.name;
      EXPECT_EQ(*bytes, good);
      EXPECT_TRUE(prompt.shown.empty());
    } else {
      EXPECT_FALSE(bytes.has_value()) << c.name;
      ASSERT_EQ(prompt.shown.size(), 1u) << c.name;
      // Every message except the size error ends with the file's path.
      const std::string expected = c.message == "File size error. " ? c.message : c.message + path;
      EXPECT_EQ(prompt.shown[0].text, expected);
      EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
      // Errors are shown with the error icon but no beep.
      EXPECT_TRUE(prompt.beeps.empty());
    }
  }
}

// A radio started in its bootloader, opened, with the request log cleared.
struct FirmwareRadio : LinkFixture {
  // Firmware mode plus 1 MiB of zeroed internal flash at the base make erased bytes visible as
  // 0xFF against the zeros.
  FirmwareRadio() {
    radio.setMode(SimulatedRadio::Mode::Firmware);
    radio.setInternalFlash(SimulatedRadio::kInternalFlashBase, std::vector<uint8_t>(0x100000, 0x00));
    EXPECT_TRUE(open());
    // Clearing the log and request list after open leaves only the write's own traffic for the
    // assertions.
    log.clear();
    radio.clearRequests();
  }
  // Data blocks sent after each set-address command, by address.
  std::vector<std::pair<uint32_t, std::vector<int>>> blocksBySector() const {
    std::vector<std::pair<uint32_t, std::vector<int>>> sectors;
    for (const auto& r : radio.requests()) {
      if (r.bRequest != kDfuDnload) continue;
      // A five-byte download on block 0 starting with 0x21 carries a little-endian address in
      // bytes 1 to 4 and starts a new group.
      if (r.block == 0 && r.data.size() == 5 && r.data[0] == 0x21)
        sectors.push_back({readLe32(r.data, 1), {}});
      // Data blocks are numbered from 2. A block is attributed to the most recent address, and
      // blocks sent before any address are ignored.
      if (r.block >= 2 && !sectors.empty()) sectors.back().second.push_back(r.block);
    }
    return sectors;
  }
  std::vector<uint32_t> erasedSectors() const {
    std::vector<uint32_t> erased;
    for (const auto& r : radio.requests()) {
      // The same five-byte shape with command 0x41 names a sector to erase. The addresses are
      // listed in the order sent.
      if (r.bRequest == kDfuDnload && r.block == 0 && r.data.size() == 5 && r.data[0] == 0x41)
        erased.push_back(readLe32(r.data, 1));
    }
    return erased;
  }
};

std::vector<int> blockRange(int first, int last) {
  std::vector<int> blocks;
  for (int b = first; b <= last; ++b) blocks.push_back(b);
  return blocks;
}

TEST(WriteFirmware, WritesTheFirmwareIntoTheMicrocontrollerFlash) {
  FirmwareRadio f;
  // 82620 bytes: 16384 fill the first sector as blocks 2 to 17, 65536 fill the second as blocks 2
  // to 65, and the last 700 become block 2 of the third sector.
  const auto firmware = randomFirmware(0x14000 + 700);
  ASSERT_TRUE(WriteFirmware(f.link, firmwareFile(firmware)));
  EXPECT_EQ(f.radio.internalFlash(0x0800C000, firmware.size()), firmware);
  // The tail of the last block and the sectors after it are erased.
  EXPECT_EQ(f.radio.internalFlash(0x0800C000 + static_cast<uint32_t>(firmware.size()), 0x100),
            std::vector<uint8_t>(0x100, 0xFF));
  // Sectors past the firmware are erased too, so old code there does not survive.
  EXPECT_EQ(f.radio.internalFlash(0x080E0000, 16), std::vector<uint8_t>(16, 0xFF));

  std::vector<uint32_t> allSectors;
  for (const auto& s : kFirmwareSectors) allSectors.push_back(s.start);
  // Every sector in kFirmwareSectors is erased, in order, whatever the firmware size.
  EXPECT_EQ(f.erasedSectors(), allSectors);
  const std::vector<std::pair<uint32_t, std::vector<int>>> expected{
      {0x0800C000, blockRange(2, 17)}, {0x08010000, blockRange(2, 65)}, {0x08020000, blockRange(2, 2)}};
  EXPECT_EQ(f.blocksBySector(), expected);

  const auto lines = f.log.lines();
  const std::vector<std::string> tail{"erasing old firmware .. ", " done ", "writing new firmware .. ",
                                      " done "};
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), lines.end() - 4));
  // The progress reported ends at 200.
  EXPECT_EQ(f.log.progress().back(), 200);
}

TEST(WriteFirmware, BlankBlocksAreSkippedWithoutShiftingTheOthers) {
  struct Case {
    const char* what;
    size_t size;
    std::vector<size_t> blankBlocks;  // 1024-byte blocks of the firmware left all 0xFF
    std::vector<std::pair<uint32_t, std::vector<int>>> sent;
  };
  std::vector<int> withoutFour = blockRange(2, 17);
  // Block index 2 of the firmware goes out as block number 4 (index plus 2), so that number is
  // removed.
  withoutFour.erase(std::find(withoutFour.begin(), withoutFour.end(), 4));
  const Case cases[] = {
      {"exactly one sector", 0x4000, {}, {{0x0800C000, blockRange(2, 17)}}},
      {"last block blank", 0x4000 + 3 * 1024, {18}, {{0x0800C000, blockRange(2, 17)}, {0x08010000, {2, 3}}}},
      {"a block in the middle blank",
       0x4000 + 2 * 1024,
       {2},
       {{0x0800C000, withoutFour}, {0x08010000, {2, 3}}}},
  };
  for (const Case& c : cases) {
    FirmwareRadio f;
    auto firmware = randomFirmware(c.size);
    for (size_t block : c.blankBlocks) {
      // Setting a block to 0xFF makes it blank, the same as erased flash, so the write can skip
      // it.
      std::fill_n(firmware.begin() + static_cast<long>(block * 1024), 1024, 0xFF);
    }
    ASSERT_TRUE(WriteFirmware(f.link, firmwareFile(firmware))) << c.what;
    EXPECT_EQ(f.blocksBySector(), c.sent) << c.what;
    // Skipped blocks still read back correctly because erasing left them at 0xFF.
    EXPECT_EQ(f.radio.internalFlash(0x0800C000, firmware.size()), firmware) << c.what;
  }
}

TEST(WriteFirmware, ABadFileIsRefusedAfterTheHeaderLinesAndNothingIsErased) {
  FirmwareRadio f;
  const auto firmware = randomFirmware(kFirmwareSize);
  // Model 2 fails the container check before any request is sent.
  EXPECT_FALSE(WriteFirmware(f.link, firmwareFile(firmware, 2)));
  std::vector<std::string> expected = headerLines(2, kFirmwareSize);
  expected.push_back(" error: invalid firmware radio model ");
  EXPECT_EQ(f.log.lines(), expected);
  EXPECT_TRUE(f.radio.requests().empty()) << "the radio is not touched";
  // The flash keeps the zeros set by the fixture, so nothing was erased.
  EXPECT_EQ(f.radio.internalFlash(0x0800C000, 16), std::vector<uint8_t>(16, 0x00));
}

TEST(WriteFirmware, EveryFailingStepLogsItsLine) {
  struct Case {
    const char* line;
    std::function<void(SimulatedRadio&)> fault;
  };
  // failing makes a fault that fails the request described by match. occurrence selects which
  // matching request fails, counting from 1.
  auto failing = [](Match match) { return [match](SimulatedRadio& r) { r.failRequest(match); }; };
  const Match upload0{.bRequest = kDfuUpload, .block = 0};
  // upload(n) fails the nth upload on block 0.
  auto upload = [&](int n) {
    Match m = upload0;
    m.occurrence = n;
    return failing(m);
  };
  // query(n) fails the nth download of command 0xA2 on block 0.
  auto query = [&](int n) {
    return failing({.bRequest = kDfuDnload, .block = 0, .command = 0xA2, .occurrence = n});
  };
  const Case cases[] = {
      {" error: config ", [](SimulatedRadio& r) { r.failSelect(1); }},
      {" error: programming mode ", failing({.bRequest = kDfuDnload, .command = 0x91})},
      {" error 1 ", upload(1)},
      {" error 2 ", query(2)},
      {" error 3 ", upload(2)},
      {" error 4 ", query(3)},
      {" error 5 ", upload(3)},
      {" error 6 ", query(4)},
      {" error 7 ", upload(4)},
      {" error 8 ", query(5)},
      {" error 9 ", upload(5)},
      {" error 10 ", failing({.bRequest = kDfuDnload, .command = 0x91, .occurrence = 2})},
      {" error: erasing block 0x08020000 ",
       failing({.bRequest = kDfuDnload, .command = 0x41, .occurrence = 3})},
      {" error: address pointer ", failing({.bRequest = kDfuDnload, .command = 0x21, .occurrence = 2})},
      {" error: writing block ", failing({.bRequest = kDfuDnload, .block = 9})},
      // With 512-byte blocks the first sector would need blocks up to 33.
      {" error: weird block number ", [](SimulatedRadio& r) { r.setTransferSize(512); }},
  };
  for (const Case& c : cases) {
    LinkFixture f;
    f.radio.setMode(SimulatedRadio::Mode::Firmware);
    // The transfer size has to be set before open so the link uses it. Every other fault is set
    // after open, so open succeeds and its log lines are cleared.
    if (std::string(c.line) == " error: weird block number ") c.fault(f.radio);
    ASSERT_TRUE(f.open());
    f.log.clear();
    if (std::string(c.line) != " error: weird block number ") c.fault(f.radio);
    EXPECT_FALSE(WriteFirmware(f.link, firmwareFile(randomFirmware(0x10000 + 0x4000 + 5000))));
    const auto lines = f.log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line);
    // Each failure ends the write with exactly one error line, and it is the last line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind(" error", 0) == 0; }),
              1)
        << c.line;
  }
}

}  // namespace
}  // namespace tamberlin
