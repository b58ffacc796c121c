/*
 * Checks each of the five blank templates from buildBlankTemplate against fixed expectations: file
 * size, validation, the DfuSe header, radio info, stamp, passwords, trailer, list contents, a load
 * round trip, dangling references and VFO frequencies. kCases drives a parameterised suite, and
 * SetUp builds the template bytes anew for every test. `at` hands out read-only views, so most
 * tests first assert the size so that later offsets land inside the buffer. listSections derives,
 * from the model's section table, the record every free list slot must hold by running each record
 * initialiser with an empty name.
 */
#include "session/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/bcd_date_time.h"
#include "codeplug/bcd_frequency.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_file.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/radio_id.h"
#include "codeplug/section_table.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/general/general_model.h"
#include "editors/groups/groups_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/text_messages/text_messages_model.h"
#include "editors/zones/zones_model.h"
#include "session/load_normalization.h"
#include "support/endian.h"

namespace {

using namespace tamberlin;
namespace lo = tamberlin::layout;

// Expected values for one template. The variant, band index and band limit fields are compared
// byte for byte with the radio info.
struct TemplateCase {
  TemplateId id;
  int modelCode;  // the model a loaded template is recognised as
  size_t size;
  std::string_view typeString;
  uint8_t variant;
  uint8_t secondVariant;
  uint8_t bandB;
  uint16_t bandBLower;
  uint16_t bandBUpper;
};

// The MD390 row is the only one with a different size and with band B fields all 0xFF. The other
// rows share band B index 0 with limits 0x1360..0x1740, and the DM-1701 row differs in its second
// variant.
const TemplateCase kCases[] = {
    {TemplateId::BlankMd390, kModelMd390, 262709, "MD390", 0x20, 0x52, 0xFF, 0xFFFF, 0xFFFF},
    {TemplateId::BlankUv390, kModelUv390, 852533, "MD-UV390", 0x23, 0x52, 0, 0x1360, 0x1740},
    {TemplateId::BlankMd9600, kModelMd9600, 852533, "MD9600", 0x30, 0x52, 0, 0x1360, 0x1740},
    {TemplateId::BlankMd2017, kModelMd2017, 852533, "2017", 0x21, 0x52, 0, 0x1360, 0x1740},
    {TemplateId::BlankDm1701, kModelDm1701, 852533, "DM-1701", 0x22, 0x57, 0, 0x1360, 0x1740},
};

// Lets gtest print a failing parameter as the template's name rather than a dump of the struct's
// bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << templateName(c.id); }

// Gives each instantiated test the template name as its suffix.
std::string caseName(const ::testing::TestParamInfo<TemplateCase>& info) {
  return std::string(templateName(info.param.id));
}

// Copies `length` bytes from `offset` into a string so a fixed-width text field can be compared
// with a literal. The caller keeps offset + length within the vector.
std::string ascii(const std::vector<uint8_t>& bytes, size_t offset, size_t length) {
  return std::string(bytes.begin() + static_cast<long>(offset),
                     bytes.begin() + static_cast<long>(offset + length));
}

// One list section as Load sees it, with the record its free slots must hold.
struct ListSection {
  std::string_view name;
  size_t offset;
  size_t recordSize;
  int count;
  std::vector<uint8_t> blank;
};

// The record starts as 0x5A, not zero, so any byte the initialiser does not write stays 0x5A. The
// template must then match those bytes exactly as well.
std::vector<uint8_t> blankRecord(size_t size, void (*init)(std::span<uint8_t>, std::u16string_view)) {
  std::vector<uint8_t> record(size, 0x5A);
  init(record, u"");
  return record;
}

// Zones and channels are built apart from the others. initZoneRecords fills a zone and its
// extension together, and initChannelRecord needs the model family. The extension vector is empty
// when the table has no extension section.
std::vector<ListSection> listSections(int modelCode) {
  const SectionTable t = sectionTableForModel(modelCode);
  std::vector<uint8_t> zone(kZoneRecordSize, 0x5A);
  std::vector<uint8_t> extension(t.zoneExtension ? kZoneExtensionRecordSize : 0, 0x5A);
  initZoneRecords(zone, extension, u"");
  std::vector<uint8_t> channel(kChannelRecordSize, 0x5A);
  initChannelRecord(channel, modelFamily(modelCode), 2, u"");

  // The emergency records start after the section's header, and text messages and emergency
  // systems use fixed counts. Every other count comes from the model's table.
  std::vector<ListSection> sections = {
      {"text messages", t.textMessages, kTextMessageRecordSize, kTextMessageCount,
       blankRecord(kTextMessageRecordSize, initTextMessageRecord)},
      {"emergency systems", t.emergency + kEmergencyHeaderSize, kEmergencySystemSize, kEmergencySystemCount,
       blankRecord(kEmergencySystemSize, initEmergencySystemRecord)},
      {"contacts", t.contacts, kContactRecordSize, t.contactCount,
       blankRecord(kContactRecordSize, initContactRecord)},
      {"group lists", t.groupLists, kGroupListRecordSize, t.groupListCount,
       blankRecord(kGroupListRecordSize, initGroupListRecord)},
      {"zones", t.zones, kZoneRecordSize, t.zoneCount, zone},
      {"scan lists", t.scanLists, kScanListRecordSize, t.scanListCount,
       blankRecord(kScanListRecordSize, initScanListRecord)},
      {"channels", t.channels, kChannelRecordSize, t.channelCount, channel},
  };
  // An offset of zero means the model has no zone extensions. When present, there is one extension
  // per zone, hence t.zoneCount.
  if (t.zoneExtension) {
    sections.push_back(
        {"zone extensions", t.zoneExtension, kZoneExtensionRecordSize, t.zoneCount, extension});
  }
  return sections;
}

class TemplateTest : public ::testing::TestWithParam<TemplateCase> {
 protected:
  // A fresh build per test keeps one test's reads independent of any other's.
  void SetUp() override { bytes = buildBlankTemplate(GetParam().id); }
  std::span<const uint8_t> at(size_t offset, size_t length) const {
    return std::span<const uint8_t>(bytes).subspan(offset, length);
  }

  std::vector<uint8_t> bytes;
};

// The type string in the template must map back to the same model code that New used.
TEST_P(TemplateTest, IsAValidCodeplugFileOfItsModel) {
  ASSERT_EQ(bytes.size(), GetParam().size);
  EXPECT_EQ(validateCodeplug(bytes), ValidateResult::Valid);
  EXPECT_EQ(modelCodeForTypeString(readTypeString(bytes)), GetParam().modelCode);
}

TEST_P(TemplateTest, CarriesTheDfuSeHeaderOfOneSpiFlashTarget) {
  ASSERT_EQ(bytes.size(), GetParam().size);
  EXPECT_EQ(ascii(bytes, lo::kDfuSignature, 5), "DfuSe");
  EXPECT_EQ(bytes[lo::kDfuFormatVersion], 1);
  EXPECT_EQ(readLe32(bytes, lo::kDfuImageSize), 0x40125u);
  EXPECT_EQ(bytes[lo::kDfuTargetCount], 1);
  EXPECT_EQ(ascii(bytes, lo::kDfuTargetSignature, 6), "Target");
  EXPECT_EQ(bytes[lo::kDfuAlternateSetting], 1);
  EXPECT_EQ(readLe32(bytes, lo::kDfuTargetNamed), 1u);
  EXPECT_EQ(ascii(bytes, lo::kDfuTargetName, 18), "SPI Flash : M25P16");
  EXPECT_EQ(readLe32(bytes, lo::kDfuTargetSize), 0x40008u);
  EXPECT_EQ(readLe32(bytes, lo::kDfuElementCount), 1u);
  EXPECT_EQ(readLe32(bytes, lo::kDfuElementAddress), 0u);
  EXPECT_EQ(readLe32(bytes, lo::kDfuElementSize), 0x40000u);
}

TEST_P(TemplateTest, RadioInfoNamesTheModelAndItsBands) {
  const TemplateCase& c = GetParam();
  ASSERT_EQ(bytes.size(), c.size);
  // The expected field is the type string padded with 0xFF to kTypeStringSize. "MD390", for
  // example, fills 5 bytes, and the rest are 0xFF.
  std::vector<uint8_t> typeField(lo::kTypeStringSize, 0xFF);
  std::copy(c.typeString.begin(), c.typeString.end(), typeField.begin());
  EXPECT_TRUE(std::ranges::equal(at(lo::kTypeString, lo::kTypeStringSize), typeField));
  EXPECT_EQ(bytes[lo::kModelVariant], c.variant);
  EXPECT_EQ(bytes[lo::kSecondVariant], c.secondVariant);
  EXPECT_EQ(bytes[lo::kBandAIndex], 2);
  EXPECT_EQ(readLe16(bytes, lo::kBandALower), 0x4000);
  EXPECT_EQ(readLe16(bytes, lo::kBandAUpper), 0x4800);
  EXPECT_EQ(bytes[lo::kBandBIndex], c.bandB);
  EXPECT_EQ(readLe16(bytes, lo::kBandBLower), c.bandBLower);
  EXPECT_EQ(readLe16(bytes, lo::kBandBUpper), c.bandBUpper);
  // Never read from a radio: no serial number, versions or device identity.
  EXPECT_EQ(bytes[lo::kSerialNumber], 0xFF);
  EXPECT_EQ(bytes[lo::kHardwareVersion], 0xFF);
  EXPECT_EQ(bytes[lo::kMcuVersion], 0xFF);
  EXPECT_EQ(bytes[lo::kDeviceIdentity], 0xFF);
}

TEST_P(TemplateTest, HoldsTheStampTheDmrIdAndNoPasswords) {
  ASSERT_EQ(bytes.size(), GetParam().size);
  const std::vector<uint8_t> stamp = {0x20, 0x18, 0x08, 0x12, 0x14, 0x34, 0x05};
  EXPECT_TRUE(std::ranges::equal(at(lo::kProgrammedStamp, 7), stamp));
  EXPECT_EQ(bcdDateTimeText(at(lo::kProgrammedStamp, 7)), "2018.08.12  14:34:05");
  // The DMR ID is read as four bytes at this fixed offset and must decode to 1234.
  EXPECT_EQ(readRadioId4(at(0x22A9, 4)), 1234u);
  // The template must have flag bit 0x20 set and both password bytes at 0xFF, and
  // codeplugHasPasswords must agree that there are none.
  EXPECT_NE(bytes[general_layout::kTonesPasswordSaver] & 0x20, 0);
  EXPECT_EQ(bytes[general_layout::kRadioProgramPassword], 0xFF);
  EXPECT_EQ(bytes[general_layout::kPcProgramPassword], 0xFF);
  EXPECT_FALSE(codeplugHasPasswords(bytes));
}

TEST_P(TemplateTest, EndsInTheTrailerOfItsFamily) {
  ASSERT_EQ(bytes.size(), GetParam().size);
  const std::span<const uint8_t> trailer = at(bytes.size() - kTrailerSize, kTrailerSize);
  // UV-family files end in a trailer of 0xFF only. Other families carry a fixed 12-byte suffix
  // followed by a CRC that must check out.
  if (modelFamily(GetParam().modelCode) == ModelFamily::Uv) {
    EXPECT_TRUE(std::ranges::all_of(trailer, [](uint8_t b) { return b == 0xFF; }));
    return;
  }
  const std::vector<uint8_t> suffix = {0x00, 0x02, 0x11, 0xDF, 0x83, 0x04,
                                       0x1A, 0x01, 0x55, 0x46, 0x44, 0x10};
  EXPECT_TRUE(std::ranges::equal(trailer.first(12), suffix));
  EXPECT_TRUE(trailerCrcIsValid(bytes));
}

// Load rewrites every list from its first unnamed record with the blank
// record; a blank codeplug must already hold exactly that, or New, Save and
// Open would come back with unsaved changes.
TEST_P(TemplateTest, EveryListRecordIsItsSectionsFreeRecord) {
  ASSERT_EQ(bytes.size(), GetParam().size);
  for (const ListSection& section : listSections(GetParam().modelCode)) {
    // The value -1 means every record matched. The loop stops at the first mismatch, and the
    // message gives it 1-based, so index 4 is reported as "record 5".
    int firstDifferent = -1;
    for (int i = 0; i < section.count && firstDifferent < 0; ++i) {
      const auto record =
          at(section.offset + section.recordSize * static_cast<size_t>(i), section.recordSize);
      if (!std::ranges::equal(record, section.blank)) firstDifferent = i;
    }
    EXPECT_EQ(firstDifferent, -1) << section.name << " record " << firstDifferent + 1;
  }
}

TEST_P(TemplateTest, OpensAgainWithoutAChangedByte) {
  // A slot is filled by hand and given only the load normalisation. Comparing the whole buffers
  // shows that normalisation rewrote nothing.
  c_codeplug slot;
  slot.modelCode = GetParam().modelCode;
  slot.buffer = bytes;
  slot.sections = sectionTableForModel(slot.modelCode);
  normaliseLoadedCodeplug(slot);
  EXPECT_TRUE(slot.buffer == bytes);
}

// With every list empty, no setting may name a contact, channel or message.
TEST_P(TemplateTest, NothingRefersToRecordsOfTheEmptyLists) {
  ASSERT_EQ(bytes.size(), GetParam().size);
  const SectionTable t = sectionTableForModel(GetParam().modelCode);
  // 44 bytes starting 20 bytes into the buttons section must all be zero.
  const auto oneTouchAndQuickContacts = at(t.buttons + 20, 44);
  EXPECT_TRUE(std::ranges::all_of(oneTouchAndQuickContacts, [](uint8_t b) { return b == 0; }));
  // There are 16 GPS records of 16 bytes each. The words at offsets 0 and 4 must be zero.
  for (size_t k = 0; k < 16; ++k) {
    const auto gps = at(t.gps + 16 * k, 16);
    EXPECT_EQ(readLe16(gps, 0), 0) << "GPS " << k + 1 << " revert channel";
    EXPECT_EQ(readLe16(gps, 4), 0) << "GPS " << k + 1 << " contact";
  }
  // The decode records begin 4*48 + 32*16 = 704 bytes past the DTMF section. There are 8 of them
  // at 24 bytes each, and the word at offset 20 must be zero.
  const size_t decodes = t.dtmf + 4 * 48 + 32 * 16;
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(readLe16(at(decodes + 24 * k, 24), 20), 0) << "DTMF decode " << k + 1;
  }
}

TEST_P(TemplateTest, VfosTuneInsideTheirBands) {
  ASSERT_EQ(bytes.size(), GetParam().size);
  const SectionTable t = sectionTableForModel(GetParam().modelCode);
  // VFO k takes its limits from band A or band B, with the upper limit in the 16-bit word after
  // the lower one. The array has two entries, one per VFO index.
  const size_t bandLimits[] = {lo::kBandALower, lo::kBandBLower};
  for (size_t k = 0; k < static_cast<size_t>(t.vfoCount); ++k) {
    const auto vfo = at(t.vfo + 64 * k, 64);
    // bandLimitMhz may yield no value; both limits must be present before the frequencies are
    // compared with them.
    const auto lower = bandLimitMhz(readLe16(bytes, bandLimits[k]));
    const auto upper = bandLimitMhz(readLe16(bytes, bandLimits[k] + 2));
    ASSERT_TRUE(lower && upper) << "VFO " << k;
    // Each 64-byte VFO record holds two 4-byte BCD frequencies, at offsets 16 and 20.
    for (size_t frequency : {16u, 20u}) {
      const double mhz = decodeBcdFrequencyMhz(vfo.subspan(frequency, 4));
      EXPECT_GE(mhz, *lower) << "VFO " << k;
      EXPECT_LE(mhz, *upper) << "VFO " << k;
    }
  }
}

// Runs every TemplateTest once per row of kCases, named by caseName.
INSTANTIATE_TEST_SUITE_P(Templates, TemplateTest, ::testing::ValuesIn(kCases), caseName);

}  // namespace
