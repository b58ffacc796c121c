#include "radio/user_database_image.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>

#include "radio/spi_flash.h"

namespace tamberlin {

namespace {

// Room kept in front of the lines for the header: ten digits and CR LF.
constexpr size_t kHeaderRoom = 12;
// The radio's firmware reads lines only up to here: 10 bytes short of the chip end.
constexpr size_t kLineAreaEnd = 0x10000A;
constexpr size_t kLineSlack = 1024;
// The longest line records of the stored field sizes can make.
constexpr size_t kLongestLine = 11 + 16 + 32 + 3 * 64 + 6 + 2;

// Appends lines to a buffer that is sized ahead, so a line costs a few copies.
class LineWriter {
 public:
  LineWriter(std::vector<uint8_t>& bytes, size_t start) : bytes_(bytes), end_(start) {}

  size_t end() const { return end_; }
  void user(const RadioUser& u) {
    const std::string_view fields[] = {u.callSign, {}, u.city, u.state, u.name, u.country};
    size_t length = 12 + std::size(fields) + 2;
    for (std::string_view field : fields) length += field.size();
    // Records of the stored sizes always fit; longer texts from elsewhere grow the buffer.
    if (end_ + length + 2 > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), end_ + length + 2));
    char* at = reinterpret_cast<char*>(bytes_.data() + end_);
    at = std::to_chars(at, at + 12, u.radioId).ptr;
    for (std::string_view field : fields) {
      *at++ = ',';
      if (!field.empty()) std::memcpy(at, field.data(), field.size());
      at += field.size();
    }
    *at++ = '\r';
    *at++ = '\n';
    end_ = static_cast<size_t>(at - reinterpret_cast<char*>(bytes_.data()));
  }

 private:
  std::vector<uint8_t>& bytes_;
  size_t end_;
};

}  // namespace

UserImageResult buildUserDatabaseImage(const RadioUserList& users, size_t flashSize,
                                       UserDatabaseImage& image) {
  image = {};
  if (flashSize <= kUserDatabaseAddress) return UserImageResult::NoFlashSize;
  const size_t limit = flashSize - kLineAreaEnd - kLineSlack;
  try {
    const size_t count = users.size();
    image.bytes.resize(kHeaderRoom + std::min(limit + kLongestLine, count * kLongestLine) + 2);
    LineWriter writer(image.bytes, kHeaderRoom);
    size_t index = 0;
    while (index < count && writer.end() - kHeaderRoom < limit) writer.user(users.user(index++));
    image.usersWritten = index;
    const size_t lineBytes = writer.end() - kHeaderRoom;

    char header[kHeaderRoom];
    const auto digitsEnd = std::to_chars(header, header + kHeaderRoom - 2, lineBytes).ptr;
    std::memcpy(digitsEnd, "\r\n", 2);
    const size_t headerLength = static_cast<size_t>(digitsEnd - header) + 2;
    std::memcpy(image.bytes.data() + kHeaderRoom - headerLength, header, headerLength);
    image.bytes.resize(writer.end());
    image.bytes.push_back(0);
    image.bytes.push_back(0);
    image.bytes.erase(image.bytes.begin(),
                      image.bytes.begin() + static_cast<long>(kHeaderRoom - headerLength));
  } catch (const std::bad_alloc&) {
    image = {};
    return UserImageResult::NotEnoughMemory;
  }
  return UserImageResult::Ok;
}

}  // namespace tamberlin
