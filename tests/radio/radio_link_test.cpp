/*
 * Exercises the radio link against a simulated DFU radio through a shared test fixture. The
 * fixture bundles the link, the simulated radio, a log, a progress record and a fake clock. Each
 * test arranges the radio's behaviour before or after `open()`, then checks both the link's state
 * and the exact log lines it writes. Opening identifies the radio and reads its flash chip.
 * Codeplug reads and writes then run over the open connection. The transfer tests inject one
 * failing request at a chosen point, which pins down the order of the DFU requests and the single
 * error line each failure produces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "radio/dfu.h"
#include "radio/radio_fixture.h"
#include "session/ccommon.h"

namespace tamberlin {
namespace {

using test::LinkFixture;
using Match = SimulatedRadio::RequestMatch;

// Builds a codeplug-sized image from a seeded Mersenne Twister, so the same seed always gives the
// same bytes and tests can compare a read or written image byte for byte.
std::vector<uint8_t> randomImage(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> image(SimulatedRadio::kCodeplugSize);
  // Each 32-bit draw is truncated to its low byte.
  for (uint8_t& b : image) b = static_cast<uint8_t>(random());
  return image;
}

// Counts the log lines that begin with " error", so it matches both forms " error: ..." and "
// error 3 ". The failure tests use it to prove that exactly one error is reported.
size_t errorLines(const std::vector<std::string>& lines) {
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                           [](const std::string& l) { return l.rfind(" error", 0) == 0; }));
}

// Checks the whole identification log of a successful open in order, blank separator lines
// included. The flash size must be 0x1000000 (16 MiB) to match the chip line.
TEST(RadioLink, OpenConnectionIdentifiesTheRadio) {
  LinkFixture f;
  ASSERT_TRUE(f.open());
  EXPECT_TRUE(f.link.IsOpen());
  const std::vector<std::string> expected{
      "",
      "Opening " + f.radio.path() + " ",
      "",
      "block size: 1024 ",
      "",
      "vid: 0x0483 ",
      "pid: 0xDF11 ",
      "ver: 2.00 ",
      "",
      "unit is not read protected ",
      "",
      "desc 1: Tamberlin",
      "desc 2: Simulated radio",
      "desc 3: SIM0000000001",
      "desc 4: DFU Config",
      "desc 5: DFU Data",
      "",
      "SPI flash chip: 16777216 bytes, W25Q128FV",
      "",
  };
  EXPECT_EQ(f.log.lines(), expected);
  EXPECT_TRUE(f.link.IsNormalMode());
  EXPECT_EQ(f.link.flashSize(), 0x1000000u);
  // A second open on a link that is already open is refused rather than reopening it.
  EXPECT_FALSE(f.link.OpenConnection(f.radio.path())) << "already open";
  f.link.CloseConnection(true);
  EXPECT_FALSE(f.link.IsOpen());
  // After the close, the simulated radio must hold no open handle.
  EXPECT_EQ(f.radio.openHandles(), 0);
}

TEST(RadioLink, OpenConnectionFailures) {
  LinkFixture f;
  // An unknown device path fails at the open itself, before any identification is logged.
  EXPECT_FALSE(f.link.OpenConnection("usb#vid_0483&pid_df11#gone"));
  EXPECT_EQ(f.log.lines().back(), " open failed ");
  EXPECT_FALSE(f.link.IsOpen());

  f.log.clear();
  // The first select of the current configuration fails, so the open fails after the device was
  // found, with its own error line.
  f.radio.failSelect(1);
  EXPECT_FALSE(f.open());
  EXPECT_EQ(f.log.lines().back(), " error: select current config ");
  f.link.CloseConnection(true);
}

TEST(RadioLink, TheDfuVersionDecidesTheIdentificationLines) {
  struct Case {
    uint16_t version;
    bool identified;
    bool complaint;
  };
  // A DFU version of 0x011A gives the vid, pid and ver lines. 0x0100 gives only the complaint.
  // Zero gives neither, and the open still succeeds in all three cases.
  for (const Case c : {Case{0x011A, true, false}, Case{0x0100, false, true}, Case{0, false, false}}) {
    LinkFixture f;
    f.radio.setDfuVersion(c.version);
    // The device version 0x0A1B is expected as "ver: 10.1B": the high byte 0x0A is printed in
    // decimal (10) and the low byte 0x1B in hex.
    f.radio.setDeviceVersion(0x0A1B);
    ASSERT_TRUE(f.open());
    const auto lines = f.log.lines();
    const auto has = [&](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_EQ(has("vid: 0x0483 "), c.identified) << c.version;
    EXPECT_EQ(has("pid: 0xDF11 "), c.identified) << c.version;
    EXPECT_EQ(has("ver: 10.1B "), c.identified) << c.version;
    EXPECT_EQ(has("Bad DFU protocol version. Should be 1.1A "), c.complaint) << c.version;
    f.link.CloseConnection(true);
  }
}

TEST(RadioLink, NormalModeIsDfuConfigInAnyCase) {
  struct Case {
    const char16_t* descriptor4;
    bool normal;
  };
  // Normal mode is chosen when descriptor 4 contains "dfu config" in any letter case and at any
  // position. Both "DFU Data" and the other string leave the radio out of normal mode.
  for (const Case c : {Case{u"DFU Config", true}, Case{u"dfu config", true}, Case{u"xx DfU CoNfIg yy", true},
                       Case{u"DFU Data", false}, Case{u"@Internal Flash  /0x08000000/", false}}) {
    LinkFixture f;
    f.radio.setStringText(4, c.descriptor4);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.link.IsNormalMode(), c.normal);
    // Only a radio in normal mode is asked about its flash chip.
    EXPECT_EQ(f.link.flashSize(), c.normal ? 0x1000000u : 0u);
    f.link.CloseConnection(true);
  }
}

TEST(RadioLink, ATransferSizeOfZeroIsDrivenWith1024ByteBlocks) {
  LinkFixture f;
  // A reported transfer size of zero is logged as invalid and replaced by 1024. The read below
  // proves that the replacement is actually used for transfers.
  f.radio.setTransferSize(0);
  ASSERT_TRUE(f.open());
  const auto lines = f.log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), " invalid block size "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "block size: 1024 "), lines.end());
  EXPECT_EQ(f.link.blockSize(), 1024u);
  std::vector<uint8_t> image = randomImage(3);
  f.radio.setCodeplug(image);
  std::vector<uint8_t> read(image.size());
  EXPECT_TRUE(f.link.ReadCodeplug(read));
  EXPECT_EQ(read, image);
}

TEST(RadioLink, TellsAReadProtectedRadio) {
  // Runs once unprotected and once protected. The log line and `readProtected()` must agree with
  // the simulated setting.
  for (const bool on : {false, true}) {
    LinkFixture f;
    f.radio.setReadProtected(on);
    ASSERT_TRUE(f.open());
    const auto lines = f.log.lines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), on ? "unit is READ PROTECTED " : "unit is not read protected "),
        lines.end());
    EXPECT_EQ(f.link.readProtected(), on);
    // The probe's error is cleared: the connection goes on normally.
    EXPECT_EQ(f.link.descriptorText(4), "desc 4: DFU Config");
    f.link.CloseConnection(true);
  }
}

TEST(RadioLink, IdentifiesTheFlashChip) {
  struct Case {
    uint32_t id;
    size_t size;
    std::string name;
  };
  // Two different IDs map to the same 16 MiB chip. An unknown ID gives size 0 and a name asking
  // for a report.
  const Case cases[] = {{0xEF4018, 0x1000000, "W25Q128FV"},
                        {0x10DC01, 0x1000000, "W25Q128FV"},
                        {0xEF4014, 0x100000, "W25Q80BL"},
                        {0x123456, 0, "Unknown SPI flash: 123456, please report"}};
  for (const Case& c : cases) {
    LinkFixture f;
    f.radio.setJedecId(c.id);
    ASSERT_TRUE(f.open());
    EXPECT_EQ(f.link.flashSize(), c.size);
    EXPECT_EQ(f.link.flashChipName(), c.name);
    const auto lines = f.log.lines();
    const bool logged = std::any_of(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("SPI flash chip: ", 0) == 0; });
    // The "SPI flash chip: " line is logged only when a size was found, so the unknown chip leaves
    // no such line.
    EXPECT_EQ(logged, c.size > 0);
    f.link.CloseConnection(true);
  }
  // This ID yields size 0 and a name that mentions the USB connection rather than the unknown-chip
  // text.
  LinkFixture bad;
  bad.radio.setJedecId(0x70F101);
  ASSERT_TRUE(bad.open());
  EXPECT_EQ(bad.link.flashSize(), 0u);
  EXPECT_NE(bad.link.flashChipName().find("USB connection"), std::string::npos);

  LinkFixture failing;
  // Failing the upload of block 1 still lets the open succeed, but it leaves both the flash size
  // and the chip name empty.
  failing.radio.failRequest({.bRequest = kDfuUpload, .block = 1});
  ASSERT_TRUE(failing.open());
  EXPECT_EQ(failing.link.flashSize(), 0u);
  EXPECT_EQ(failing.link.flashChipName(), "");
}

TEST(RadioLink, WhatIsWrittenReadsBack) {
  LinkFixture f;
  // The codeplug starts all zero, so matching the random image afterwards can only come from the
  // write.
  f.radio.setCodeplug(std::vector<uint8_t>(SimulatedRadio::kCodeplugSize, 0x00));
  const std::vector<uint8_t> image = randomImage(1);
  ASSERT_TRUE(f.open());
  // Clearing the log after open makes the write's own line the first one.
  f.log.clear();
  ASSERT_TRUE(f.link.WriteCodeplug(image));
  EXPECT_EQ(f.log.lines().front(), "write codeplug .. ");
  EXPECT_EQ(f.log.lines().back(), " done ");
  // The last progress value is 200 after the write, and again after the read below.
  EXPECT_EQ(f.log.progress().back(), 200);
  EXPECT_EQ(f.radio.codeplug(), image);

  std::vector<uint8_t> read(image.size(), 0);
  ASSERT_TRUE(f.link.ReadCodeplug(read));
  EXPECT_EQ(read, image);
  EXPECT_EQ(f.log.progress().back(), 200);
  // Rebooting logs " done " and closes the link. The simulated radio counts exactly one reboot.
  f.link.RebootRadio();
  EXPECT_EQ(f.log.lines().back(), " done ");
  EXPECT_FALSE(f.link.IsOpen());
  EXPECT_EQ(f.radio.reboots(), 1);
}

TEST(RadioLink, AWholeCodeplugFileSendsItsMemoryImage) {
  CCommon common;
  std::vector<uint8_t> file = common.blankTemplate(TemplateId::BlankMd390);
  // The blank template must be 262709 bytes. The random image is copied in at offset 0x225, where
  // the link takes the memory image from when the file carries its signature.
  ASSERT_EQ(file.size(), 262709u);
  const std::vector<uint8_t> image = randomImage(2);
  std::copy(image.begin(), image.end(), file.begin() + 0x225);

  LinkFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_TRUE(f.link.WriteCodeplug(file));
  EXPECT_EQ(f.radio.codeplug(), image);

  // Without the "DfuSe" signature the bytes are taken as they are, and their size is wrong.
  file[0] = 'X';
  // Requests are cleared so that the empty check below covers only this rejected write.
  f.radio.clearRequests();
  f.log.clear();
  EXPECT_FALSE(f.link.WriteCodeplug(file));
  EXPECT_EQ(f.log.lines().back(), " error: incorrect codeplug size ");
  // The size check happens before any request is sent to the radio.
  EXPECT_TRUE(f.radio.requests().empty());

  const std::vector<uint8_t>& uv = common.blankTemplate(TemplateId::BlankUv390);
  // Both the whole second template and a 0xD0000-byte slice of it are refused for their size
  // without any request reaching the radio.
  for (std::span<const uint8_t> bytes :
       {std::span<const uint8_t>(uv), std::span<const uint8_t>(uv).subspan(0x225, 0xD0000)}) {
    f.log.clear();
    EXPECT_FALSE(f.link.WriteCodeplug(bytes));
    EXPECT_EQ(f.log.lines().back(), " error: incorrect codeplug size ");
    EXPECT_TRUE(f.radio.requests().empty());
  }
  f.link.CloseConnection(true);
}

// The memory is read in 1024-byte blocks only: any other size fails the read
// before a data block is asked for, so no caller takes an untouched buffer
// for the radio's codeplug.
TEST(RadioLink, AReadWithAnotherTransferSizeFails) {
  // Each size differs from 1024. The size doubles as the image seed, so each run has distinct
  // contents.
  for (const uint16_t size : {512, 2048, 4096}) {
    LinkFixture f;
    f.radio.setTransferSize(size);
    f.radio.setCodeplug(randomImage(size));
    ASSERT_TRUE(f.open());
    // Requests from the open are dropped, so the checks below see only the read attempt.
    f.radio.clearRequests();
    std::vector<uint8_t> destination(SimulatedRadio::kCodeplugSize, 0x5A);
    EXPECT_FALSE(f.link.ReadCodeplug(destination)) << size;
    EXPECT_EQ(f.log.lines().back(),
              " error: block size " + std::to_string(size) + ", the codeplug is read in blocks of 1024 ");
    EXPECT_EQ(errorLines(f.log.lines()), 1u);
    const auto requests = f.radio.requests();
    // Data uploads use block numbers 2 and up. None of them may appear, so the read failed before
    // asking for data.
    EXPECT_TRUE(std::none_of(requests.begin(), requests.end(), [](const auto& r) {
      return r.bRequest == kDfuUpload && r.block >= 2;
    })) << size;
    // Every byte of the destination, pre-filled with 0x5A, must be unchanged.
    EXPECT_TRUE(std::all_of(destination.begin(), destination.end(), [](uint8_t b) { return b == 0x5A; }))
        << size;
    f.link.CloseConnection(true);
  }
}

// Each failing request ends the procedure with its own line and nothing else.
TEST(RadioLink, EveryTransferFailureLogsItsLine) {
  struct Case {
    bool write;
    std::function<void(SimulatedRadio&)> fault;
    const char* line;
  };
  // Turns a request match into a fault setup, so each case is just a function applied to the radio
  // after open.
  const auto fail = [](Match m) { return [m](SimulatedRadio& r) { r.failRequest(m); }; };
  // Fails the n-th upload of block 0. The read and the write both do five of these in sequence.
  const auto upload = [&](int n) { return fail({.bRequest = kDfuUpload, .block = 0, .occurrence = n}); };
  // Fails the n-th download whose command byte is 0x41. The write does four of them, logged as
  // "block erase 0" to "block erase 3".
  const auto erase = [&](int n) { return fail({.bRequest = kDfuDnload, .command = 0x41, .occurrence = n}); };
  const auto selectFails = [](SimulatedRadio& r) { r.failSelect(1); };
  // The cases follow the request order. A read goes select, the 0x91 download, five block-0
  // uploads (errors 2–6), the 0x21 address pointer, then data blocks. A write goes select, 0x91,
  // five uploads (errors 1–5), four 0x41 erases, 0x21, then data blocks. A 23-byte short reply to
  // the third upload also counts as failure "error 3". So do a vanished radio and a reported
  // manifest state during block reads.
  const Case cases[] = {
      {false, selectFails, " error: config "},
      {false, fail({.bRequest = kDfuDnload, .command = 0x91}), " error 1 "},
      {false, upload(1), " error 2 "},
      {false, upload(2), " error 3 "},
      {false, upload(3), " error 4 "},
      {false, upload(4), " error 5 "},
      {false, upload(5), " error 6 "},
      {false, fail({.bRequest = kDfuDnload, .command = 0x21}), " error: address pointer "},
      {false, fail({.bRequest = kDfuUpload, .block = 100}), " error: reading block "},
      {false, [](SimulatedRadio& r) { r.vanishAt({.bRequest = kDfuUpload, .block = 200}); },
       " error: reading block "},
      {false,
       [](SimulatedRadio& r) { r.reportState({.bRequest = kDfuUpload, .block = 7}, kDfuManifestWaitReset); },
       " error: reading block "},
      {true, selectFails, " error: config "},
      {true, fail({.bRequest = kDfuDnload, .command = 0x91}), " error: entering programming mode "},
      {true, upload(1), " error 1 "},
      {true, upload(2), " error 2 "},
      {true, upload(3), " error 3 "},
      {true, upload(4), " error 4 "},
      {true, upload(5), " error 5 "},
      {true,
       [](SimulatedRadio& r) { r.shortReply({.bRequest = kDfuUpload, .block = 0, .occurrence = 3}, 23); },
       " error 3 "},
      {true, erase(1), " error: block erase 0 "},
      {true, erase(2), " error: block erase 1 "},
      {true, erase(3), " error: block erase 2 "},
      {true, erase(4), " error: block erase 3 "},
      {true, fail({.bRequest = kDfuDnload, .command = 0x21}), " error: address pointer "},
      {true, fail({.bRequest = kDfuDnload, .block = 50}), " error: writing block "},
  };
  const std::vector<uint8_t> image = randomImage(4);
  // A fresh fixture for each case keeps faults and logs from leaking between cases.
  for (const Case& c : cases) {
    LinkFixture f;
    ASSERT_TRUE(f.open());
    f.log.clear();
    // The fault is installed after open and the log clear, so the open itself is unaffected and
    // the log holds only the transfer.
    c.fault(f.radio);
    std::vector<uint8_t> destination(image.size(), 0x11);
    const bool ok = c.write ? f.link.WriteCodeplug(image) : f.link.ReadCodeplug(destination);
    EXPECT_FALSE(ok) << c.line;
    const auto lines = f.log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line);
    EXPECT_EQ(errorLines(lines), 1u) << c.line;
    // Only the first byte is checked for the pre-fill value 0x11. Write cases never touch the
    // destination, so the check holds trivially for them.
    EXPECT_EQ(destination[0], 0x11) << "a failed read leaves the destination alone";
    f.link.CloseConnection(true);
  }
}

// With a tiny block size the 16-bit block numbers would wrap round to the
// command block and the radio would take image bytes for commands.
TEST(RadioLink, AWriteStopsBeforeTheBlockNumbersWrap) {
  LinkFixture f;
  // With 2-byte blocks the image needs more block numbers than 16 bits can hold.
  f.radio.setTransferSize(2);
  ASSERT_TRUE(f.open());
  EXPECT_FALSE(f.link.WriteCodeplug(randomImage(6)));
  EXPECT_EQ(f.log.lines().back(), " error: writing block ");
  const auto requests = f.radio.requests();
  const auto highest = std::max_element(requests.begin(), requests.end(),
                                        [](const auto& a, const auto& b) { return a.block < b.block; });
  // The highest block number used is 0xFFFF, so the write stops at the last number before the
  // wrap.
  EXPECT_EQ(highest->block, 0xFFFF);
  // None of the last ten requests is a 2-byte download to block 0, the command block, so no image
  // bytes were sent as a command.
  EXPECT_TRUE(std::none_of(requests.end() - 10, requests.end(), [](const auto& r) {
    return r.bRequest == kDfuDnload && r.block == 0 && r.length == 2;
  }));
  f.link.CloseConnection(true);
}

TEST(RadioLink, AStalledRadioEndsAtTheTransferTimeOut) {
  LinkFixture f;
  ASSERT_TRUE(f.open());
  // The radio reports busy indefinitely from block 9 of the write onward.
  f.radio.stallBusy({.bRequest = kDfuDnload, .block = 9});
  const auto before = f.clock.elapsed();
  EXPECT_FALSE(f.link.WriteCodeplug(randomImage(5)));
  EXPECT_EQ(f.log.lines().back(), " error: writing block ");
  const double waited = std::chrono::duration<double>(f.clock.elapsed() - before).count();
  // On the fake clock the write gives up after at least 500 s and before 510 s.
  EXPECT_GE(waited, 500.0);
  EXPECT_LT(waited, 510.0);
  f.link.CloseConnection(true);
}

TEST(RadioLink, ResetRadioManifestsAndTheRadioRestartsNormally) {
  LinkFixture f;
  // A radio in firmware mode opens but is not in normal mode.
  f.radio.setMode(SimulatedRadio::Mode::Firmware);
  ASSERT_TRUE(f.open());
  EXPECT_FALSE(f.link.IsNormalMode());
  f.log.clear();
  EXPECT_TRUE(f.link.ResetRadio());
  EXPECT_EQ(f.log.lines(), (std::vector<std::string>{"rebooting the radio ..", " done "}));
  EXPECT_FALSE(f.link.IsOpen());
  EXPECT_EQ(f.radio.reboots(), 1);
  // After the reboot, the simulated radio comes back in normal mode.
  ASSERT_TRUE(f.open());
  EXPECT_TRUE(f.link.IsNormalMode());
  f.link.CloseConnection(true);

  // A link that was never opened has no radio to reset, so `ResetRadio` returns false.
  LinkFixture never;
  EXPECT_FALSE(never.link.ResetRadio()) << "no radio was ever opened";
}

}  // namespace
}  // namespace tamberlin
