/*
 * Tests convertCodeplug, which turns the codeplug in one slot into bytes for another model, along
 * with the per-channel family conversion and the loss report. Helpers read the result back: nameOf
 * and used read list sections, bankMembers and scanMembers read member lists up to the first 0,
 * and findLoss picks a reported loss by the start of its description. The fixture converts against
 * the target model's blank template, then reopens the result by placing, saving and loading it, so
 * each check sees what a later Open would see. Losses are counted and named in Conversion.losses,
 * then formatted by conversionReportLines and conversionReportText.
 */
#include "session/convert_codeplug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/bcd_frequency.h"
#include "codeplug/list_section.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/scan_lists/scan_list_settings.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/zones/zones_model.h"
#include "session/ccommon.h"
#include "support/codeplug_fixtures.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

// Builds names such as "Ch 12" from a prefix and a decimal number.
std::u16string numbered(const char16_t* prefix, int n) { return prefix + utf8ToUtf16(std::to_string(n)); }

std::u16string nameOf(c_codeplug& slot, ListSectionId id, int index) {
  const ListSectionLayout layout = listSectionLayout(slot.sections, id);
  return decodeTextField(listRecord(slot, layout, index).subspan(layout.nameOffset), layout.nameUnits, -1);
}

int used(const c_codeplug& slot, ListSectionId id) {
  return usedCount(slot, listSectionLayout(slot.sections, id));
}

std::vector<uint16_t> bankMembers(c_codeplug& slot, int zone, ZoneBank bank) {
  const ZoneBankView view(slot, zone, bank);
  std::vector<uint16_t> members;
  // A 0 member ends the list, so nothing after it is read.
  for (int k = 0; k < view.size() && view.member(k) != 0; ++k) members.push_back(view.member(k));
  return members;
}

std::vector<uint16_t> scanMembers(std::span<const uint8_t> list) {
  std::vector<uint16_t> members;
  for (int k = 0; k < kScanListMembers && scanListMember(list, k) != 0; ++k)
    members.push_back(scanListMember(list, k));
  return members;
}

const CarryLoss* findLoss(const Conversion& conversion, const std::string& prefix) {
  for (const CarryLoss& loss : conversion.losses) {
    // rfind at position 0 only matches at the start, so this is a prefix test. The returned
    // pointer points into conversion and is valid only as long as conversion is.
    if (loss.what.rfind(prefix, 0) == 0) return &loss;
  }
  return nullptr;
}

class ConvertCodeplug : public ::testing::Test {
 protected:
  CCommon common;
  test::ScriptedPrompt prompt;
  test::TempDir dir;

  c_codeplug& blank(int slot, int model) {
    EXPECT_EQ(common.newCodeplug(slot, model, prompt), PlaceResult::Placed);
    return *common.slot(slot);
  }

  // The target's blank template is built afresh on each call. The expectations check that the
  // conversion succeeds and records the target model.
  Conversion convert(int slot, int model) {
    Conversion conversion;
    EXPECT_EQ(convertCodeplug(*common.slot(slot), model, test::blankCodeplug(common, model), conversion),
              ConvertResult::Converted);
    EXPECT_EQ(conversion.modelCode, model);
    return conversion;
  }

  // Saves the conversion and opens the file again, the way Open does.
  c_codeplug& reopen(const Conversion& conversion, int slot) {
    // The bytes are placed with an empty file name, then saved and loaded, so the returned slot
    // holds a named, clean codeplug read back from disk.
    EXPECT_EQ(common.place(slot, conversion.modelCode, {}, conversion.bytes), PlaceResult::Placed);
    const std::string path = dir.file("converted" + std::to_string(slot) + ".rdt");
    EXPECT_TRUE(common.save(slot, path).saved());
    EXPECT_EQ(common.load(slot, path, true, prompt), LoadResult::Loaded);
    return *common.slot(slot);
  }
};

// Every list full: 3000 channels, 10000 contacts, 250 zones with both banks
// full, 250 scan lists, with references across the cut at 1000.
TEST_F(ConvertCodeplug, AFullUvCodeplugKeepsTheFirstThousandChannelsAndTheirReferences) {
  c_codeplug& uv = blank(0, kModelUv390);
  for (int i = 0; i < 3000; ++i) {
    initChannelRecord(uv.channel(i), ModelFamily::Uv, 2, numbered(u"Ch ", i + 1));
    writeChannelField(uv.channel(i), ModelFamily::Uv, ChannelField::Mode, 1);
  }
  for (int i = 0; i < 10000; ++i) initContactRecord(uv.contact(i), numbered(u"Contact ", i + 1));
  ChannelRecord(uv.channel(0)).setContact(7);
  ChannelRecord(uv.channel(1)).setContact(5000);
  ChannelRecord(uv.channel(2)).setScanList(2);
  for (int z = 0; z < 250; ++z) {
    initialiseZone(uv, z, numbered(u"Zone ", z + 1));
    for (ZoneBank bank : {ZoneBank::A, ZoneBank::B}) {
      ZoneBankView view(uv, z, bank);
      // The formula spreads members over 1 to 3000, so zones refer to channels on both sides of
      // the cut. For example, zone 2 bank A begins 8, 53, 98.
      for (int k = 0; k < view.size(); ++k)
        view.setMember(k, static_cast<uint16_t>(1 + (z * 7 + k * 45) % 3000));
    }
  }
  {
    // Zone 1 bank A: 2500, 1, 1200, 2, 3, ... : the channels beyond 1000 go
    // and the rest close up.
    ZoneBankView a(uv, 0, ZoneBank::A);
    const uint16_t first[] = {2500, 1, 1200, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // Dropping 2500 and 1200 leaves 1 to 17 in order, and the target's 16-member limit keeps 1 to
    // 16. That is why Zone 1 is named among the zones with more than 16 channels.
    for (int k = 0; k < a.size(); ++k) a.setMember(k, k < 19 ? first[k] : 0);
  }
  for (int s = 0; s < 250; ++s) {
    initialiseScanList(uv, s, numbered(u"Scan ", s + 1));
    // Scan list members are spread over 1 to 3000 the same way, with their own step.
    for (int k = 0; k < kScanListMembers; ++k)
      setScanListMember(uv.scanList(s), k, static_cast<uint16_t>(1 + (s * 11 + k * 97) % 3000));
  }
  const uint16_t scan2[] = {1001, 10, 999, 2999};
  // Scan list 2 gets 1001, 10, 999 and 2999. The two above 1000 are dropped, and 10 and 999 close
  // up.
  for (int k = 0; k < kScanListMembers; ++k) setScanListMember(uv.scanList(1), k, k < 4 ? scan2[k] : 0);
  // Priority channel 1 (2000) is beyond the cut and becomes kScanNoChannel, while priority channel
  // 2 (999) stays.
  setScanListSetting(uv.scanList(1), ScanListSetting::PriorityChannel1, 2000);
  setScanListSetting(uv.scanList(1), ScanListSetting::PriorityChannel2, 999);
  const std::vector<uint8_t> before = uv.buffer;

  const Conversion md = convert(0, kModelMd390);

  // The conversion reads the source slot without writing to it.
  EXPECT_EQ(uv.buffer, before) << "the source slot is left as it was";
  c_codeplug& result = reopen(md, 1);
  EXPECT_FALSE(common.isDirty(1)) << "loading the result changes nothing";
  EXPECT_EQ(result.modelCode, kModelMd390);
  EXPECT_EQ(used(result, ListSectionId::Channels), 1000);
  EXPECT_EQ(nameOf(result, ListSectionId::Channels, 999), u"Ch 1000");
  EXPECT_EQ(used(result, ListSectionId::Contacts), 1000);
  EXPECT_EQ(ChannelRecord(result.channel(0)).contact(), 7);
  EXPECT_EQ(ChannelRecord(result.channel(1)).contact(), 0) << "contact 5000 is not carried";
  EXPECT_EQ(ChannelRecord(result.channel(2)).scanList(), 2);
  EXPECT_EQ(used(result, ListSectionId::Zones), 250);
  EXPECT_EQ(bankMembers(result, 0, ZoneBank::A),
            (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  for (int z = 0; z < 250; ++z) {
    for (uint16_t member : bankMembers(result, z, ZoneBank::A)) ASSERT_LE(member, 1000) << "zone " << z + 1;
  }
  EXPECT_EQ(scanMembers(result.scanList(1)), (std::vector<uint16_t>{10, 999}));
  EXPECT_EQ(scanListSetting(result.scanList(1), ScanListSetting::PriorityChannel1), kScanNoChannel);
  EXPECT_EQ(scanListSetting(result.scanList(1), ScanListSetting::PriorityChannel2), 999);

  const CarryLoss* channels = findLoss(md, "Channels beyond 1000");
  ASSERT_NE(channels, nullptr);
  // 3000 − 1000 = 2000 channels are lost, named by the first three only; for contacts, 10000 −
  // 1000 = 9000 are lost.
  EXPECT_EQ(channels->count, 2000);
  EXPECT_EQ(channels->names, (std::vector<std::string>{"Ch 1001", "Ch 1002", "Ch 1003"}));
  const CarryLoss* contacts = findLoss(md, "Contacts beyond 1000");
  ASSERT_NE(contacts, nullptr);
  EXPECT_EQ(contacts->count, 9000);
  const CarryLoss* wide = findLoss(md, "Zones with more than 16 channels");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->names.front(), "Zone 1");
  EXPECT_NE(findLoss(md, "Zones with channels in bank B"), nullptr);
  EXPECT_NE(findLoss(md, "References to channels beyond 1000 cleared in zones"), nullptr);
  EXPECT_NE(findLoss(md, "References to contacts beyond 1000 cleared in channels"), nullptr);
  EXPECT_NE(findLoss(md, "Scan list priority or tx channels beyond 1000"), nullptr);
  // The UV template has two VFOs and the 256 KiB family none, hence the VFO loss.
  EXPECT_NE(findLoss(md, "VFO settings"), nullptr);

  const std::vector<std::string> lines = conversionReportLines(md.losses);
  // A report line gives the count, then the quoted names, then "..." because more were lost than
  // are named.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Channels beyond 1000: 2000 (\"Ch 1001\", \"Ch 1002\", \"Ch 1003\", ...)"),
            lines.end());
}

// A digital channel beyond the cut takes the emergency system that reverts to
// it, and the channels naming later systems follow the renumbering.
TEST_F(ConvertCodeplug, DroppedChannelsTakeTheirHoldersAsADeleteDoes) {
  c_codeplug& uv = blank(0, kModelUv390);
  for (int i = 0; i < 1200; ++i)
    initChannelRecord(uv.channel(i), ModelFamily::Uv, 2, numbered(u"Ch ", i + 1));
  // Index 1100 is Ch 1101, the revert channel of the first system, so that system goes with the
  // dropped channel.
  writeChannelField(uv.channel(1100), ModelFamily::Uv, ChannelField::Mode, 1);
  initEmergencySystemRecord(uv.emergencySystem(0), u"Lost");
  // Revert channels are numbered from 1 here, so 1101 is index 1100.
  setEmergencyRevertChannel(uv.emergencySystem(0), 1101);
  initEmergencySystemRecord(uv.emergencySystem(1), u"Kept");
  setEmergencyRevertChannel(uv.emergencySystem(1), 5);
  // Channel 5 refers to system 2. Once "Lost" is removed, "Kept" becomes system 1, the reference
  // follows it, and its revert channel 5 is untouched.
  ChannelRecord(uv.channel(4)).setEmergencySystem(2);

  const Conversion md = convert(0, kModelMd380);
  c_codeplug& result = reopen(md, 1);

  EXPECT_EQ(nameOf(result, ListSectionId::EmergencySystems, 0), u"Kept");
  EXPECT_EQ(emergencyRevertChannel(result.emergencySystem(0)), 5);
  EXPECT_EQ(ChannelRecord(result.channel(4)).emergencySystem(), 1);
}

TEST_F(ConvertCodeplug, ChannelsSurviveTheWayToTheUvFamilyAndBack) {
  c_codeplug& md = blank(0, kModelMd390);
  for (int i = 0; i < 1000; ++i) {
    const std::span<uint8_t> r = md.channel(i);
    initChannelRecord(r, ModelFamily::Kib256, 2, numbered(u"M", i + 1));
    // Each field varies with i in its own cycle, so the channels carry many mixes of mode, power,
    // tail reversal, colour code and scan list.
    writeChannelField(r, ModelFamily::Kib256, ChannelField::Mode, i % 2);
    writeChannelField(r, ModelFamily::Kib256, ChannelField::TxPower, i % 3 == 0 ? 1 : 0);
    writeChannelField(r, ModelFamily::Kib256, ChannelField::TailReversal, i % 5 == 0 ? 1 : 0);
    writeChannelField(r, ModelFamily::Kib256, ChannelField::ColourCode, i % 16);
    ChannelRecord(r).setScanList(static_cast<uint8_t>(i % 4));
    // Receive frequencies step by 12.5 kHz from 430 MHz, so channel 1000 is at 430 + 999 × 0.0125
    // = 442.4875 MHz.
    encodeBcdFrequency(ChannelRecord(r).rxFrequency(), 430.0 + i * 0.0125);
  }
  initialiseZone(md, 0, u"Home");
  // Zone Home lists channels 1000 down to 985, all below the cut.
  for (int k = 0; k < 16; ++k) ZoneBankView(md, 0, ZoneBank::A).setMember(k, static_cast<uint16_t>(1000 - k));
  const std::vector<uint8_t> original = md.buffer;

  const Conversion up = convert(0, kModelUv390);
  EXPECT_EQ(findLoss(up, "Channels"), nullptr);
  c_codeplug& uv = reopen(up, 1);
  EXPECT_EQ(used(uv, ListSectionId::Channels), 1000);
  // Power 1 on the 256 KiB side (every third channel, starting with channel 1) becomes 2 on the UV
  // side, and 0 stays 0.
  EXPECT_EQ(readChannelField(uv.channel(0), ModelFamily::Uv, ChannelField::TxPower), 2) << "High stays High";
  EXPECT_EQ(readChannelField(uv.channel(1), ModelFamily::Uv, ChannelField::TxPower), 0);

  const Conversion down = convert(1, kModelMd390);
  EXPECT_EQ(findLoss(down, "Channels"), nullptr);
  c_codeplug& back = reopen(down, 2);
  for (int i = 0; i < 1000; ++i) {
    // Each 64-byte record at md.sections.channels + 64 × i is compared byte by byte, so the round
    // trip must restore every field.
    const std::span<const uint8_t> a =
        std::span<const uint8_t>(original).subspan(md.sections.channels + 64 * i, 64);
    const std::span<uint8_t> b = back.channel(i);
    ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << "channel " << i + 1;
  }
  EXPECT_EQ(bankMembers(back, 0, ZoneBank::A), bankMembers(md, 0, ZoneBank::A));
}

// What a channel cannot take along to the other family, one case per field.
TEST(ConvertChannelFamily, ReportsWhatTheOtherFamilyCannotHold) {
  struct Case {
    ModelFamily from;
    ChannelField field;
    int value;
    std::vector<ChannelCarryLoss> losses;
    ChannelField check;
    std::optional<int> after;  // read in the target family
  };
  const ModelFamily uv = ModelFamily::Uv;
  const ModelFamily kib = ModelFamily::Kib256;
  // A UV Mid power (1) arrives as 1 with a MidPower loss, and a UV 2 arrives as 1 without a loss;
  // going the other way, 1 becomes 2. A nullopt in after means the target family yields no value
  // for that field.
  const Case cases[] = {
      {uv, ChannelField::TxPower, 1, {ChannelCarryLoss::MidPower}, ChannelField::TxPower, 1},
      {uv, ChannelField::TxPower, 2, {}, ChannelField::TxPower, 1},
      {uv, ChannelField::TxPower, 0, {}, ChannelField::TxPower, 0},
      {uv, ChannelField::Squelch, 5, {ChannelCarryLoss::SquelchLevel}, ChannelField::Squelch, 0},
      {uv, ChannelField::TailReversal, 3, {ChannelCarryLoss::TailReversal}, ChannelField::TailReversal, 0},
      {uv, ChannelField::TailReversal, 1, {}, ChannelField::TailReversal, 1},
      {uv,
       ChannelField::NonQtTurnOff,
       1,
       {ChannelCarryLoss::NonQtTurnOff},
       ChannelField::NonQtTurnOff,
       std::nullopt},
      {uv, ChannelField::Dcdm, 2, {ChannelCarryLoss::Dcdm}, ChannelField::Dcdm, std::nullopt},
      {uv, ChannelField::InCallCriteria, 2, {ChannelCarryLoss::TxInterrupt}, ChannelField::InCallCriteria, 0},
      {kib, ChannelField::Squelch, 1, {ChannelCarryLoss::HardSquelch}, ChannelField::Squelch, 1},
      {kib, ChannelField::TxPower, 1, {}, ChannelField::TxPower, 2},
      {kib, ChannelField::TailReversal, 1, {}, ChannelField::TailReversal, 1},
  };
  for (const Case& c : cases) {
    // Each case converts to the other family.
    const ModelFamily to = c.from == uv ? kib : uv;
    std::array<uint8_t, 64> record{};
    initChannelRecord(record, c.from, 2, u"X");
    // A new UV channel is at Mid power, which the other family lacks.
    if (c.from == uv) writeChannelField(record, uv, ChannelField::TxPower, 2);
    // Because power is set to 2 first, any MidPower loss can only come from the field under test.
    writeChannelField(record, c.from, c.field, c.value);
    std::array<uint8_t, 64> expectedBlank{};
    initChannelRecord(expectedBlank, to, 2, u"X");

    // The loss list is compared in order and must match exactly, so an extra loss fails the case.
    EXPECT_EQ(convertChannelFamily(record, c.from, to), c.losses)
        << static_cast<int>(c.field) << "=" << c.value;
    EXPECT_EQ(readChannelField(record, to, c.check), c.after) << static_cast<int>(c.field) << "=" << c.value;
    // The UV squelch level and power bytes mean nothing to a 256 KiB radio:
    // they look like its new channel's.
    if (to == kib) {
      for (size_t byte : {15u, 30u}) EXPECT_EQ(record[byte], expectedBlank[byte]) << "byte " << byte;
    }
  }
}

TEST_F(ConvertCodeplug, ChannelsOutsideTheTargetsBandsAreReported) {
  c_codeplug& uv = blank(0, kModelUv390);
  const std::pair<const char16_t*, double> channels[] = {
      {u"VHF", 145.5}, {u"UHF", 439.9}, {u"High", 478.0}, {u"Above", 490.0}};
  int i = 0;
  for (const auto& [name, mhz] : channels) {
    initChannelRecord(uv.channel(i), ModelFamily::Uv, 2, name);
    encodeBcdFrequency(ChannelRecord(uv.channel(i)).rxFrequency(), mhz);
    encodeBcdFrequency(ChannelRecord(uv.channel(i)).txFrequency(), mhz);
    ++i;
  }
  const Conversion md = convert(0, kModelMd390);
  const CarryLoss* outside = findLoss(md, "Channels outside this radio's bands");
  ASSERT_NE(outside, nullptr);
  // For the MD390, VHF at 145.5 MHz and Above at 490 MHz are reported, while UHF and High pass.
  EXPECT_EQ(outside->count, 2);
  EXPECT_EQ(outside->names, (std::vector<std::string>{"VHF", "Above"}));

  // Both bands of a UV radio count.
  const Conversion back = convert(0, kModelMd2017);
  const CarryLoss* still = findLoss(back, "Channels outside this radio's bands");
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->names, (std::vector<std::string>{"Above"}));
}

TEST_F(ConvertCodeplug, RefusesAnEmptySlotAndAWrongTemplate) {
  Conversion out;
  // An empty slot is refused with EmptySource, a model code of 42 with UnknownModel, and an MD390
  // template for a UV390 target with WrongTemplate.
  EXPECT_EQ(convertCodeplug(*common.slot(0), kModelMd390, test::blankCodeplug(common, kModelMd390), out),
            ConvertResult::EmptySource);
  blank(0, kModelMd390);
  EXPECT_EQ(convertCodeplug(*common.slot(0), 42, test::blankCodeplug(common, kModelMd390), out),
            ConvertResult::UnknownModel);
  EXPECT_EQ(convertCodeplug(*common.slot(0), kModelUv390, test::blankCodeplug(common, kModelMd390), out),
            ConvertResult::WrongTemplate);
  // None of the refusals fills out.bytes.
  EXPECT_TRUE(out.bytes.empty());
}

TEST(ConversionReport, NamesTheFirstFewAndSaysWhenNothingWasLost) {
  // Even with no losses, the report has one line.
  EXPECT_EQ(conversionReportLines({}), std::vector<std::string>{"Everything was carried."});
  const std::vector<CarryLoss> losses = {{"Channels beyond 1000", 2, {"A", "B"}}, {"VFO settings", 1, {}}};
  // Each line ends with a newline. Names are quoted inside parentheses, and a loss with no names
  // shows only its count.
  EXPECT_EQ(conversionReportText(losses), "Channels beyond 1000: 2 (\"A\", \"B\")\nVFO settings: 1\n");
}

}  // namespace
}  // namespace tamberlin
