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

class LineWriter {
 public:
  explicit LineWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  void number(int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text({digits, static_cast<size_t>(end - digits)});
  }
  void text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  void user(const RadioUser& u) {
    number(u.radioId);
    for (std::string_view field : {u.callSign, std::string_view(), u.city, u.state, u.name, u.country}) {
      bytes_.push_back(',');
      text(field);
    }
    text("\r\n");
  }

 private:
  std::vector<uint8_t>& bytes_;
};

}  // namespace

UserImageResult buildUserDatabaseImage(const RadioUserList& users, size_t flashSize,
                                       UserDatabaseImage& image) {
  image = {};
  if (flashSize <= kUserDatabaseAddress) return UserImageResult::NoFlashSize;
  const size_t limit = flashSize - kLineAreaEnd - kLineSlack;
  try {
    const size_t count = users.size();
    image.bytes.reserve(kHeaderRoom + std::min(limit + kLongestLine, count * kLongestLine) + 2);
    image.bytes.resize(kHeaderRoom);
    LineWriter writer(image.bytes);
    size_t index = 0;
    while (index < count && image.bytes.size() - kHeaderRoom < limit) writer.user(users.user(index++));
    image.usersWritten = index;

    const size_t lineBytes = image.bytes.size() - kHeaderRoom;
    char header[kHeaderRoom + 1];
    const auto digitsEnd = std::to_chars(header, header + kHeaderRoom - 2, lineBytes).ptr;
    const size_t headerLength = static_cast<size_t>(digitsEnd - header) + 2;
    std::memcpy(digitsEnd, "\r\n", 2);
    std::memcpy(image.bytes.data() + kHeaderRoom - headerLength, header, headerLength);
    image.bytes.erase(image.bytes.begin(),
                      image.bytes.begin() + static_cast<long>(kHeaderRoom - headerLength));
    image.bytes.push_back(0);
    image.bytes.push_back(0);
  } catch (const std::bad_alloc&) {
    image = {};
    return UserImageResult::NotEnoughMemory;
  }
  return UserImageResult::Ok;
}

}  // namespace tamberlin
