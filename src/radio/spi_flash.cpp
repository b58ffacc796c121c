/*
 * Drives the SPI flash through DFU block 1 with commands that start with an opcode byte and a
 * little-endian 32-bit address: 0x01 selects a read that an upload then fetches, 0x03 erases a
 * sector, and 0x04 writes a length and data. ReadFlash and EraseFlash first send
 * RadioCommand(0x91, 0x01) for programming mode, then loop block by block or sector by sector,
 * updating progress. WriteFlash checks sizes, erases the user-database area through EraseFlash and
 * then writes block by block. Every step logs through fail and returns false at the first error.
 */
#include "radio/spi_flash.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "radio/radio_link.h"
#include "support/endian.h"

namespace tamberlin {

namespace {

// The block number that routes downloads and uploads to the SPI commands.
constexpr uint16_t kSpiBlock = 1;
constexpr auto kEraseSettle = std::chrono::milliseconds(500);

// Logs the line and returns false, so a caller can log and fail in one statement.
bool fail(RadioLink& link, const char* line) {
  link.LogLine(line);
  return false;
}

// Byte 0 is the command and bytes 1–4 the address, least significant first, followed by `extra`
// zero bytes for the caller; addressCommand(0x01, 0x100000) gives 01 00 00 10 00.
std::vector<uint8_t> addressCommand(uint8_t command, uint32_t address, size_t extra = 0) {
  std::vector<uint8_t> bytes(5 + extra);
  bytes[0] = command;
  writeLe32(bytes, 1, address);
  return bytes;
}

std::string rangeText(const char* what, uint32_t start, size_t length) {
  char text[128];
  // The address is printed as 8 hex digits and the length in decimal: ("erasing .. ", 0x100000,
  // 65536) gives "erasing .. 00100000 65536 ".
  std::snprintf(text, sizeof text, "%s%08X %zu ", what, static_cast<unsigned>(start), length);
  return text;
}

bool isBlank(std::span<const uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0xFF; });
}

}  // namespace

bool ReadFlashBlock(RadioLink& link, uint32_t address, std::span<uint8_t> buffer) {
  // The download gives the radio the address, then the upload fetches buffer.size() bytes from it.
  return link.dfu().DownloadAndWait(addressCommand(0x01, address), kSpiBlock) &&
         link.dfu().UploadAndWait(buffer, kSpiBlock);
}

bool EraseFlashSector(RadioLink& link, uint32_t address) {
  if (!link.dfu().DownloadAndWait(addressCommand(0x03, address), kSpiBlock)) return false;
  // A sector erase keeps the chip busy for a while before the radio answers again.
  link.clock().sleepFor(kEraseSettle);
  // After the fixed pause, the wait lasts until the radio reports idle or the DFU transfer
  // time-out runs out.
  return link.dfu().WaitForIdle(TSTDFU::kTransferTimeoutSeconds);
}

bool WriteFlashBlock(RadioLink& link, uint32_t address, std::span<const uint8_t> data) {
  // Skipping all-0xFF data leaves the same bytes only on a sector that is already erased, as
  // WriteFlash ensures.
  if (isBlank(data)) return true;
  // A 9-byte header: opcode, address, then the 32-bit data length at offset 5, with the data from
  // offset 9.
  std::vector<uint8_t> command = addressCommand(0x04, address, 4 + data.size());
  writeLe32(command, 5, static_cast<uint32_t>(data.size()));
  std::copy(data.begin(), data.end(), command.begin() + 9);
  return link.dfu().DownloadAndWait(command, kSpiBlock);
}

bool ReadFlash(RadioLink& link, uint32_t start, size_t length, std::span<uint8_t> destination) {
  link.SetProgress(0);
  link.LogLine(rangeText("reading SPI flash chip .. ", start, length));
  const size_t blockSize = link.blockSize();
  if (blockSize == 0) return fail(link, " error: no block size ");
  if (!link.RadioCommand(0x91, 0x01)) return fail(link, " error: programming mode ");
  // Never writes past `destination`; a smaller destination shortens the read.
  length = std::min(length, destination.size());
  std::vector<uint8_t> transfer(blockSize);
  for (size_t offset = 0; offset < length; offset += blockSize) {
    // Refilled each round so a block never carries bytes left over from the one before.
    std::fill(transfer.begin(), transfer.end(), 0xFF);
    if (!ReadFlashBlock(link, static_cast<uint32_t>(start + offset), transfer)) {
      return fail(link, " error: read flash ");
    }
    // The last block may be partial: with length 2500 and blockSize 1024, the offsets 0, 1024 and
    // 2048 copy 1024, 1024 and 452 bytes.
    std::copy_n(transfer.begin(), std::min(blockSize, length - offset),
                destination.begin() + static_cast<long>(offset));
    // On the last block the numerator can exceed the total, e.g. 3072 of 2500.
    link.SetProgressFraction(static_cast<int64_t>(offset + blockSize), static_cast<int64_t>(length));
  }
  link.LogLine(" done ");
  return true;
}

bool EraseFlash(RadioLink& link, uint32_t start, size_t length) {
  link.SetProgress(0);
  link.LogLine(rangeText("erasing SPI flash chip sectors .. ", start, length));
  if (!link.RadioCommand(0x91, 0x01)) return fail(link, " error: programming mode ");
  // The length is rounded up to whole sectors: 0x10001 bytes erases two sectors, and 0 erases
  // none.
  for (size_t offset = 0; offset < length; offset += kSpiSectorSize) {
    if (!EraseFlashSector(link, static_cast<uint32_t>(start + offset)))
      return fail(link, " error: erasing block ");
    link.SetProgressFraction(static_cast<int64_t>(offset + kSpiSectorSize), static_cast<int64_t>(length));
  }
  link.LogLine(" done ");
  return true;
}

bool WriteFlash(RadioLink& link, uint32_t address, std::span<const uint8_t> data) {
  const size_t blockSize = link.blockSize();
  const size_t flashSize = link.flashSize();
  if (blockSize == 0) return fail(link, " error: no block size ");
  if (flashSize == 0) return fail(link, " error: no flash chip size ");
  // The whole range address..address+size must lie on the chip.
  if (flashSize < address + data.size()) return fail(link, " error: flash chip size too small ");
  // From kUserDatabaseAddress to the end of the chip: on a 16 MiB chip that is 0xF00000 bytes,
  // i.e. 240 sectors. A chip of 1 MiB or less gives 0, and nothing is erased.
  const size_t area = flashSize > kUserDatabaseAddress ? flashSize - kUserDatabaseAddress : 0;
  if (!EraseFlash(link, kUserDatabaseAddress, area)) {
    return fail(link, " error: erasing flash chip sectors ");
  }
  link.SetProgress(0);
  link.LogLine("writing user database .. ");
  // The pointer is reset once; each write command carries its own address.
  if (!link.SetAddress(0)) return fail(link, " error: address pointer ");
  std::vector<uint8_t> transfer(blockSize);
  for (size_t offset = 0; offset < data.size(); offset += blockSize) {
    // A partial last block is padded with 0xFF, the erased value; a block left entirely 0xFF is
    // skipped by WriteFlashBlock.
    std::fill(transfer.begin(), transfer.end(), 0xFF);
    std::copy_n(data.begin() + static_cast<long>(offset), std::min(blockSize, data.size() - offset),
                transfer.begin());
    if (!WriteFlashBlock(link, static_cast<uint32_t>(address + offset), transfer)) {
      return fail(link, " error: writing sector ");
    }
    link.SetProgressFraction(static_cast<int64_t>(offset + blockSize), static_cast<int64_t>(data.size()));
  }
  link.LogLine(" done ");
  return true;
}

}  // namespace tamberlin
