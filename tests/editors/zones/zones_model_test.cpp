/*
 * Tests zone editing on a UV390 codeplug in slot 0 and an MD390 codeplug in slot 1, which differ
 * in bank layout. The UV390 has a bank B and extension records that carry bank A past 16 members,
 * while the MD390 has no bank B and a bank A that stops at 16. The tests cover reading and adding
 * bank members, a bank's candidate channels, and inserting, deleting and moving zones together
 * with their extension records. They also cover the result codes, copying bank A to bank B, and
 * pasting zones across the two families. Names and counts are read through a fresh ListEngine each
 * time.
 */
#include "editors/zones/zones_model.h"

#include <gtest/gtest.h>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/text_field.h"
#include "editors/channels/channels_model.h"
#include "editors/zones/zone_members.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "support/scripted_prompt.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

using Members = std::vector<uint16_t>;

// Slot 0 holds a UV390 codeplug, slot 1 an MD390 one, each with channels
// "C1".."C100" and no zones but the template's first.
class ZonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
    ASSERT_EQ(common.newCodeplug(1, kModelMd390, silent), PlaceResult::Placed);
    // Both codeplugs get C1..C100 in records 0..99, so channel numbers 1..100 exist in each.
    for (c_codeplug* s : {uv(), md()}) {
      for (int i = 0; i < 100; ++i) initialiseChannel(*s, i, utf8ToUtf16("C" + std::to_string(i + 1)));
    }
  }
  c_codeplug* uv() { return common.slot(0); }
  c_codeplug* md() { return common.slot(1); }

  // Zones "Z1".."Zn"; zone z's bank A holds z, and bank B (UV) 100 - z.
  void addZones(c_codeplug& s, int n) {
    for (int z = 0; z < n; ++z) {
      initialiseZone(s, z, utf8ToUtf16("Z" + std::to_string(z + 1)));
      // Members are 1-based channel numbers: zone 0 gets channel 1 in bank A and 100 in bank B,
      // zone 4 gets 5 and 96.
      ZoneBankView(s, z, ZoneBank::A).setMember(0, static_cast<uint16_t>(z + 1));
      ZoneBankView(s, z, ZoneBank::B).setMember(0, static_cast<uint16_t>(100 - z));
    }
  }
  static void setBank(c_codeplug& s, int zone, ZoneBank bank, const Members& members) {
    ZoneBankView view(s, zone, bank);
    // Only the first members.size() slots are written; later slots keep what they held.
    for (size_t k = 0; k < members.size(); ++k) view.setMember(static_cast<int>(k), members[k]);
  }
  static Members bank(c_codeplug& s, int zone, ZoneBank bank, int count) {
    ZoneBankView view(s, zone, bank);
    Members members;
    // Slots are read raw, including zeros and anything behind a gap.
    for (int k = 0; k < count; ++k) members.push_back(view.member(k));
    return members;
  }
  static std::string name(c_codeplug& s, int zone) {
    const ListSection section = zoneSection(s);
    return utf16ToUtf8(ListEngine(s, section).displayName(zone));
  }
  static int used(c_codeplug& s) {
    const ListSection section = zoneSection(s);
    return ListEngine(s, section).used();
  }

  CCommon common;
};

TEST_F(ZonesTest, BankMembersAreReadUpToTheFirstGapAndAddedOnce) {
  struct Case {
    const char* what;
    bool uvSlot;
    Members stored;
    std::vector<int> added;
    std::vector<int> expectMembers;
  };
  std::vector<int> nineteen;
  for (int c = 1; c <= 19; ++c) nineteen.push_back(c);
  const std::vector<int> first16(nineteen.begin(), nineteen.begin() + 16);
  // Each case re-initialises zone 0 of the chosen slot, writes the stored slots, adds channels and
  // reads the members back. 3001 is past the channel capacity, so it ends the list like a 0.
  // Adding {9, 5} to {4, gap, 9} writes only 5, into the gap, giving 4, 5, 9.
  const Case cases[] = {
      {"a gap ends the bank", true, {4, 0, 9}, {}, {4}},
      {"a number past the channel capacity ends it too", true, {4, 3001, 9}, {}, {4}},
      {"a channel added twice is held once", true, {}, {7, 7}, {7}},
      {"a held channel is not added again", false, {7}, {3, 7}, {7, 3}},
      {"a channel held behind a gap is not written twice", true, {4, 0, 9}, {9, 5}, {4, 5, 9}},
      {"bank A of the 256 KiB family stops at 16", false, {}, nineteen, first16},
      {"bank A of the UV family runs on into the extension", true, {}, nineteen, nineteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c_codeplug& s = c.uvSlot ? *uv() : *md();
    initialiseZone(s, 0, u"Zone");
    setBank(s, 0, ZoneBank::A, c.stored);
    const auto list = zoneBankMembers(s, 0, ZoneBank::A);
    ASSERT_NE(list, nullptr);
    addMembers(*list, c.added);
    EXPECT_EQ(members(*list), c.expectMembers);
  }
  // Slot 17 of bank A is the first of the UV extension record.
  EXPECT_EQ(uv()->buffer[layout::kUvZoneExtension], 17);
  // The MD390 has no bank B, so no member list is made for it.
  EXPECT_EQ(zoneBankMembers(*md(), 0, ZoneBank::B), nullptr);
}

TEST_F(ZonesTest, TheCandidatesAreTheUsedChannelsOutsideTheBankWithTheirMode) {
  initialiseZone(*uv(), 0, u"Zone");
  setBank(*uv(), 0, ZoneBank::A, {2, 5});
  // The low two bits of a channel's first byte select its mode: 2 on record 2, 0 on record 3 and 3
  // on record 5, while record 0 keeps its initialised mode, shown as Analogue.
  uv()->channel(2)[0] = static_cast<uint8_t>((uv()->channel(2)[0] & ~3) | 2);
  uv()->channel(3)[0] = static_cast<uint8_t>(uv()->channel(3)[0] & ~3);
  uv()->channel(5)[0] = static_cast<uint8_t>(uv()->channel(5)[0] | 3);
  const auto list = zoneBankMembers(*uv(), 0, ZoneBank::A);
  const std::vector<int> available = availableRecords(*list);
  // Channels 2 and 5 are already in the bank, so 98 of the 100 used channels remain, starting with
  // 1, 3 and 4.
  ASSERT_EQ(available.size(), 98u);
  EXPECT_EQ(std::vector<int>(available.begin(), available.begin() + 3), (std::vector<int>{1, 3, 4}));
  const std::vector<std::vector<std::u16string>> rows = {list->cells(1), list->cells(3), list->cells(4),
                                                         list->cells(6)};
  EXPECT_EQ(rows[0], (std::vector<std::u16string>{u"1", u"C1", u"Analogue"}));
  EXPECT_EQ(rows[1][2], u"Digital");
  EXPECT_EQ(rows[2][2], u"Auto");
  EXPECT_EQ(rows[3][2], u"???3");
}

TEST_F(ZonesTest, ExtensionRecordsTravelWithTheirZones) {
  addZones(*uv(), 5);
  // Inserting at position 3 moves zones 4 and 5 with their banks B.
  EXPECT_EQ(insertZone(*uv(), 2), 2);
  for (int z = 0; z < 6; ++z) {
    // After the insert, indices 0..1 hold old zones 0..1 and indices 3..5 hold old zones 2..4.
    const int original = z < 2 ? z : z - 1;
    SCOPED_TRACE(z);
    if (z == 2) {
      EXPECT_EQ(name(*uv(), z), "New zone");
      EXPECT_EQ(bank(*uv(), z, ZoneBank::B, 1), Members{0});
      continue;
    }
    EXPECT_EQ(name(*uv(), z), "Z" + std::to_string(original + 1));
    EXPECT_EQ(bank(*uv(), z, ZoneBank::A, 1), Members{static_cast<uint16_t>(original + 1)});
    EXPECT_EQ(bank(*uv(), z, ZoneBank::B, 1), Members{static_cast<uint16_t>(100 - original)});
  }

  // Deleting zone 1 closes the gap, banks and all; the freed last zone is blank.
  EXPECT_EQ(deleteZone(*uv(), 1), DeleteZoneResult::Done);
  EXPECT_EQ(name(*uv(), 0), "Z2");
  EXPECT_EQ(bank(*uv(), 4, ZoneBank::B, 1), Members{96});
  EXPECT_EQ(bank(*uv(), 5, ZoneBank::B, 1), Members{0});
  EXPECT_EQ(used(*uv()), 5);

  // Moving zone 5 up by 10 stops at the top and takes its banks along.
  EXPECT_EQ(moveZone(*uv(), 4, 10), 0);
  EXPECT_EQ(name(*uv(), 0), "Z5");
  EXPECT_EQ(bank(*uv(), 0, ZoneBank::B, 1), Members{96});
  EXPECT_EQ(bank(*uv(), 1, ZoneBank::B, 1), Members{99});
  EXPECT_EQ(bank(*uv(), 2, ZoneBank::B, 1), Members{0});
}

TEST_F(ZonesTest, DeletingTheOnlyZoneLeavesAnEmptyZone1) {
  for (c_codeplug* s : {uv(), md()}) {
    SCOPED_TRACE(s->modelCode);
    addZones(*s, 1);
    // Every slot of bank A is filled, so the checks below show the deletion clears all of them.
    setBank(*s, 0, ZoneBank::A, std::vector<uint16_t>(ZoneBankView(*s, 0, ZoneBank::A).size(), 3));
    EXPECT_EQ(deleteZone(*s, 1), DeleteZoneResult::Done);
    EXPECT_EQ(used(*s), 1);
    EXPECT_EQ(name(*s, 0), "Zone 1");
    EXPECT_TRUE(members(*zoneBankMembers(*s, 0, ZoneBank::A)).empty());
    const std::span<uint8_t> zone = s->zone(0);
    // Bytes from 32 on in the zone record, past the name, must be zero; if the extension span is
    // empty, the second check holds trivially.
    EXPECT_TRUE(std::all_of(zone.begin() + 32, zone.end(), [](uint8_t b) { return b == 0; }));
    const std::span<uint8_t> extension = s->zoneExtension(0);
    EXPECT_TRUE(std::all_of(extension.begin(), extension.end(), [](uint8_t b) { return b == 0; }));
  }
}

TEST_F(ZonesTest, OperationsReportTheirCodes) {
  c_codeplug empty;
  EXPECT_EQ(insertZone(empty, 0), static_cast<int>(InsertZoneCode::NoCodeplug));
  // An empty codeplug has no zone to delete, 0 is rejected as below one, and 251 is past any zone.
  EXPECT_EQ(deleteZone(empty, 1), DeleteZoneResult::NoSuchZone);
  EXPECT_EQ(deleteZone(*uv(), 0), DeleteZoneResult::NumberBelowOne);
  EXPECT_EQ(deleteZone(*uv(), 251), DeleteZoneResult::NoSuchZone);
  addZones(*md(), 3);
  EXPECT_EQ(insertZone(*md(), -1), 3);
  // An index past the used zones appends at the next free index, 4, instead of leaving a gap.
  EXPECT_EQ(insertZone(*md(), 40), 4);  // past the used zones: appended, no gap
  // addZones rewrites from zone 0 up, so every zone is used; the refused insert leaves zone 0 as
  // Z1.
  addZones(*md(), kZoneCapacity);
  EXPECT_EQ(insertZone(*md(), 0), static_cast<int>(InsertZoneCode::AllZonesUsed));
  EXPECT_EQ(name(*md(), 0), "Z1");
}

TEST_F(ZonesTest, CopyBankAToBankBReplacesTheWholeBank) {
  addZones(*uv(), 1);
  setBank(*uv(), 0, ZoneBank::A, {5, 6, 7, 8, 9});
  setBank(*uv(), 0, ZoneBank::B, {11, 12, 13, 14, 15, 16, 17});
  copyBankAToBankB(*uv(), 0);
  // All 64 slots of bank B now match bank A, so B's old members in slots 6 and 7 are cleared to 0.
  EXPECT_EQ(bank(*uv(), 0, ZoneBank::B, 64), bank(*uv(), 0, ZoneBank::A, 64));
  EXPECT_EQ(bank(*uv(), 0, ZoneBank::B, 7), (Members{5, 6, 7, 8, 9, 0, 0}));
  // Without a bank B nothing is written.
  addZones(*md(), 1);
  const std::vector<uint8_t> before = md()->buffer;
  copyBankAToBankB(*md(), 0);
  // The whole MD390 buffer is compared to show that copyBankAToBankB wrote nothing.
  EXPECT_EQ(md()->buffer, before);
}

TEST_F(ZonesTest, PastedZonesCrossTheFamiliesAndLoseMembersTheCodeplugLacks) {
  struct Case {
    const char* what;
    bool fromUv;
    bool toUv;
    Members bankA;  // as copied, the first 20 slots
    Members bankB;
    Members expectA;
    Members expectB;
  };
  Members twenty;
  for (uint16_t c = 1; c <= 20; ++c) twenty.push_back(c);
  Members sixteen(twenty.begin(), twenty.begin() + 16);
  sixteen.resize(20, 0);
  const Members none(20, 0);
  // From UV to MD, bank A reads 1..16 and then zeros. From MD to UV, bank A slots 17..20 stay
  // empty despite the 0x07 left-overs. Channels 120 and 101 exceed the destination's 100 channels,
  // so that slot and every later one in the bank read 0.
  const Case cases[] = {
      {"UV into 256 KiB keeps bank A 1-16", true, false, twenty, {30, 31}, sixteen, none},
      {"256 KiB into UV leaves bank A 17-64 and bank B empty", false, true, sixteen, {}, sixteen, none},
      {"UV into UV keeps both banks", true, true, twenty, {30, 31}, twenty, {30, 31, 0}},
      {"a channel the codeplug lacks clears the rest of the bank",
       true,
       true,
       {1, 2, 120, 4},
       {99, 101, 5},
       {1, 2, 0, 0},
       {99, 0, 0}},
  };
  SilentPrompt silent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(common.newCodeplug(2, c.fromUv ? kModelUv390 : kModelMd390, silent), PlaceResult::Placed);
    ASSERT_EQ(common.newCodeplug(3, c.toUv ? kModelUv390 : kModelMd390, silent), PlaceResult::Placed);
    c_codeplug& from = *common.slot(2);
    c_codeplug& to = *common.slot(3);
    initialiseZone(from, 0, u"Copied");
    setBank(from, 0, ZoneBank::A, c.bankA);
    setBank(from, 0, ZoneBank::B, c.bankB);
    for (int i = 0; i < 100; ++i) initialiseChannel(to, i, u"T");
    addZones(to, 2);
    // Channel 150 is past the destination's 100 channels; zone 1 is not pasted, yet its bank A is
    // expected to end there after the paste.
    setBank(to, 1, ZoneBank::A, {2, 150, 3});
    // A free extension record holding left-overs.
    if (const auto extension = to.zoneExtension(2); !extension.empty())
      std::fill(extension.begin(), extension.end(), uint8_t{0x07});

    const ListSection source = zoneSection(from);
    const std::vector<uint8_t> block = ListEngine(from, source).copyBlock({0});
    // For one zone the copied block holds 9 bytes plus 288 from a UV codeplug or 64 from an MD
    // one.
    EXPECT_EQ(block.size(), 9u + (c.fromUv ? 288u : 64u));
    const ListSection destination = zoneSection(to);
    test::ScriptedPrompt prompt;
    const auto result = ListEngine(to, destination).paste(block, prompt);
    // No question is shown, even when members are dropped.
    EXPECT_TRUE(prompt.shown.empty());
    // The paste lands after the two existing zones, at index 2.
    ASSERT_EQ(result.first, 2);
    ASSERT_EQ(result.count, 1);
    EXPECT_EQ(name(to, 2), "Copied");
    EXPECT_EQ(bank(to, 2, ZoneBank::A, static_cast<int>(c.expectA.size())), c.expectA);
    if (c.toUv) {
      EXPECT_EQ(bank(to, 2, ZoneBank::B, static_cast<int>(c.expectB.size())), c.expectB);
    }
    // Every zone is checked, not only the pasted ones.
    EXPECT_EQ(bank(to, 1, ZoneBank::A, 3), (Members{2, 0, 0}));
  }
}

}  // namespace
}  // namespace tamberlin
