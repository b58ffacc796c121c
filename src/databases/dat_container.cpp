/*
 * Writes and reads the on-disk container for a list of fixed-size records: a 33-byte header, then
 * the records either stored as they are or as one LZ4 block. encodeDatFile builds the whole image
 * in memory, and saveDatFile hands it to an atomic write. loadDatFile and decodeDatFile both run
 * checkHeader and then readRaw, whose failure codes follow the order in which the checks run. The
 * header carries its own CRC-32, which is taken with that field zeroed and written last.
 */
#include "databases/dat_container.h"

#include <lz4.h>
#include <lz4hc.h>

#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "support/atomic_file.h"
#include "support/crc32.h"
#include "support/endian.h"
#include "support/large_buffer.h"
#include "support/regular_file.h"

namespace tamberlin {

namespace {

constexpr size_t kMagicAt = 0;
constexpr size_t kCountAt = 4;
constexpr size_t kModeAt = 8;
// Bytes 9 to 12 are written nowhere here, so an encoded image keeps them zero; they still count in
// the header CRC.
constexpr size_t kRawSizeAt = 13;
constexpr size_t kRawCrcAt = 17;
constexpr size_t kCompressedSizeAt = 21;
constexpr size_t kCompressedCrcAt = 25;
constexpr size_t kHeaderCrcAt = 29;
constexpr int kLz4HcLevel = 3;
// One LZ4 sequence cannot stand for more than about 255 bytes per byte it
// takes, so a larger declared raw size cannot come out of the block.
constexpr uint64_t kLz4MaxRatio = 255;

// Expects at least kDatHeaderSize bytes. The CRC field of the copy is zeroed, so the value stored
// in it never feeds into its own check.
uint32_t headerCrc(std::span<const uint8_t> header) {
  uint8_t copy[kDatHeaderSize];
  std::copy(header.begin(), header.begin() + kDatHeaderSize, copy);
  writeLe32(copy, kHeaderCrcAt, 0);
  return codeplugCrc32(copy);
}

void sealHeader(std::span<uint8_t> header) { writeLe32(header, kHeaderCrcAt, headerCrc(header)); }

struct Header {
  uint32_t count = 0;
  uint8_t mode = 0;
  uint32_t rawSize = 0;
  uint32_t rawCrc = 0;
  uint32_t compressedSize = 0;
  uint32_t compressedCrc = 0;
};

// The header checks of a load, -7 … -11 and -13; 1 when the file holds no
// records, 0 when the body is to be read.
int checkHeader(std::span<const uint8_t> bytes, uint64_t fileSize, uint32_t magic, size_t recordSize,
                Header& header) {
  // Checking the magic before the CRC makes a file of another kind report -7 rather than -8.
  if (readLe32(bytes, kMagicAt) != magic) return -7;
  if (readLe32(bytes, kHeaderCrcAt) != headerCrc(bytes)) return -8;
  header.count = readLe32(bytes, kCountAt);
  header.mode = bytes[kModeAt];
  header.rawSize = readLe32(bytes, kRawSizeAt);
  header.rawCrc = readLe32(bytes, kRawCrcAt);
  header.compressedSize = readLe32(bytes, kCompressedSizeAt);
  header.compressedCrc = readLe32(bytes, kCompressedCrcAt);
  // An empty list returns before the mode and size checks, so it is accepted whatever those fields
  // hold.
  if (header.count == 0) return 1;
  // A mode this program never writes is as untrustworthy as a bad header.
  if (header.mode != kDatStored && header.mode != kDatCompressed) return -8;
  // Done in 64 bits so the product cannot wrap: 1000 records of 100 bytes need a raw size of
  // exactly 100000.
  if (header.rawSize != uint64_t{header.count} * recordSize) return -9;
  if (header.rawSize > kDatMaxRawSize) return -10;
  if (header.mode == kDatStored) {
    // A stored body must fill the rest of the file exactly; for stored files the compressed-size
    // field is never looked at.
    if (uint64_t{header.rawSize} + kDatHeaderSize != fileSize) return -11;
  } else if (uint64_t{header.compressedSize} + kDatHeaderSize != fileSize) {
    return -13;
  }
  return 0;
}

int readRaw(std::span<const uint8_t> body, const Header& header, std::vector<uint8_t>& raw) {
  if (header.mode == kDatStored) {
    // The body has already matched the file size, so this fails only when the read delivered fewer
    // bytes than the header promised.
    if (body.size() != header.rawSize) return -12;
    raw.assign(body.begin(), body.end());
  } else {
    if (body.size() != header.compressedSize) return -15;
    // The compressed bytes are checked before the decompressor ever sees them.
    if (codeplugCrc32(body) != header.compressedCrc) return -16;
    // Checked before allocating: 1000 compressed bytes may declare at most 255000 raw ones, so a
    // small file cannot demand a large buffer.
    if (header.rawSize > uint64_t{header.compressedSize} * kLz4MaxRatio) return -17;
    try {
      reserveLargeBuffer(raw, header.rawSize);
      raw.resize(header.rawSize);
    } catch (const std::bad_alloc&) {
      return -10;
    }
    // The decompressor writes no more than the buffer's size and returns a negative value on
    // malformed input; any count other than the declared raw size is refused.
    const int produced =
        LZ4_decompress_safe(reinterpret_cast<const char*>(body.data()), reinterpret_cast<char*>(raw.data()),
                            static_cast<int>(body.size()), static_cast<int>(raw.size()));
    if (produced != static_cast<int>(header.rawSize)) {
      raw.clear();
      return -17;
    }
  }
  // Applies to both modes, so the records themselves are always verified.
  if (codeplugCrc32(raw) != header.rawCrc) {
    raw.clear();
    return -18;
  }
  // The raw size is capped at 1 GiB and equals count × recordSize, so with a positive record size
  // the count fits an int.
  return static_cast<int>(header.count);
}

// encodeDatFile has already refused raw sizes above the 32-bit maximum, so the cast drops no bits.
// The compressed fields are left to the caller.
void writeHeaderStart(std::span<uint8_t> header, uint32_t magic, uint32_t count, uint8_t mode, size_t rawSize,
                      uint32_t rawCrc) {
  writeLe32(header, kMagicAt, magic);
  writeLe32(header, kCountAt, count);
  header[kModeAt] = mode;
  writeLe32(header, kRawSizeAt, static_cast<uint32_t>(rawSize));
  writeLe32(header, kRawCrcAt, rawCrc);
}

DatImage storedImage(DatImage image, uint32_t magic, uint32_t count, std::span<const uint8_t> raw) {
  try {
    reserveLargeBuffer(image.bytes, kDatHeaderSize + raw.size());
    // resize zero-fills the header, so in a stored image the compressed size and compressed CRC
    // stay zero.
    image.bytes.resize(kDatHeaderSize);
    image.bytes.insert(image.bytes.end(), raw.begin(), raw.end());
  } catch (const std::bad_alloc&) {
    image.status = DatSaveStatus::StoredWriteFailed;
    image.bytes.clear();
    return image;
  }
  std::span<uint8_t> header(image.bytes.data(), kDatHeaderSize);
  writeHeaderStart(header, magic, count, image.mode, raw.size(), codeplugCrc32(raw));
  sealHeader(header);
  return image;
}

// The check sum of a large block on a thread of its own; here, when no thread
// can be started.
std::future<uint32_t> checksumAside(std::span<const uint8_t> bytes) {
  // std::async throws when no thread can be started; a deferred task then computes the CRC when
  // get is called. The lambda holds only a view, so the bytes must outlive get.
  try {
    return std::async(std::launch::async, [bytes] { return codeplugCrc32(bytes); });
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, [bytes] { return codeplugCrc32(bytes); });
  }
}

}  // namespace

DatImage encodeDatFile(uint32_t magic, uint32_t count, std::span<const uint8_t> raw, bool stored) {
  DatImage image;
  // LZ4_compressBound gives 0 for inputs it cannot handle, which sends the records to the stored
  // path.
  const bool compressible = raw.size() <= LZ4_MAX_INPUT_SIZE;
  const int bound = compressible ? LZ4_compressBound(static_cast<int>(raw.size())) : 0;
  image.mode = bound > 0 && !stored ? kDatCompressed : kDatStored;
  // The header's size fields are 32 bits wide.
  if (raw.size() > std::numeric_limits<uint32_t>::max()) {
    image.status = DatSaveStatus::StoredWriteFailed;
    return image;
  }
  if (image.mode == kDatStored) return storedImage(std::move(image), magic, count, raw);

  // The compressor may need a little more room than the records take, but
  // writes mostly a fifth of them: it writes into memory left untouched until
  // used, and only the body it wrote is kept.
  std::unique_ptr<char[]> body;
  try {
    body.reset(new char[static_cast<size_t>(bound)]);
    adviseLargePages(body.get(), static_cast<size_t>(bound));
  } catch (const std::bad_alloc&) {
    image.status = DatSaveStatus::NoCompressionBuffer;
    return image;
  }
  // The records' check sum is worked out beside the compression.
  std::future<uint32_t> rawCrc = checksumAside(raw);
  const int compressed = LZ4_compress_HC(reinterpret_cast<const char*>(raw.data()), body.get(),
                                         static_cast<int>(raw.size()), bound, kLz4HcLevel);
  // Waited for before any return below, so the view of raw never outlives this call.
  const uint32_t rawCrcValue = rawCrc.get();
  if (compressed <= 0) {
    image.status = DatSaveStatus::CompressionFailed;
    return image;
  }
  // Only the bytes the compressor wrote are copied; the bound-sized buffer is freed on return.
  const std::span<const uint8_t> kept(reinterpret_cast<const uint8_t*>(body.get()),
                                      static_cast<size_t>(compressed));
  try {
    reserveLargeBuffer(image.bytes, kDatHeaderSize + kept.size());
    image.bytes.resize(kDatHeaderSize);
    image.bytes.insert(image.bytes.end(), kept.begin(), kept.end());
  } catch (const std::bad_alloc&) {
    image.status = DatSaveStatus::NoCompressionBuffer;
    image.bytes.clear();
    return image;
  }
  std::span<uint8_t> header(image.bytes.data(), kDatHeaderSize);
  writeHeaderStart(header, magic, count, image.mode, raw.size(), rawCrcValue);
  writeLe32(header, kCompressedSizeAt, static_cast<uint32_t>(compressed));
  // Covers only the kept body, which is exactly what readRaw checks on load.
  writeLe32(header, kCompressedCrcAt, codeplugCrc32(kept));
  // Sealed last, because the header CRC covers every field written above.
  sealHeader(header);
  return image;
}

DatSaveStatus saveDatFile(const std::filesystem::path& path, uint32_t magic, uint32_t count,
                          std::span<const uint8_t> raw, const DatSaveOptions& options) {
  const DatImage image = encodeDatFile(magic, count, raw, options.stored);
  if (image.status != DatSaveStatus::Ok) return image.status;
  switch (writeFileAtomically(path, image.bytes, {options.failAfterBytes})) {
    case WriteStatus::Ok: return DatSaveStatus::Ok;
    case WriteStatus::CannotCreate: return DatSaveStatus::CannotCreate;
    case WriteStatus::ShortWrite: break;
  }
  // A short write is reported by mode, so a caller can tell which kind of image failed.
  return image.mode == kDatStored ? DatSaveStatus::StoredWriteFailed : DatSaveStatus::CompressedWriteFailed;
}

int decodeDatFile(std::span<const uint8_t> file, uint32_t magic, size_t recordSize,
                  std::vector<uint8_t>& raw) {
  raw.clear();
  // At least one body byte is required; a header alone is refused.
  if (file.size() <= kDatHeaderSize) return -4;
  Header header;
  const int checked = checkHeader(file, file.size(), magic, recordSize, header);
  // checkHeader's 1, for no records, becomes 0 with raw left empty.
  if (checked != 0) return checked > 0 ? 0 : checked;
  return readRaw(file.subspan(kDatHeaderSize), header, raw);
}

int loadDatFile(const std::filesystem::path& path, uint32_t magic, size_t recordSize,
                std::vector<uint8_t>& raw) {
  raw.clear();
  if (path.empty()) return -1;
  // A folder or a FIFO in the file's place cannot be opened as the file.
  uint64_t size = 0;
  // Any failure here, a missing path or a folder, is reported as -2.
  const ReadFileStatus regular = checkRegularFile(path, std::numeric_limits<uint64_t>::max(), size);
  if (regular != ReadFileStatus::Ok) return -2;
  std::ifstream file(path, std::ios::binary);
  if (!file) return -2;
  if (!file.seekg(0, std::ios::end)) return -3;
  const std::streamoff end = file.tellg();
  if (end < 0) return -3;
  const auto fileSize = static_cast<uint64_t>(end);
  if (fileSize <= kDatHeaderSize) return -4;
  if (!file.seekg(0, std::ios::beg)) return -5;
  uint8_t headerBytes[kDatHeaderSize];
  // Only the header is read first, so a bad header is refused before any room is made for the
  // body.
  if (!file.read(reinterpret_cast<char*>(headerBytes), kDatHeaderSize)) return -6;
  Header header;
  const int checked = checkHeader(headerBytes, fileSize, magic, recordSize, header);
  if (checked != 0) return checked > 0 ? 0 : checked;

  // The sizes are checked against the file, so the body read is bounded by it.
  const size_t bodySize = header.mode == kDatStored ? header.rawSize : header.compressedSize;
  std::vector<uint8_t> block;
  try {
    reserveLargeBuffer(block, bodySize);
    block.resize(bodySize);
  } catch (const std::bad_alloc&) {
    return header.mode == kDatStored ? -10 : -14;
  }
  // A short read shrinks the block, and readRaw then refuses it as -12 or -15.
  const auto got =
      file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(bodySize)).gcount();
  block.resize(static_cast<size_t>(got));
  return readRaw(block, header, raw);
}

}  // namespace tamberlin
