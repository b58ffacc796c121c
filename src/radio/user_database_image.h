#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tamberlin {

// One user as the radio shows an incoming caller.
struct RadioUser {
  int32_t radioId = 0;
  std::string_view callSign;
  std::string_view name;
  std::string_view city;
  std::string_view state;
  std::string_view country;
};

// The users to put into the radio, in the order they are to be written.
class RadioUserList {
 public:
  virtual ~RadioUserList() = default;
  virtual size_t size() const = 0;
  virtual RadioUser user(size_t index) const = 0;
  // Called once the image is built: a list may let go of its records then,
  // so a large database and the radio's copy of it are not held together.
  virtual void release() {}
};

enum class UserImageResult {
  Ok,
  NoFlashSize,      // the chip has no room beyond its first MiB
  NotEnoughMemory,  // the image buffer could not be had
};

// The text image of the user database that the radio's firmware reads from
// its SPI flash at 0x100000: a header line with the byte length of the record
// lines, one line per user, and two zero bytes. Users are added while the
// lines stay clear of the end of the chip; the rest are left out.
struct UserDatabaseImage {
  std::vector<uint8_t> bytes;
  size_t usersWritten = 0;
};

UserImageResult buildUserDatabaseImage(const RadioUserList& users, size_t flashSize,
                                       UserDatabaseImage& image);

}  // namespace tamberlin
