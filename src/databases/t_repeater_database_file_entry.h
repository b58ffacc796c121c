#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tamberlin {

// Reads one repeater of the repeater list, as held in memory and in
// "dmr_repeater_database.dat": the repeater's DMR ID, its place, frequencies,
// colour code and the texts the list server gives. Texts are 8-bit and
// zero-terminated; the map information takes most of the record.
class RepeaterEntryView {
 public:
  static constexpr size_t kSize = 2484;
  static constexpr size_t kRepeaterIdAt = 0;
  static constexpr size_t kCallSignAt = 4;
  static constexpr size_t kCityAt = 20;
  static constexpr size_t kStateAt = 84;
  static constexpr size_t kCountryAt = 148;
  static constexpr size_t kTxHzAt = 212;
  static constexpr size_t kColourCodeAt = 216;
  static constexpr size_t kOffsetHzAt = 220;
  static constexpr size_t kAssignedAt = 224;
  static constexpr size_t kTimeSlotAt = 288;
  static constexpr size_t kTrusteeAt = 304;
  static constexpr size_t kMapInfoAt = 368;
  static constexpr size_t kMapNumberAt = 2416;
  static constexpr size_t kIpSiteConnectAt = 2420;
  static constexpr size_t kShortTextSize = 16;  // call sign, time slot
  static constexpr size_t kTextSize = 64;       // the places, assigned, trustee, IP site connect
  static constexpr size_t kMapInfoSize = 2048;

  explicit RepeaterEntryView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  int32_t repeaterId() const { return readInt(kRepeaterIdAt); }
  std::string_view callSign() const { return text(kCallSignAt, kShortTextSize); }
  std::string_view city() const { return text(kCityAt, kTextSize); }
  std::string_view state() const { return text(kStateAt, kTextSize); }
  std::string_view country() const { return text(kCountryAt, kTextSize); }
  int32_t txHz() const { return readInt(kTxHzAt); }
  int32_t colourCode() const { return readInt(kColourCodeAt); }
  int32_t offsetHz() const { return readInt(kOffsetHzAt); }
  std::string_view assigned() const { return text(kAssignedAt, kTextSize); }
  std::string_view timeSlot() const { return text(kTimeSlotAt, kShortTextSize); }
  std::string_view trustee() const { return text(kTrusteeAt, kTextSize); }
  std::string_view mapInfo() const { return text(kMapInfoAt, kMapInfoSize); }
  int32_t mapNumber() const { return readInt(kMapNumberAt); }
  std::string_view ipSiteConnect() const { return text(kIpSiteConnectAt, kTextSize); }
  std::span<const uint8_t> bytes() const { return bytes_; }

 private:
  int32_t readInt(size_t offset) const;
  // Up to the first zero byte; a field without one ends at its size.
  std::string_view text(size_t offset, size_t size) const;

  std::span<const uint8_t> bytes_;
};

// The same record, writable: `t_repeater_database_file_entry`. Texts longer
// than their field are cut, leaving room for the terminator.
class t_repeater_database_file_entry : public RepeaterEntryView {
 public:
  explicit t_repeater_database_file_entry(std::span<uint8_t> bytes)
      : RepeaterEntryView(bytes), writable_(bytes) {}

  void setRepeaterId(int32_t id) { writeInt(kRepeaterIdAt, id); }
  void setCallSign(std::string_view t) { setText(kCallSignAt, kShortTextSize, t); }
  void setCity(std::string_view t) { setText(kCityAt, kTextSize, t); }
  void setState(std::string_view t) { setText(kStateAt, kTextSize, t); }
  void setCountry(std::string_view t) { setText(kCountryAt, kTextSize, t); }
  void setTxHz(int32_t hz) { writeInt(kTxHzAt, hz); }
  void setColourCode(int32_t code) { writeInt(kColourCodeAt, code); }
  void setOffsetHz(int32_t hz) { writeInt(kOffsetHzAt, hz); }
  void setAssigned(std::string_view t) { setText(kAssignedAt, kTextSize, t); }
  void setTimeSlot(std::string_view t) { setText(kTimeSlotAt, kShortTextSize, t); }
  void setTrustee(std::string_view t) { setText(kTrusteeAt, kTextSize, t); }
  void setMapInfo(std::string_view t) { setText(kMapInfoAt, kMapInfoSize, t); }
  void setMapNumber(int32_t number) { writeInt(kMapNumberAt, number); }
  void setIpSiteConnect(std::string_view t) { setText(kIpSiteConnectAt, kTextSize, t); }

 private:
  void writeInt(size_t offset, int32_t value);
  void setText(size_t offset, size_t size, std::string_view text);

  std::span<uint8_t> writable_;
};

}  // namespace tamberlin
