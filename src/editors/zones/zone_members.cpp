/*
 * Adapts bank A or bank B of one zone to the MemberList interface of the member editor, and
 * provides zone member upkeep over a whole codeplug. ZoneBankMembers keeps only the slot
 * reference, the zone index and the bank, and builds a ZoneBankView on every call.
 * copyBankAToBankB and clearMembersBehindUnusedChannels work directly on ZoneBankView.
 */
#include "editors/zones/zone_members.h"

#include "codeplug/c_codeplug.h"
#include "codeplug/list_section.h"
#include "editors/channels/channel_member_cells.h"

namespace tamberlin {

namespace {

class ZoneBankMembers final : public MemberList {
 public:
  ZoneBankMembers(c_codeplug& slot, int index, ZoneBank bank) : slot_(slot), index_(index), bank_(bank) {}

  // The bank is looked up on every call: the slot's buffer may be replaced
  // while the editor still shows the zone.
  int capacity() const override { return view().size(); }
  uint16_t entry(int k) const override { return view().member(k); }
  void setEntry(int k, uint16_t number) override { view().setMember(k, number); }
  // The upper bound is the channel section's channel count, while eligible offers only the
  // channels in use.
  int numberLimit() const override { return slot_.sections.channelCount; }
  std::vector<int> eligible() const override { return usedChannelNumbers(slot_); }
  std::vector<std::u16string> cells(int number) const override {
    return channelMemberCells(slot_, number, "???");
  }

 private:
  ZoneBankView view() const { return ZoneBankView(slot_, index_, bank_); }

  c_codeplug& slot_;
  int index_;
  ZoneBank bank_;
};

}  // namespace

int zoneMemberLimit(const c_codeplug& slot) {
  return slot.holdsCodeplug() ? slot.sections.channelsPerZone : 0;
}

bool zonesHaveBankB(const c_codeplug& slot) {
  return slot.holdsCodeplug() && slot.sections.zoneExtension != 0;
}

std::unique_ptr<MemberList> zoneBankMembers(c_codeplug& slot, int index, ZoneBank bank) {
  // A bank of size 0, such as bank B on a slot without zone extension records, gives no list.
  if (!slot.holdsCodeplug() || ZoneBankView(slot, index, bank).size() == 0) return nullptr;
  return std::make_unique<ZoneBankMembers>(slot, index, bank);
}

const MemberListTexts& zoneMemberTexts() {
  static const MemberListTexts texts{"Available Channels ",
                                     "Channel Members  used ",
                                     "Channel Members .. up to ",
                                     {"", "No.", "Name", "ID"}};
  return texts;
}

void copyBankAToBankB(c_codeplug& slot, int index) {
  const ZoneBankView a(slot, index, ZoneBank::A);
  ZoneBankView b(slot, index, ZoneBank::B);
  // The loop runs over bank B's size. Without a bank B that size is 0 and nothing is written.
  for (int k = 0; k < b.size(); ++k) b.setMember(k, a.member(k));
}

void clearMembersBehindUnusedChannels(c_codeplug& slot) {
  if (!slot.holdsCodeplug()) return;
  // A member counts as valid only when its number lies in 1..usedChannels.
  const int usedChannels = usedCount(slot, listSectionLayout(slot.sections, ListSectionId::Channels));
  for (int z = 0; z < slot.sections.zoneCount; ++z) {
    for (ZoneBank bank : {ZoneBank::A, ZoneBank::B}) {
      ZoneBankView view(slot, z, bank);
      int k = 0;
      while (k < view.size() && view.member(k) >= 1 && view.member(k) <= usedChannels) ++k;
      for (; k < view.size(); ++k) view.setMember(k, 0);
    }
  }
}

}  // namespace tamberlin
