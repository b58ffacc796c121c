// The codeplug as text over any bytes of a codeplug of either size: every
// section described, dumped and compared with itself, without a fault and
// always as lines of text.
//
// Input layout:
//   byte 0   bits 0-2  model code - 1 (1..8: both families and the TP660)
//            bit  3    0: overlay on the model's blank template
//                      1: the input itself, zero-padded or cut to the size
//   byte 1-3 with an overlay: where it starts, little-endian, wrapped at the size
//   rest     the bytes

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/radio_models.h"
#include "codeplug/section_table.h"
#include "exchange/codeplug_description.h"
#include "exchange/codeplug_diff.h"
#include "exchange/codeplug_dump.h"
#include "fuzz_invariant.h"
#include "session/ccommon.h"

namespace {

using namespace tamberlin;
using fuzz::check;

CCommon& common() {
  static CCommon instance;
  return instance;
}

void shapeInput(const uint8_t* data, size_t size, c_codeplug& slot) {
  const uint8_t control = size > 0 ? data[0] : 0;
  slot.modelCode = (control & 7) + 1;
  slot.sections = sectionTableForModel(slot.modelCode);
  const std::vector<uint8_t>& blank = common().blankTemplate(radioModel(slot.modelCode)->blankTemplate);
  if (control & 8) {
    slot.buffer.assign(blank.size(), 0);
    const size_t n = size > 1 ? std::min(size - 1, slot.buffer.size()) : 0;
    if (n > 0) std::memcpy(slot.buffer.data(), data + 1, n);
    return;
  }
  slot.buffer.assign(blank.begin(), blank.end());
  size_t offset = 0;
  size_t at = 1;
  for (int i = 0; i < 3 && at < size; ++i, ++at) offset |= size_t{data[at]} << (8 * i);
  offset %= slot.buffer.size();
  if (at < size)
    std::memcpy(slot.buffer.data() + offset, data + at, std::min(size - at, slot.buffer.size() - offset));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static c_codeplug slot;
  shapeInput(data, size, slot);
  const std::vector<uint8_t> before = slot.buffer;

  const std::vector<SectionDescription> sections = describeCodeplug(slot);
  check(!sections.empty(), "a codeplug of a known model described as nothing");
  const std::string text = dumpText(sections);
  check(!text.empty() && text.back() == '\n', "the dump ends with a line break");
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    check(c == '\n' || (byte >= 0x20 && byte != 0x7F), "the dump holds a control character");
  }
  check(slot.buffer == before, "describing the codeplug wrote into it");
  check(dumpText(describeCodeplug(slot)) == text, "the same codeplug dumped differently");
  check(diffDescriptions(sections, sections).empty(), "a codeplug differs from itself");
  return 0;
}
