#include "codeplug/bcd_frequency.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tamberlin {

namespace {

char nibbleChar(uint8_t nibble) { return static_cast<char>(0x30 + nibble); }

// 53 significant bits times 100,000 need up to 70.
__extension__ typedef unsigned __int128 Wide;

// The frequency in units of 10 Hz, rounded as printf's "%.5f" rounds the
// exact value of the double (to nearest, a tie to the even neighbour), but
// by integer arithmetic on its bits: formatting text for every free channel
// of a codeplug cost a fifth of a load. Only called for finite mhz >= 0.
uint64_t tensOfHertz(double mhz) {
  int exponent = 0;
  const double fraction = std::frexp(mhz, &exponent);  // mhz = fraction * 2^exponent, 0.5 <= fraction < 1
  // The 53 significant bits as an integer: mhz = mantissa * 2^shift.
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = exponent - 53;
  constexpr uint64_t kScale = 100000;  // units of 10 Hz per MHz
  if (shift >= 0) return UINT64_MAX;   // 2^52 MHz and up: far beyond the digits
  // Beyond 120 bits the value is far below half a unit.
  if (shift < -120) return 0;
  const Wide scaled = static_cast<Wide>(mantissa) * kScale;
  const auto drop = static_cast<unsigned>(-shift);
  const Wide whole = scaled >> drop;
  const Wide rest = scaled - (whole << drop);
  const Wide half = Wide{1} << (drop - 1);
  uint64_t units = static_cast<uint64_t>(whole);
  if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  return units;
}

}  // namespace

bool encodeBcdFrequency(std::span<uint8_t> bytes, double mhz) {
  // Minus zero counts as zero (-0.0 >= 0.0).
  if (bytes.size() < 4 || !(mhz >= 0.0) || !std::isfinite(mhz)) return false;
  uint64_t units = tensOfHertz(mhz);
  // Rounding can carry 999.999995 up to a fourth integer digit.
  if (units >= 100000000) return false;
  for (size_t i = 0; i < 4; ++i) {
    const auto low = static_cast<uint8_t>(units % 10);
    const auto high = static_cast<uint8_t>(units / 10 % 10);
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
    units /= 100;
  }
  return true;
}

std::string bcdFrequencyText(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return {};
  std::string text;
  text += nibbleChar(bytes[3] >> 4);
  text += nibbleChar(bytes[3] & 0x0F);
  text += nibbleChar(bytes[2] >> 4);
  text += '.';
  text += nibbleChar(bytes[2] & 0x0F);
  text += nibbleChar(bytes[1] >> 4);
  text += nibbleChar(bytes[1] & 0x0F);
  text += nibbleChar(bytes[0] >> 4);
  text += nibbleChar(bytes[0] & 0x0F);
  return text;
}

double decodeBcdFrequencyMhz(std::span<const uint8_t> bytes) {
  const std::string text = bcdFrequencyText(bytes);
  return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

std::optional<double> bandLimitMhz(uint16_t word) {
  if (word == 0xFFFF) return std::nullopt;
  const int tenthsOfMhz =
      ((word >> 12) & 0xF) * 1000 + ((word >> 8) & 0xF) * 100 + ((word >> 4) & 0xF) * 10 + (word & 0xF);
  return tenthsOfMhz / 10.0;
}

}  // namespace tamberlin
