/*
 * Drives the CLI's radio commands against a simulated radio kept in a folder, and checks what
 * lands in its memory files and what the tool prints. RadioCli::radio appends "--simulated" and
 * the fixture's "radio" folder to a command, so codeplug.bin, mcu-flash.bin, spi-flash.bin and the
 * backups the tests read back all live under one temporary folder; plain cli() calls cover
 * commands that need no radio. Within a test the runs build on one another: a codeplug is created,
 * changed, written and read back, and a user database is imported, imaged, written into flash,
 * dumped and erased.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "radio/firmware_fixture.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

using test::cli;
using test::CliRun;
using test::TempDir;

// Copies each character of text into one byte, for comparing against file contents.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class RadioCli : public ::testing::Test {
 protected:
  // args is taken by value, so appending the simulation options leaves the caller's list as it
  // was.
  CliRun radio(std::vector<std::string> args) {
    args.push_back("--simulated");
    args.push_back(radioDir());
    return cli(args);
  }
  std::string radioDir() const { return (dir.path() / "radio").string(); }

  TempDir dir;
};

TEST_F(RadioCli, ACodeplugWrittenInOneRunReadsBackInTheNext) {
  const std::string written = dir.file("written.rdt");
  ASSERT_EQ(cli({"new", "MD390", written}).code, 0);
  // Make the file differ from what a blank radio holds.
  auto bytes = TempDir::read(written);
  // Overwrites 0x100 bytes, starting 0x3000 past offset 0x225, with the low byte of each offset,
  // so that range differs from what the blank radio holds.
  for (size_t i = 0x225 + 0x3000; i < 0x225 + 0x3100; ++i) bytes[i] = static_cast<uint8_t>(i);
  dir.write("written.rdt", bytes);
  ASSERT_EQ(cli({"normalize", written, written}).code, 0);  // a fresh trailer CRC
  // bytes is reloaded after normalising, so the later read-back comparison uses the file exactly
  // as it was sent to the radio.
  bytes = TempDir::read(written);

  const CliRun list = radio({"radio-list"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("vid_0483&pid_df11"), std::string::npos) << list.out;

  // The radio's memory before the write, to compare with the backup the write makes.
  const std::vector<uint8_t> blankRadio = TempDir::read((dir.path() / "radio" / "codeplug.bin").string());
  const CliRun write = radio({"radio-write", written});
  ASSERT_EQ(write.code, 0) << write.err;
  EXPECT_NE(write.out.find("write codeplug .. \n done \n"), std::string::npos) << write.out;
  EXPECT_NE(write.out.find(" the radio holds what was written \nrebooting the radio .. \n done \n"),
            std::string::npos)
      << write.out;
  EXPECT_NE(write.err.find("progress: 100%"), std::string::npos) << write.err;
  // After the write, the radio's memory file holds exactly 0x40000 bytes.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "radio" / "codeplug.bin"), 0x40000u);
  // The simulated radio keeps the backup of what it held beside its memories.
  const std::vector<std::filesystem::directory_entry> backups(
      std::filesystem::directory_iterator(dir.path() / "radio" / "backups"),
      std::filesystem::directory_iterator());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_NE(write.out.find("backup of the radio's codeplug saved to .. " + backups[0].path().string()),
            std::string::npos);
  const auto backup = TempDir::read(backups[0].path().string());
  // The backup is a 262709-byte codeplug file, and its bytes from 0x225 on repeat the memory the
  // radio held before the write.
  ASSERT_EQ(backup.size(), 262709u);
  EXPECT_TRUE(std::equal(blankRadio.begin(), blankRadio.end(), backup.begin() + 0x225));
  EXPECT_EQ(cli({"info", backups[0].path().string()}).code, 0);
  // --dir names the data folder that keeps them.
  const std::string data = (dir.path() / "data").string();
  // A second write with --dir puts its backup under that folder's backups and not beside the
  // simulated radio.
  ASSERT_EQ(radio({"radio-write", written, "--dir", data}).code, 0);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "data" / "backups"),
                          std::filesystem::directory_iterator()),
            1);

  const std::string read = dir.file("read.rdt");
  const CliRun readRun = radio({"radio-read", read});
  ASSERT_EQ(readRun.code, 0) << readRun.err;
  const auto readBytes = TempDir::read(read);
  ASSERT_EQ(readBytes.size(), 262709u);
  // From 0x225 on, the 0x40000 memory bytes read back match the edited file, so the write and read
  // round trip keeps every changed byte.
  EXPECT_TRUE(std::equal(bytes.begin() + 0x225, bytes.begin() + 0x225 + 0x40000, readBytes.begin() + 0x225));
  EXPECT_EQ(cli({"info", read}).code, 0);

  // The radio refuses what it cannot hold, and says so.
  const std::string uv = dir.file("uv.rdt");
  ASSERT_EQ(cli({"new", "UV390", uv}).code, 0);
  // The radio refuses the UV390 file for its size: exit 1, the radio's reason on stdout and the
  // tool's failure on stderr.
  const CliRun refused = radio({"radio-write", uv});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find(" error: incorrect codeplug size "), std::string::npos);
  EXPECT_NE(refused.err.find("Could not write the codeplug "), std::string::npos);
}

TEST_F(RadioCli, FirmwareGoesIntoTheBootloaderOnly) {
  // The check output reports size 74565, which is 0x12345, the length asked for here.
  const auto firmware = test::randomFirmware(0x12345);
  const std::string file = dir.write("FIRMWARE.BIN", test::firmwareFile(firmware));

  const CliRun check = cli({"firmware-check", file});
  ASSERT_EQ(check.code, 0) << check.err;
  // Only the text before the first blank line is compared.
  EXPECT_EQ(check.out.substr(0, check.out.find("\n\n")),
            "  radio model: 00000001 \n base address: 0800C000 \n         size: 74565 ");

  // Without --firmware-mode the command stops with exit 1 and tells the user to put the radio in
  // firmware mode.
  const CliRun normal = radio({"radio-firmware", file});
  EXPECT_EQ(normal.code, 1);
  EXPECT_NE(normal.err.find("You need to have the radio in firmware mode."), std::string::npos);

  const CliRun written = radio({"radio-firmware", file, "--firmware-mode"});
  ASSERT_EQ(written.code, 0) << written.err;
  EXPECT_NE(written.out.find("****   DO NOT SWITCH THE RADIO OFF OR UNPLUG IT UNTIL DONE !!"),
            std::string::npos);
  EXPECT_NE(written.out.find("writing new firmware .. \n done \nrebooting the radio ..\n done \n"),
            std::string::npos)
      << written.out;
  const auto mcu = TempDir::read((dir.path() / "radio" / "mcu-flash.bin").string());
  ASSERT_EQ(mcu.size(), 0x100000u);
  // The firmware is found at offset 0xC000 of the 0x100000-byte mcu-flash.bin, the file that
  // firmware-check reported with base address 0800C000.
  EXPECT_TRUE(std::equal(firmware.begin(), firmware.end(), mcu.begin() + 0xC000));

  // Builds the same firmware under another radio model value, which firmware-check rejects with
  // exit 1.
  auto bad = test::firmwareFile(firmware, 2);
  const std::string badFile = dir.write("other.bin", bad);
  const CliRun badCheck = cli({"firmware-check", badFile});
  EXPECT_EQ(badCheck.code, 1);
  EXPECT_NE(badCheck.out.find("\n\n error: invalid firmware radio model \n"), std::string::npos)
      << badCheck.out;
  EXPECT_EQ(cli({"firmware-check", dir.write("notes.txt", bad)}).code, 1);
  // Leaving out the file is a usage error, exit 2.
  EXPECT_EQ(cli({"firmware-check"}).code, 2);
}

TEST_F(RadioCli, TheUserDatabaseGoesIntoTheFlashAndTheFlashComesOut) {
  const std::string data = dir.path().string();
  // A CSV header and two users, imported into the data folder named by --dir.
  const std::string csv = dir.write("users.csv", bytesOf("Radio_ID,Callsign,Name,City,State,Country,Remarks\n"
                                                         "1000,DL1ABC,Anna,Berlin,BE,Germany,\n"
                                                         "2000,G4BOB,Bob,Leeds,YK,United Kingdom,\n"));
  ASSERT_EQ(cli({"db-import", csv, "--dir", data}).code, 0);
  const std::string image = dir.file("image.bin");
  const CliRun built = cli({"userdb-image", "--flash-size", "0x1000000", "--dir", data, image});
  ASSERT_EQ(built.code, 0) << built.err;
  // Each user becomes one CRLF-ended line with the fields in the order id, callsign, an empty
  // field, city, state, name, country; the Remarks column is dropped.
  const std::string lines =
      "1000,DL1ABC,,Berlin,BE,Anna,Germany\r\n2000,G4BOB,,Leeds,YK,Bob,United Kingdom\r\n";
  // The image is the decimal byte count of the lines, CRLF, the lines themselves, then two zero
  // bytes.
  const std::string expected = std::to_string(lines.size()) + "\r\n" + lines + std::string(2, '\0');
  EXPECT_EQ(TempDir::read(image), bytesOf(expected));
  // A flash size of 1048576 bytes (1 MiB) is refused with exit 1, and leaving out --flash-size is
  // a usage error, exit 2.
  EXPECT_EQ(cli({"userdb-image", "--flash-size", "1048576", "--dir", data, image}).code, 1);
  EXPECT_EQ(cli({"userdb-image", "--dir", data, image}).code, 2);

  const CliRun write = radio({"radio-write-userdb", "--dir", data});
  ASSERT_EQ(write.code, 0) << write.err;
  const std::string dump = dir.file("dump.bin");
  const CliRun dumped = radio({"radio-flash-dump", dump});
  ASSERT_EQ(dumped.code, 0) << dumped.err;
  const auto flash = TempDir::read(dump);
  ASSERT_EQ(flash.size(), 0x1000000u);
  // The database sits in the simulated SPI flash from 0x100000 on, byte for byte the same as the
  // image built above.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), flash.begin() + 0x100000));
  EXPECT_NE(dumped.out.find("Entire SPI flash chip saved to .. \r\n\n  " + dump), std::string::npos);

  const CliRun erased = radio({"radio-flash-erase"});
  ASSERT_EQ(erased.code, 0) << erased.err;
  EXPECT_NE(erased.out.find("Entire SPI flash chip erased "), std::string::npos);
  const auto after = TempDir::read((dir.path() / "radio" / "spi-flash.bin").string());
  // After erasing, every byte from 0x100000 to the end of the chip file reads 0xFF.
  EXPECT_TRUE(std::all_of(after.begin() + 0x100000, after.end(), [](uint8_t b) { return b == 0xFF; }));

  // The 1 MiB chip has no room for the database but still dumps.
  const std::string small = (dir.path() / "small").string();
  // W25Q80BL picks a 1 MiB simulated chip in a folder of its own, and writing the database to it
  // fails with exit 1.
  const CliRun refused =
      cli({"radio-write-userdb", "--dir", data, "--simulated", small, "--simulated-chip", "W25Q80BL"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("No SPI flash chip size .. we need it. "), std::string::npos);
  const CliRun smallDump =
      cli({"radio-flash-dump", dump, "--simulated", small, "--simulated-chip", "W25Q80BL"});
  ASSERT_EQ(smallDump.code, 0) << smallDump.err;
  // The dump follows the small chip's size and overwrites the earlier dump file.
  EXPECT_EQ(std::filesystem::file_size(dump), 0x100000u);
}

TEST_F(RadioCli, UsageErrors) {
  // Each list has a missing or extra argument, an unknown option, an unknown chip or an option
  // that command does not take, and must give usage exit code 2.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"radio-read"},
                                             {"radio-write", "a", "b"},
                                             {"radio-flash-erase", "--bogus"},
                                             {"radio-list", "--simulated-chip", "W25Q99"},
                                             {"radio-read", "x.rdt", "--dir", "d"}}) {
    EXPECT_EQ(cli(args).code, 2) << args[0];
  }
  const CliRun help = cli({"--help"});
  for (const char* command :
       {"radio-list", "radio-read OUT.rdt", "radio-write IN.rdt", "radio-firmware FILE.bin",
        "radio-flash-dump OUT.bin", "radio-flash-erase", "radio-write-userdb [--dir DIR]", "--simulated DIR",
        "firmware-check FILE.bin", "userdb-image --flash-size N [--dir DIR] OUT.bin"}) {
    // The help text must show each radio command with its arguments.
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace tamberlin
