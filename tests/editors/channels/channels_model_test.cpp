/*
 * Tests deleting, moving and inserting channels, and how each keeps channel numbers in zones, scan
 * lists, emergency systems, DTMF decode entries and GPS systems in step. Holders store channel
 * numbers counted from 1, with 0 for none. The fixture writes them straight into a UV390 template
 * holding channels C1 to C12. A scripted prompt answers any confirmation a delete asks for and
 * records the text it showed.
 */
#include "editors/channels/channels_model.h"

#include <gtest/gtest.h>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "editors/dtmf/dtmf_model.h"
#include "editors/emergency/emergency_model.h"
#include "editors/gps/gps_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/zones/zones_model.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

// A UV390 codeplug with channels "C1".."Cn" and room for the holders a test sets up.
class ChannelsTest : public ::testing::Test {
 protected:
  // Twelve channels, named C1 to C12, at indices 0-11.
  void SetUp() override { makeCodeplug(kModelUv390, 12); }

  void makeCodeplug(int model, int channels) {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, model, silent), PlaceResult::Placed);
    slot = common.slot(0);
    for (int i = 0; i < channels; ++i) initialiseChannel(*slot, i, utf8ToUtf16("C" + std::to_string(i + 1)));
  }
  // The low two bits of a channel's first byte hold its mode; 2 marks it digital, which the delete
  // tests depend on.
  void setDigital(int number) { slot->channel(number - 1)[0] = (slot->channel(number - 1)[0] & ~3) | 2; }
  std::span<uint8_t> addEmergencySystem(int index, uint16_t revert) {
    initEmergencySystemRecord(slot->emergencySystem(index), utf8ToUtf16("E" + std::to_string(index + 1)));
    setEmergencyRevertChannel(slot->emergencySystem(index), revert);
    return slot->emergencySystem(index);
  }
  void addZone(int index, ZoneBank bank, std::vector<uint16_t> members) {
    // A zone record is set up only once, so filling bank B after bank A keeps A's members.
    if (textFieldIsEmpty(slot->zone(index)))
      initZoneRecords(slot->zone(index), slot->zoneExtension(index), u"Z");
    ZoneBankView view(*slot, index, bank);
    for (size_t k = 0; k < members.size(); ++k) view.setMember(static_cast<int>(k), members[k]);
  }
  std::vector<uint16_t> bank(int index, ZoneBank b, int count = 4) {
    ZoneBankView view(*slot, index, b);
    std::vector<uint16_t> members;
    for (int k = 0; k < count; ++k) members.push_back(view.member(k));
    return members;
  }
  void addScanList(int index, std::vector<uint16_t> members) {
    initScanListRecord(slot->scanList(index), u"S");
    for (size_t k = 0; k < members.size(); ++k)
      setScanListMember(slot->scanList(index), static_cast<int>(k), members[k]);
  }
  std::vector<uint16_t> scanMembers(int index, int count = 4) {
    std::vector<uint16_t> members;
    for (int k = 0; k < count; ++k) members.push_back(scanListMember(slot->scanList(index), k));
    return members;
  }
  std::string channelName(int index) {
    return utf16ToUtf8(decodeTextField(ChannelRecord(slot->channel(index)).name(), kNameUnits, -1));
  }
  int used() {
    const ListSection section = channelListSection(*slot);
    return ListEngine(*slot, section).used();
  }

  CCommon common;
  c_codeplug* slot = nullptr;
  test::ScriptedPrompt prompt;
};

TEST_F(ChannelsTest, DeletingChannelFiveFixesZonesAndEmergencySystems) {
  setDigital(5);
  addZone(0, ZoneBank::A, {3, 5, 7});
  addEmergencySystem(0, 3);
  addEmergencySystem(1, 5);
  addEmergencySystem(2, 7);
  prompt.answerNext(PromptAnswer::Yes);
  EXPECT_EQ(deleteChannel(*slot, 5, true, prompt), DeleteResult::Deleted);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text,
            "\"C5\" is used in .. \n\n1 emergency systems \n1 zones \n\nDelete the channel ? ");
  // Member 5 is dropped, 7 becomes 6, and the bank closes up with zeros behind.
  EXPECT_EQ(bank(0, ZoneBank::A), (std::vector<uint16_t>{3, 6, 0, 0}));
  EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(0)), 3);
  // The system that reverted to the deleted digital channel is removed. Old system 2 moves into
  // index 1 with 7 renumbered to 6, and index 2 is left blank.
  EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(1)), 6);
  EXPECT_TRUE(textFieldIsEmpty(slot->emergencySystem(2)));
  EXPECT_EQ(channelName(4), "C6");
  EXPECT_EQ(used(), 11);
}

TEST_F(ChannelsTest, AnAnalogueChannelNamedByAnEmergencySystemGoesWithoutAQuestion) {
  addEmergencySystem(0, 4);
  EXPECT_EQ(deleteChannel(*slot, 4, true, prompt), DeleteResult::Deleted);
  EXPECT_TRUE(prompt.shown.empty());
  // For an analogue channel the emergency system stays, with its revert channel set to 0, and
  // nothing is asked.
  EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(0)), 0);
  EXPECT_FALSE(textFieldIsEmpty(slot->emergencySystem(0)));
}

TEST_F(ChannelsTest, DeclinedDeleteChangesNothing) {
  addScanList(0, {2, 4});
  const std::vector<uint8_t> before = slot->buffer;
  prompt.answerNext(PromptAnswer::No);
  EXPECT_EQ(deleteChannel(*slot, 2, true, prompt), DeleteResult::Declined);
  EXPECT_EQ(slot->buffer, before);
  // Channel numbers run from 1 to 3000; 0 and 3001 are refused.
  EXPECT_EQ(deleteChannel(*slot, 0, true, prompt), DeleteResult::Invalid);
  EXPECT_EQ(deleteChannel(*slot, 3001, true, prompt), DeleteResult::Invalid);
}

TEST_F(ChannelsTest, DeleteCleansEveryKindOfHolder) {
  setDigital(6);
  addZone(0, ZoneBank::A, {6, 2, 9});
  addZone(0, ZoneBank::B, {9, 6});
  addZone(1, ZoneBank::B, {1, 10});
  addScanList(0, {6, 11, 3});
  resetDtmfDecodeEntry(*slot, 2);
  setDtmfDecodeRevertChannel(dtmfDecodeEntry(*slot, 2), 6);
  setDtmfDecodeRevertChannel(dtmfDecodeEntry(*slot, 3), 8);
  setGpsRevertChannel(gpsSystem(*slot, 0), 6);
  setGpsRevertChannel(gpsSystem(*slot, 1), 12);
  gpsSystem(*slot, 0)[2] = 5;
  prompt.answerNext(PromptAnswer::Yes);
  EXPECT_EQ(deleteChannel(*slot, 6, true, prompt), DeleteResult::Deleted);
  // Zone 1 is counted once even though both its banks hold channel 6.
  EXPECT_EQ(prompt.texts().at(0),
            "\"C6\" is used in .. \n\n1 zones \n1 scan lists \n1 DTMF settings \n1 GPS settings \n\nDelete "
            "the channel ? ");
  EXPECT_EQ(bank(0, ZoneBank::A), (std::vector<uint16_t>{2, 8, 0, 0}));
  EXPECT_EQ(bank(0, ZoneBank::B), (std::vector<uint16_t>{8, 0, 0, 0}));
  // Numbers above the deleted one drop by one in every zone, even zones that did not hold it: 10
  // becomes 9.
  EXPECT_EQ(bank(1, ZoneBank::B), (std::vector<uint16_t>{1, 9, 0, 0}));
  EXPECT_EQ(scanMembers(0), (std::vector<uint16_t>{10, 3, 0, 0}));
  std::vector<uint8_t> fresh(kDtmfDecodeSize);
  initDtmfDecodeEntry(fresh);
  const auto entry = dtmfDecodeEntry(*slot, 2);
  // An entry that reverted to the deleted channel is reset whole to a fresh entry; entry 3's 8 is
  // renumbered to 7.
  EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), entry.begin()));
  EXPECT_EQ(dtmfDecodeRevertChannel(dtmfDecodeEntry(*slot, 3)), 7);
  // The GPS system keeps its record but loses both its revert channel and byte 2.
  EXPECT_EQ(gpsSystem(*slot, 0)[2], 0);
  EXPECT_EQ(gpsRevertChannel(gpsSystem(*slot, 0)), 0);
  EXPECT_EQ(gpsRevertChannel(gpsSystem(*slot, 1)), 11);
}

TEST_F(ChannelsTest, AGpsSystemOnADeletedAnalogueChannelFallsBackToTheCurrentChannel) {
  setGpsRevertChannel(gpsSystem(*slot, 4), 3);
  gpsSystem(*slot, 4)[2] = 7;
  EXPECT_EQ(deleteChannel(*slot, 3, true, prompt), DeleteResult::Deleted);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(gpsRevertChannel(gpsSystem(*slot, 4)), 0);
  // For an analogue channel, GPS byte 2 stays and only the revert channel drops to 0.
  EXPECT_EQ(gpsSystem(*slot, 4)[2], 7);
}

TEST_F(ChannelsTest, MovingChannelTenUpByThree) {
  addZone(0, ZoneBank::A, {7, 8, 9, 10});
  addScanList(0, {10, 6, 11});
  addEmergencySystem(0, 10);
  setGpsRevertChannel(gpsSystem(*slot, 0), 8);
  // A positive step moves toward the start: index 9 (C10) lands at index 6, and C7-C9 move down
  // one. References are remapped alike: 10 becomes 7, and 7, 8, 9 become 8, 9, 10.
  EXPECT_EQ(moveChannel(*slot, 9, 3), 6);
  EXPECT_EQ(channelName(6), "C10");
  EXPECT_EQ(channelName(7), "C7");
  EXPECT_EQ(bank(0, ZoneBank::A), (std::vector<uint16_t>{8, 9, 10, 7}));
  EXPECT_EQ(scanMembers(0), (std::vector<uint16_t>{7, 6, 11, 0}));
  EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(0)), 7);
  EXPECT_EQ(gpsRevertChannel(gpsSystem(*slot, 0)), 9);
  // Never past the last used channel.
  EXPECT_EQ(moveChannel(*slot, 11, -5), 11);
  // A move never changes the count.
  EXPECT_EQ(used(), 12);
}

TEST_F(ChannelsTest, InsertingAtZeroAddsOneToEveryReference) {
  addZone(0, ZoneBank::A, {1, 12});
  addZone(0, ZoneBank::B, {3});
  addScanList(0, {2, 5});
  addEmergencySystem(0, 1);
  addEmergencySystem(1, 0);
  setDtmfDecodeRevertChannel(dtmfDecodeEntry(*slot, 7), 4);
  setGpsRevertChannel(gpsSystem(*slot, 15), 0xFFFF);  // "Current Channel" stays
  // Inserting at index 0 raises every stored number by one, while 0 (none) and 0xFFFF stay as they
  // are.
  EXPECT_EQ(insertChannel(*slot, 0), 0);
  EXPECT_EQ(channelName(0), "New channel");
  EXPECT_EQ(channelName(1), "C1");
  EXPECT_EQ(bank(0, ZoneBank::A), (std::vector<uint16_t>{2, 13, 0, 0}));
  EXPECT_EQ(bank(0, ZoneBank::B), (std::vector<uint16_t>{4, 0, 0, 0}));
  EXPECT_EQ(scanMembers(0), (std::vector<uint16_t>{3, 6, 0, 0}));
  EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(0)), 2);
  EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(1)), 0);
  EXPECT_EQ(dtmfDecodeRevertChannel(dtmfDecodeEntry(*slot, 7)), 5);
  EXPECT_EQ(gpsRevertChannel(gpsSystem(*slot, 15)), 0xFFFF);
  // -1 appends after the last channel; with thirteen in use, that is index 13.
  EXPECT_EQ(insertChannel(*slot, -1), 13);
}

// A zone, scan list or emergency system may still name the number just past
// the last channel. An insert there renumbers it like any insert inside the
// list; Add (and any position further out) only appends.
TEST_F(ChannelsTest, InsertingAtTheUsedCountMovesAReferencePastTheEnd) {
  struct Case {
    int position;
    uint16_t expected;
  };
  // Position 12 equals the used count, so 13 is renumbered to 14. -1 and 40 append at index 12 and
  // leave 13 alone.
  for (const Case c : {Case{12, 14}, Case{-1, 13}, Case{40, 13}}) {
    SCOPED_TRACE(c.position);
    // Each case rebuilds slot 0, so references from the last case do not carry over.
    makeCodeplug(kModelUv390, 12);
    addZone(0, ZoneBank::A, {2, 13});
    addScanList(0, {13});
    addEmergencySystem(0, 13);
    EXPECT_EQ(insertChannel(*slot, c.position), 12);
    EXPECT_EQ(channelName(12), "New channel");
    EXPECT_EQ(bank(0, ZoneBank::A, 2), (std::vector<uint16_t>{2, c.expected}));
    EXPECT_EQ(scanMembers(0, 1), (std::vector<uint16_t>{c.expected}));
    EXPECT_EQ(emergencyRevertChannel(slot->emergencySystem(0)), c.expected);
  }
}

TEST_F(ChannelsTest, InsertIntoAFullListOrWithoutACodeplug) {
  // Indices 12-2999 fill the list to its 3000 channels.
  for (int i = 12; i < 3000; ++i) initialiseChannel(*slot, i, u"X");
  EXPECT_EQ(insertChannel(*slot, 0), kInsertListFull);
  c_codeplug empty;
  EXPECT_EQ(insertChannel(empty, 0), kInsertNoList);
  initialiseChannel(empty, 0, u"X");
  // With no buffer, initialiseChannel writes nothing and does not grow it.
  EXPECT_TRUE(empty.buffer.empty());
}

TEST_F(ChannelsTest, DecliningTheThirdOfFiveSelectedLeavesTheFirstThree) {
  addScanList(0, {3});
  const ListSection section = channelListSection(*slot);
  ListEngine engine(*slot, section);
  prompt.answerNext(PromptAnswer::No);
  // The selection is worked from the highest index down. C5 and C4 go without a question. C3 is in
  // a scan list, the No ends the run, and indices 0-2 remain.
  const auto result = engine.deleteSelection({0, 1, 2, 3, 4}, true, prompt);
  EXPECT_EQ(result.deleted, 2);
  EXPECT_EQ(channelName(0), "C1");
  EXPECT_EQ(channelName(2), "C3");
  EXPECT_EQ(channelName(3), "C6");
  EXPECT_EQ(used(), 10);
}

TEST_F(ChannelsTest, DeletingEveryChannelLeavesChannelOne) {
  addZone(0, ZoneBank::A, {1, 2, 3});
  const ListSection section = channelListSection(*slot);
  ListEngine engine(*slot, section);
  std::vector<int> all(12);
  for (int i = 0; i < 12; ++i) all[i] = i;
  // Channels 1, 2 and 3 each sit in the zone, so three answers are needed.
  prompt.answerNext(PromptAnswer::Yes);
  prompt.answerNext(PromptAnswer::Yes);
  prompt.answerNext(PromptAnswer::Yes);
  engine.deleteSelection(all, true, prompt);
  EXPECT_EQ(used(), 1);
  // The list never empties; one default "Channel 1" remains.
  EXPECT_EQ(channelName(0), "Channel 1");
  EXPECT_EQ(bank(0, ZoneBank::A), (std::vector<uint16_t>{0, 0, 0, 0}));
  // Every record behind the list is the blank channel again.
  std::vector<uint8_t> blank(kChannelRecordSize);
  // The blank record is built for the UV family with the codeplug's band A index.
  initChannelRecord(blank, ModelFamily::Uv, slot->buffer[layout::kBandAIndex], u"");
  const auto last = slot->channel(2999);
  EXPECT_TRUE(std::equal(blank.begin(), blank.end(), last.begin()));
}

TEST_F(ChannelsTest, MakeDigitalChannelClampsAndRounds) {
  std::vector<uint8_t> record(kChannelRecordSize);
  // Frequencies are stored as BCD in 10 Hz steps, least significant byte first, rounded to the
  // nearest step. 439512346 Hz becomes 43951235, so bytes 16-19 read 0x35, 0x12, 0x95, 0x43. Byte
  // 1's high nibble reads 15, its largest value.
  makeDigitalChannel(*slot, record, u"Rpt", 5, 20, 439512346, 430012349);
  EXPECT_EQ(record[0] & 3, 2);
  EXPECT_EQ((record[1] >> 2) & 3, 2);
  EXPECT_EQ(record[1] >> 4, 15);
  EXPECT_EQ(record[19], 0x43);
  EXPECT_EQ(record[18], 0x95);
  EXPECT_EQ(record[17], 0x12);
  EXPECT_EQ(record[16], 0x35);
  EXPECT_EQ(record[20], 0x35);  // 430.01235 MHz
}

TEST(HolderResets, ResetEntriesEqualAFreshTemplate) {
  CCommon common;
  SilentPrompt silent;
  for (int model : {kModelMd390, kModelUv390}) {
    ASSERT_EQ(common.newCodeplug(0, model, silent), PlaceResult::Placed);
    c_codeplug& slot = *common.slot(0);
    const std::vector<uint8_t> fresh = slot.buffer;
    for (int k = 0; k < kDtmfDecodeCount; ++k) {
      // Filling each entry with 0x5A and then resetting it must restore the template's bytes
      // exactly, for both models.
      std::fill(dtmfDecodeEntry(slot, k).begin(), dtmfDecodeEntry(slot, k).end(), uint8_t{0x5A});
      resetDtmfDecodeEntry(slot, k);
    }
    for (int k = 0; k < kGpsSystemCount; ++k) {
      std::fill(gpsSystem(slot, k).begin(), gpsSystem(slot, k).end(), uint8_t{0x5A});
      resetGpsSystem(slot, k);
    }
    EXPECT_EQ(slot.buffer, fresh) << model;
  }
}

TEST(HolderSections, ZoneBanksAndScanListsCompact) {
  CCommon common;
  SilentPrompt silent;
  ASSERT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
  c_codeplug& slot = *common.slot(0);
  ZoneBankView a(slot, 0, ZoneBank::A);
  // A UV390 zone has 64 members in each bank; an MD390 zone has 16 in bank A and no bank B.
  EXPECT_EQ(a.size(), 64);
  EXPECT_EQ(ZoneBankView(slot, 0, ZoneBank::B).size(), 64);
  a.setMember(15, 4);
  a.setMember(16, 9000);  // beyond the channel capacity
  a.setMember(17, 5);
  // Compacting drops zeros and numbers past the channel capacity, such as 9000, and keeps the
  // order of the rest.
  compactZoneBank(slot, 0, ZoneBank::A);
  EXPECT_EQ(a.member(0), 4);
  EXPECT_EQ(a.member(1), 5);
  EXPECT_EQ(a.member(2), 0);
  // Removing a member shifts the rest forward and zeroes the last of the 64.
  removeZoneMember(slot, 0, ZoneBank::A, 0);
  EXPECT_EQ(a.member(0), 5);
  EXPECT_EQ(a.member(63), 0);

  ASSERT_EQ(common.newCodeplug(1, kModelMd390, silent), PlaceResult::Placed);
  EXPECT_EQ(ZoneBankView(*common.slot(1), 0, ZoneBank::A).size(), 16);
  EXPECT_EQ(ZoneBankView(*common.slot(1), 0, ZoneBank::B).size(), 0);

  std::span<uint8_t> list = slot.scanList(0);
  initScanListRecord(list, u"S");
  setScanListMember(list, 0, 12);
  setScanListMember(list, 2, 5);
  compactScanListMembers(slot, 0);
  EXPECT_EQ(scanListMember(list, 0), 12);
  EXPECT_EQ(scanListMember(list, 1), 5);
  EXPECT_EQ(scanListMember(list, 2), 0);
}

TEST(HolderSections, DeletingAnEmergencySystemWithoutAsking) {
  CCommon common;
  SilentPrompt silent;
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, silent), PlaceResult::Placed);
  c_codeplug& slot = *common.slot(0);
  for (int i = 0; i < 3; ++i) initialiseChannel(slot, i, u"C");
  for (int i = 0; i < 2; ++i) initEmergencySystemRecord(slot.emergencySystem(i), u"E");
  slot.channel(0)[0] = 0x62;  // digital, uses system 1
  // Byte 10 holds the emergency system number that the deletes below change.
  slot.channel(0)[10] = 1;
  slot.channel(1)[10] = 1;  // analogue: kept as it is
  slot.channel(2)[10] = 2;
  // The digital channel's 1 becomes 0, the analogue channel keeps its 1, and channel 3's 2 is
  // renumbered to 1.
  EXPECT_EQ(deleteEmergencySystem(slot, 1), DeleteResult::Deleted);
  EXPECT_EQ(slot.channel(0)[10], 0);
  EXPECT_EQ(slot.channel(1)[10], 1);
  EXPECT_EQ(slot.channel(2)[10], 1);
  EXPECT_EQ(deleteEmergencySystem(slot, 1), DeleteResult::Deleted);
  // Deleting the only remaining system leaves one record named "System 1".
  EXPECT_EQ(utf16ToUtf8(decodeTextField(slot.emergencySystem(0), kNameUnits)), "System 1");
  // Index 40 is past the systems and is refused.
  EXPECT_EQ(deleteEmergencySystem(slot, 40), DeleteResult::Invalid);
}

}  // namespace
}  // namespace tamberlin
