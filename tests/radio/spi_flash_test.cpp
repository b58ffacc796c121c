/*
 * Tests the SPI flash routines against a simulated radio: building the user database image,
 * reading, erasing and writing the chip, and the log line each failing step leaves. The Users
 * adapter feeds a fixed list to buildUserDatabaseImage, and the resulting bytes are compared as
 * text. FlashRadio sets the simulated chip's JEDEC id and size, opens the link, then clears the
 * log and the recorded requests, so each test sees only the traffic of its own calls. addressesOf
 * pulls the address out of the recorded SPI commands, and pattern gives contents that differ from
 * block to block, so a misplaced block shows up.
 */
#include "radio/spi_flash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "radio/dfu.h"
#include "radio/radio_fixture.h"
#include "radio/user_database_image.h"
#include "support/endian.h"

namespace tamberlin {
namespace {

using test::LinkFixture;
using Match = SimulatedRadio::RequestMatch;

// Default simulated chip size, 16 MiB; the erase and write tests expect the 0xF00000 bytes from
// 0x100000 up to this end to be erased.
constexpr size_t k16MiB = 0x1000000;

// Users given in the test, in order.
class Users final : public RadioUserList {
 public:
  explicit Users(std::vector<RadioUser> users) : users_(std::move(users)) {}
  size_t size() const override { return users_.size(); }
  RadioUser user(size_t index) const override { return users_[index]; }

 private:
  std::vector<RadioUser> users_;
};

// Turns the image bytes into a string so that a failed comparison prints the CRLFs and the
// trailing zero bytes readably.
std::string imageText(const UserDatabaseImage& image) { return {image.bytes.begin(), image.bytes.end()}; }

TEST(UserDatabaseImage, OneUserGivesAHeaderOneLineAndTwoZeroBytes) {
  const Users users({{2620123, "DL1ABC", "Hans", "Berlin", "Land Berlin", "Germany"}});
  UserDatabaseImage image;
  ASSERT_EQ(buildUserDatabaseImage(users, k16MiB, image), UserImageResult::Ok);
  // Fields come out as id, call sign, an empty field, city, state, name, country, then CRLF. The
  // header before the lines is the decimal byte count of all lines: here one line of 49 bytes, so
  // "49\r\n".
  const std::string line = "2620123,DL1ABC,,Berlin,Land Berlin,Hans,Germany\r\n";
  EXPECT_EQ(imageText(image), std::to_string(line.size()) + "\r\n" + line + std::string(2, '\0'));
  EXPECT_EQ(image.usersWritten, 1u);
}

TEST(UserDatabaseImage, LinesStopBelowTheEndOfTheChip) {
  // 41-byte lines, and a chip whose line area ends 100 bytes in.
  const RadioUser user{1234567, "CALL", "Name", "City", "State", "Country01"};
  const std::string line = "1234567,CALL,,City,State,Name,Country01\r\n";
  ASSERT_EQ(line.size(), 41u);
  // Ten identical users, so only the chip limit decides how many lines are written.
  const Users users(std::vector<RadioUser>(10, user));
  const size_t chip = 0x10000A + 1024 + 100;
  UserDatabaseImage image;
  ASSERT_EQ(buildUserDatabaseImage(users, chip, image), UserImageResult::Ok);
  // 0, 41 and 82 are below 100: the third line starts below the limit and is
  // the last one.
  EXPECT_EQ(image.usersWritten, 3u);
  // The header counts only the written lines: 3 × 41 = 123. The third line runs to byte 123, past
  // the 100-byte limit, because only a line's start offset is checked.
  EXPECT_EQ(imageText(image), "123\r\n" + line + line + line + std::string(2, '\0'));

  // The same image object is reused, and the expected text shows that a build replaces its
  // previous contents rather than appending. An empty list still gets a "0" header and the two
  // zero bytes.
  const Users none({});
  ASSERT_EQ(buildUserDatabaseImage(none, k16MiB, image), UserImageResult::Ok);
  EXPECT_EQ(imageText(image), std::string("0\r\n") + std::string(2, '\0'));

  // Chip sizes of 0x100000 and 0 are both refused with NoFlashSize, even with users to write.
  EXPECT_EQ(buildUserDatabaseImage(users, 0x100000, image), UserImageResult::NoFlashSize);
  EXPECT_EQ(buildUserDatabaseImage(users, 0, image), UserImageResult::NoFlashSize);
}

// A radio in normal mode, opened, with the log and requests cleared.
struct FlashRadio : LinkFixture {
  // Defaults to id 0xEF4018 and 16 MiB; the failure cases pass other ids and sizes to reach the
  // size checks. Clearing the log and requests after open() keeps the opening traffic out of every
  // expectation.
  explicit FlashRadio(uint32_t jedecId = 0xEF4018, size_t size = k16MiB) {
    radio.setFlashChip(jedecId, size);
    EXPECT_TRUE(open());
    log.clear();
    radio.clearRequests();
  }
  // SPI commands sent with block 1, by command byte.
  std::vector<uint32_t> addressesOf(uint8_t command) const {
    std::vector<uint32_t> addresses;
    for (const auto& r : radio.requests()) {
      // The size check guarantees a command byte plus four address bytes, which readLe32 then
      // reads from offsets 1 to 4.
      if (r.bRequest == kDfuDnload && r.block == 1 && r.data.size() >= 5 && r.data[0] == command)
        addresses.push_back(readLe32(r.data, 1));
    }
    return addresses;
  }
};

std::vector<uint8_t> pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  // The i >> 10 term adds one for each 1024-byte block, so no block repeats the one before it.
  // With seed 3, byte 0 is 3, byte 1 is 10, and byte 1024 is (3 + 7168 + 1) mod 256 = 4.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 10));
  return bytes;
}

TEST(SpiFlash, ReadFlashReadsTheWholeChip) {
  FlashRadio f(0xEF4014, 0x100000);
  const auto contents = pattern(0x100000, 3);
  f.radio.setFlashBytes(0, contents);
  std::vector<uint8_t> dump(0x100000, 0);
  ASSERT_TRUE(ReadFlash(f.link, 0, dump.size(), dump));
  EXPECT_EQ(dump, contents);
  EXPECT_EQ(f.log.lines(),
            (std::vector<std::string>{"reading SPI flash chip .. 00000000 1048576 ", " done "}));
  // 0x100000 bytes in 1024 read commands means 1024 bytes per read block.
  EXPECT_EQ(f.addressesOf(0x01).size(), 1024u) << "one read command per block";
  EXPECT_EQ(f.log.progress().back(), 200);
}

TEST(SpiFlash, EraseFlashErasesSectorsFromTheStart) {
  FlashRadio f;
  const auto first = pattern(0x100000, 1);
  f.radio.setFlashBytes(0, first);
  f.radio.setFlashBytes(0x100000, pattern(0x20000, 2));
  f.radio.setFlashBytes(0xFF0000, pattern(0x10000, 3));
  // 15 MiB from 0x100000 is 0xF00000 bytes: 240 sectors of 0x10000, erased in ascending address
  // order.
  ASSERT_TRUE(EraseFlash(f.link, 0x100000, k16MiB - 0x100000));
  const auto erased = f.addressesOf(0x03);
  ASSERT_EQ(erased.size(), 240u);
  for (size_t i = 0; i < erased.size(); ++i) EXPECT_EQ(erased[i], 0x100000 + i * 0x10000);
  EXPECT_EQ(f.radio.flashBytes(0, 0x100000), first) << "the first MiB is left as it was";
  EXPECT_EQ(f.radio.flashBytes(0x100000, 0x20000), std::vector<uint8_t>(0x20000, 0xFF));
  EXPECT_EQ(f.radio.flashBytes(0xFF0000, 0x10000), std::vector<uint8_t>(0x10000, 0xFF));
  EXPECT_EQ(f.log.lines(),
            (std::vector<std::string>{"erasing SPI flash chip sectors .. 00100000 15728640 ", " done "}));
  // Each sector erase lets the chip work for half a second first.
  EXPECT_GE(f.clock.elapsed(), std::chrono::seconds(120));
}

TEST(SpiFlash, WriteFlashSendsOnlyBlocksThatAreNotBlank) {
  FlashRadio f;
  f.radio.setFlashBytes(0x300000, pattern(0x1000, 9));  // an old database beyond the new one
  std::vector<uint8_t> data = pattern(5000, 5);
  // Bytes 1024 to 2047 are all 0xFF, so the block at 0x100400 already matches erased flash and is
  // not sent. Only 0x100000, 0x100800, 0x100C00 and 0x101000 are written.
  std::fill_n(data.begin() + 1024, 1024, 0xFF);
  ASSERT_TRUE(WriteFlash(f.link, 0x100000, data));
  EXPECT_EQ(f.addressesOf(0x04), (std::vector<uint32_t>{0x100000, 0x100800, 0x100C00, 0x101000}));
  // The skipped block still reads back as the data, because the erase left it at 0xFF.
  EXPECT_EQ(f.radio.flashBytes(0x100000, data.size()), data);
  // WriteFlash erases from the start address to the end of the chip before writing. That is why
  // the old bytes at 0x300000 are gone and why the first log line is the erase line.
  EXPECT_EQ(f.radio.flashBytes(0x300000, 0x1000), std::vector<uint8_t>(0x1000, 0xFF));
  for (const auto& r : f.radio.requests()) {
    if (r.bRequest == kDfuDnload && r.block == 1 && r.data[0] == 0x04) {
      // The 5000 bytes end 904 bytes into the block at 0x101000, yet that request also carries
      // 1024 data bytes. Each request is laid out as the command byte, a 4-byte address, a 4-byte
      // length of 1024, then the block.
      EXPECT_EQ(r.data.size(), 1024u + 9) << "a full block follows the address and length";
      EXPECT_EQ(readLe32(r.data, 5), 1024u);
    }
  }
  const auto lines = f.log.lines();
  EXPECT_EQ(lines.front(), "erasing SPI flash chip sectors .. 00100000 15728640 ");
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"writing user database .. ", " done "}));
}

TEST(SpiFlash, EveryFailingStepLogsItsLine) {
  struct Case {
    const char* procedure;
    const char* line;
    std::function<void(SimulatedRadio&)> fault;
    // With id 0x123456 the write finds no chip size. With id 0xEF4014 and 1 MiB, the chip is
    // reported too small for a write at 0x100000.
    uint32_t jedecId = 0xEF4018;
    size_t chip = k16MiB;
  };
  // failing builds a fault that makes requests matching the given fields fail. none leaves the
  // radio alone, so the size checks on their own decide the outcome.
  auto failing = [](Match match) { return [match](SimulatedRadio& r) { r.failRequest(match); }; };
  const auto none = [](SimulatedRadio&) {};
  const Case cases[] = {
      {"read", " error: programming mode ", failing({.bRequest = kDfuDnload, .command = 0x91})},
      {"read", " error: read flash ", failing({.bRequest = kDfuUpload, .block = 1, .occurrence = 7})},
      {"read", " error: read flash ", failing({.bRequest = kDfuDnload, .block = 1, .command = 0x01})},
      {"erase", " error: programming mode ", failing({.bRequest = kDfuDnload, .command = 0x91})},
      {"erase", " error: erasing block ",
       failing({.bRequest = kDfuDnload, .command = 0x03, .occurrence = 5})},
      {"erase", " error: erasing block ",
       [](SimulatedRadio& r) { r.stallBusy({.bRequest = kDfuDnload, .command = 0x03, .occurrence = 2}); }},
      {"write", " error: no flash chip size ", none, 0x123456},
      {"write", " error: flash chip size too small ", none, 0xEF4014, 0x100000},
      {"write", " error: erasing flash chip sectors ", failing({.bRequest = kDfuDnload, .command = 0x03})},
      {"write", " error: address pointer ", failing({.bRequest = kDfuDnload, .command = 0x21})},
      {"write", " error: writing sector ",
       failing({.bRequest = kDfuDnload, .command = 0x04, .occurrence = 2})},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh radio, so one case's fault cannot reach the next.
    FlashRadio f(c.jedecId, c.chip);
    c.fault(f.radio);
    std::vector<uint8_t> buffer(0x100000);
    const std::string procedure = c.procedure;
    // ok starts true, so a misspelt procedure name fails the EXPECT_FALSE instead of passing.
    bool ok = true;
    if (procedure == "read") ok = ReadFlash(f.link, 0, buffer.size(), buffer);
    if (procedure == "erase") ok = EraseFlash(f.link, 0x100000, 0x200000);
    if (procedure == "write") ok = WriteFlash(f.link, 0x100000, pattern(4096, 1));
    EXPECT_FALSE(ok) << c.line;
    ASSERT_FALSE(f.log.lines().empty());
    // Only the last log line is compared, so the lines logged before the failure do not matter.
    EXPECT_EQ(f.log.lines().back(), c.line) << c.procedure;
  }
}

}  // namespace
}  // namespace tamberlin
