/*
 * Drives a firmware update over the radio link in a fixed order: check the container and log its
 * lines, select the interface setting, send a mode command, run the five identification queries,
 * erase each listed firmware sector, then download the firmware block by block. Each step logs a
 * line through fail when it goes wrong and ends the sequence, so a step only runs after every
 * earlier one has succeeded. Progress restarts at zero twice: once counting erased sectors, once
 * counting written bytes.
 */
#include "radio/firmware_write.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "radio/firmware_container.h"
#include "radio/radio_link.h"

namespace tamberlin {

namespace {

// Block numbers restart at this value in every sector; writeFirmwareBlocks counts up from it for
// each block it passes, blank or not.
constexpr int kFirstDataBlock = 2;

// Logs the failure line and returns false, so each step can end with return fail(...).
bool fail(RadioLink& link, const char* line) {
  link.LogLine(line);
  return false;
}

// The maker's identification queries as the bootloader answers them; here
// every request but the first decides.
bool runFirmwareQueries(RadioLink& link) {
  // One request: command 0xA2 carrying number, then an upload of replyLength bytes at block 0
  // whose content is dropped; only success counts.
  struct Query {
    uint8_t number;
    size_t replyLength;
    const char* commandError;  // nullptr: the command's result is not examined
    const char* uploadError;
  };
  constexpr std::array<Query, 5> kQueries{{{1, 32, nullptr, " error 1 "},
                                           {2, 4, " error 2 ", " error 3 "},
                                           {3, 24, " error 4 ", " error 5 "},
                                           {4, 8, " error 6 ", " error 7 "},
                                           {7, 16, " error 8 ", " error 9 "}}};
  for (const Query& q : kQueries) {
    const bool sent = link.RadioCommand(0xA2, q.number);
    // A failed command stops the run only where an error line is given; a failed upload stops it
    // for each of the five queries.
    if (!sent && q.commandError != nullptr) return fail(link, q.commandError);
    std::vector<uint8_t> reply(q.replyLength);
    if (!link.dfu().UploadAndWait(reply, 0)) return fail(link, q.uploadError);
  }
  return true;
}

// Starts with command 0x91/0x31, then erases each listed sector by its start address; progress
// counts sectors, so after three of N it stands at 3/N.
bool eraseFirmwareSectors(RadioLink& link) {
  link.SetProgress(0);
  link.LogLine("erasing old firmware .. ");
  if (!link.RadioCommand(0x91, 0x31)) return fail(link, " error 10 ");
  int done = 0;
  for (const FirmwareSector& sector : kFirmwareSectors) {
    if (!link.EraseBlock(sector.start)) {
      char line[64];
      std::snprintf(line, sizeof line, " error: erasing block 0x%08X ", static_cast<unsigned>(sector.start));
      return fail(link, line);
    }
    link.SetProgressFraction(++done, static_cast<int64_t>(kFirmwareSectors.size()));
  }
  link.LogLine(" done ");
  return true;
}

// The address pointer is set to each sector's start, then blocks of blockSize bytes go down with
// numbers counted from kFirstDataBlock, the last one padded with 0xFF. In one large sector, 2500
// bytes with 1024-byte blocks go as blocks 2, 3 and 4, the last holding 452 bytes and 572 of
// padding. Sectors after the end of the firmware are skipped.
bool writeFirmwareBlocks(RadioLink& link, std::span<const uint8_t> firmware) {
  const size_t blockSize = link.blockSize();
  link.SetProgress(0);
  link.LogLine("writing new firmware .. ");
  std::vector<uint8_t> transfer(blockSize);
  size_t offset = 0;
  for (const FirmwareSector& sector : kFirmwareSectors) {
    if (offset >= firmware.size()) break;
    if (!link.SetAddress(sector.start)) return fail(link, " error: address pointer ");
    int block = kFirstDataBlock;
    for (size_t inSector = 0; inSector < sector.size && offset < firmware.size(); ++block) {
      if (block > sector.highestBlock()) return fail(link, " error: weird block number ");
      const size_t chunk = std::min(blockSize, firmware.size() - offset);
      std::fill(transfer.begin(), transfer.end(), 0xFF);
      std::copy_n(firmware.begin() + static_cast<long>(offset), chunk, transfer.begin());
      // Erased flash already reads 0xFF: such a block costs nothing, and the
      // blocks after it keep their numbers.
      const bool blank = std::all_of(transfer.begin(), transfer.end(), [](uint8_t b) { return b == 0xFF; });
      if (!blank && !link.dfu().DownloadAndWait(transfer, static_cast<uint16_t>(block))) {
        return fail(link, " error: writing block ");
      }
      offset += chunk;
      inSector += chunk;
      link.SetProgressFraction(static_cast<int64_t>(offset), static_cast<int64_t>(firmware.size()));
    }
  }
  link.LogLine(" done ");
  return true;
}

}  // namespace

bool WriteFirmware(RadioLink& link, std::span<const uint8_t> file) {
  const FirmwareCheckResult checked = checkFirmwareContainer(file, link.blockSize());
  for (const std::string& line : checked.lines) link.LogLine(line);
  if (!checked.ok()) return false;
  // The firmware proper starts after the header; its length is the file size less the whole
  // container overhead.
  const auto firmware = file.subspan(kFirmwareHeaderSize, file.size() - kFirmwareContainerOverhead);

  // No sector is erased until the container check, the interface selection, the mode command and
  // every query have passed.
  if (!link.dfu().SelectAndWait(0, 0, 1)) return fail(link, " error: config ");
  if (!link.RadioCommand(0x91, 0x01)) return fail(link, " error: programming mode ");
  if (!runFirmwareQueries(link)) return false;
  if (!eraseFirmwareSectors(link)) return false;
  if (link.blockSize() == 0) return fail(link, " error: no block size ");
  if (!writeFirmwareBlocks(link, firmware)) return false;
  return true;
}

}  // namespace tamberlin
