/*
 * Keeps every stored contact number in a codeplug in step with the contact list: digital one-touch
 * buttons, number-key quick contacts, group list members, channel contacts and GPS destination
 * contacts. One walker, forEachPlace, visits each of these places and writes back only the numbers
 * its callback changed, and the three renumber methods of ContactReferences hand it a shift rule
 * for an insert, a delete or a move. For a delete, collect finds the holders of one number,
 * holders counts them per kind for the question, and clearHolders blanks or removes them. A single
 * shared instance comes from contactReferences().
 */
#include "editors/contacts/contact_references.h"

#include <algorithm>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/record_number_shift.h"
#include "codeplug/text_field.h"
#include "editors/buttons/buttons_model.h"
#include "editors/channels/channel_record.h"
#include "editors/gps/gps_model.h"
#include "editors/groups/groups_model.h"
#include "support/endian.h"

namespace tamberlin {

namespace {

using buttons_layout::kNumberKeyCount;
using buttons_layout::kOneTouchCount;

// A one-touch entry holds a contact only in digital mode, so delete counts and in-use passes skip
// entries in other modes.
bool oneTouchIsDigital(std::span<const uint8_t> entry) {
  return oneTouchMode(entry) == OneTouchMode::Digital;
}

// Number key j keeps its contact as two bytes at kQuickContacts + 2*j in the buttons block.
// Without a buttons block the empty span is returned, and every caller skips it.
std::span<uint8_t> keyPadEntry(c_codeplug& slot, int j) {
  const std::span<uint8_t> block = buttonsBlock(slot);
  return block.empty() ? block
                       : block.subspan(buttons_layout::kQuickContacts + 2 * static_cast<size_t>(j), 2);
}

// The member area is kGroupListMembers two-byte numbers from kGroupListMembersOffset. A missing
// list record gives an empty span, which yields no members.
std::span<uint8_t> groupMembers(c_codeplug& slot, int list) {
  const std::span<uint8_t> record = slot.groupList(list);
  return record.empty() ? record : record.subspan(kGroupListMembersOffset, 2 * kGroupListMembers);
}

// Serves as the in-use test for group lists and channels: a record exists and its name field is
// not blank.
bool inUse(std::span<const uint8_t> nameField) { return !nameField.empty() && !textFieldIsEmpty(nameField); }

// Which entries a pass over the references looks at: renumbering after an
// insert or delete touches every place, a move only the ones in use.
enum class Scope { All, InUse };

// Calls `visit(n)` on every contact-number place of the scope and writes back
// the numbers it changed.
template <typename Visit>
void forEachPlace(c_codeplug& slot, Scope scope, Visit visit) {
  // visit takes the number by reference and returns true only when it changed it. Only changed
  // numbers are written, so untouched records keep their bytes.
  const bool all = scope == Scope::All;
  for (int i = 0; i < kOneTouchCount; ++i) {
    const std::span<uint8_t> entry = oneTouchEntry(slot, i);
    // In InUse scope only digital one-touch entries count. Number keys and GPS systems are visited
    // in both scopes.
    if (entry.empty() || (!all && !oneTouchIsDigital(entry))) continue;
    uint16_t n = oneTouchContact(entry);
    if (visit(n)) setOneTouchContact(entry, n);
  }
  for (int j = 0; j < kNumberKeyCount; ++j) {
    const std::span<uint8_t> entry = keyPadEntry(slot, j);
    if (entry.empty()) continue;
    uint16_t n = readLe16(entry);
    if (visit(n)) writeLe16(entry, 0, n);
  }
  for (int list = 0; list < slot.sections.groupListCount; ++list) {
    if (!all && !inUse(slot.groupList(list))) continue;
    const std::span<uint8_t> members = groupMembers(slot, list);
    // An empty member span gives a count of 0, so a missing list is skipped.
    for (int k = 0; k < static_cast<int>(members.size() / 2); ++k) {
      uint16_t n = readLe16(members, 2 * static_cast<size_t>(k));
      if (visit(n)) writeLe16(members, 2 * static_cast<size_t>(k), n);
    }
  }
  for (int i = 0; i < slot.sections.channelCount; ++i) {
    ChannelRecord channel(slot.channel(i));
    // Invalid channel records are never touched. In InUse scope a channel also needs a name.
    if (!channel.valid() || (!all && !inUse(channel.name()))) continue;
    uint16_t n = channel.contact();
    if (visit(n)) channel.setContact(n);
  }
  for (int k = 0; k < kGpsSystemCount; ++k) {
    const std::span<uint8_t> system = gpsSystem(slot, k);
    if (system.empty()) continue;
    uint16_t n = gpsDestinationContact(system);
    if (visit(n)) setGpsDestinationContact(system, n);
  }
}

// Removes every member equal to `number` from a group list, closing the gap
// with zeros at the end. A second copy of the member would otherwise slide
// onto the next contact once the numbers close up.
void removeGroupMember(std::span<uint8_t> members, uint16_t number) {
  // Example: members 3,5,3,7 with number 3 keep 5,7, and after the resize they are written back as
  // 5,7,0,0.
  std::vector<uint16_t> kept;
  const int count = static_cast<int>(members.size() / 2);
  for (int k = 0; k < count; ++k) {
    const uint16_t n = readLe16(members, 2 * static_cast<size_t>(k));
    if (n != number) kept.push_back(n);
  }
  kept.resize(static_cast<size_t>(count), 0);
  for (int k = 0; k < count; ++k)
    writeLe16(members, 2 * static_cast<size_t>(k), kept[static_cast<size_t>(k)]);
}

// The 0-based indices of each kind of holder of one contact number, in the same order as the
// labels in holders().
struct Holders {
  std::vector<int> oneTouch;
  std::vector<int> keyPad;
  std::vector<int> groupLists;
  std::vector<int> channels;
  std::vector<int> gpsSystems;
};

// What the delete question counts; group lists and channels count whether in
// use or not.
Holders collect(c_codeplug& slot, int number) {
  Holders h;
  for (int i = 0; i < kOneTouchCount; ++i) {
    const std::span<uint8_t> entry = oneTouchEntry(slot, i);
    if (!entry.empty() && oneTouchIsDigital(entry) && oneTouchContact(entry) == number)
      h.oneTouch.push_back(i);
  }
  for (int j = 0; j < kNumberKeyCount; ++j) {
    const std::span<uint8_t> entry = keyPadEntry(slot, j);
    if (!entry.empty() && readLe16(entry) == number) h.keyPad.push_back(j);
  }
  for (int list = 0; list < slot.sections.groupListCount; ++list) {
    const std::span<uint8_t> members = groupMembers(slot, list);
    // k + 1 < size keeps each two-byte read inside the span, even when the size is odd.
    for (size_t k = 0; k + 1 < members.size(); k += 2) {
      if (readLe16(members, k) == number) {
        // A list is recorded once, however many copies of the number it holds. removeGroupMember
        // later drops every copy.
        h.groupLists.push_back(list);
        break;
      }
    }
  }
  for (int i = 0; i < slot.sections.channelCount; ++i) {
    const ChannelRecord channel(slot.channel(i));
    // Only digital channels are counted here. clearHolders still resets analogue ones.
    if (channel.valid() && channel.isDigital() && channel.contact() == number) h.channels.push_back(i);
  }
  for (int k = 0; k < kGpsSystemCount; ++k) {
    const std::span<uint8_t> system = gpsSystem(slot, k);
    if (!system.empty() && gpsDestinationContact(system) == number) h.gpsSystems.push_back(k);
  }
  return h;
}

class ContactReferences final : public ListReferences {
 public:
  // One count per kind, in a fixed order, paired with a label that carries its own spaces. Kinds
  // with a count of 0 are still listed.
  std::vector<HolderCount> holders(c_codeplug& slot, int number) override {
    const Holders h = collect(slot, number);
    return {
        {" side buttons ", static_cast<int>(h.oneTouch.size())},
        {" key pad contacts ", static_cast<int>(h.keyPad.size())},
        {" groups ", static_cast<int>(h.groupLists.size())},
        {" channels ", static_cast<int>(h.channels.size())},
        {" GPS settings ", static_cast<int>(h.gpsSystems.size())},
    };
  }

  void clearHolders(c_codeplug& slot, int number) override {
    const Holders h = collect(slot, number);
    for (int i : h.oneTouch) {
      const std::span<uint8_t> entry = oneTouchEntry(slot, i);
      // The whole one-touch entry is zeroed, not only its contact number.
      std::fill(entry.begin(), entry.end(), uint8_t{0});
    }
    // Clearing a number key writes contact 0.
    for (int j : h.keyPad) writeLe16(keyPadEntry(slot, j), 0, 0);
    for (int list : h.groupLists) removeGroupMember(groupMembers(slot, list), static_cast<uint16_t>(number));
    for (int k : h.gpsSystems) resetGpsSystem(slot, k);
    // Analogue channels are not worth a question, but their contact would
    // otherwise slide onto the next contact once the gap closes.
    for (int i = 0; i < slot.sections.channelCount; ++i) {
      ChannelRecord channel(slot.channel(i));
      if (channel.valid() && channel.contact() == number) channel.setContact(0);
    }
  }

  // Delegates to shiftNumberForInsert with the list capacity and writes back only where it reports
  // a change.
  void renumberAfterInsert(c_codeplug& slot, int position) override {
    const int capacity = slot.sections.contactCount;
    forEachPlace(slot, Scope::All, [&](uint16_t& n) { return shiftNumberForInsert(n, position, capacity); });
  }

  void renumberAfterDelete(c_codeplug& slot, int number) override {
    const int capacity = slot.sections.contactCount;
    forEachPlace(slot, Scope::All, [&](uint16_t& n) {
      // Example with capacity 10 and contact 5 deleted: 7 becomes 6, while 5, 0, 3 and 12 stay.
      // The holders of 5 have already been reset by clearHolders.
      if (n <= number || n > capacity) return false;
      --n;
      return true;
    });
  }

  void renumberAfterMove(c_codeplug& slot, int from, int to) override {
    const int capacity = slot.sections.contactCount;
    // A move touches only places in use, so unnamed channels and group lists keep their old
    // numbers.
    forEachPlace(slot, Scope::InUse, [&](uint16_t& n) { return shiftNumberForMove(n, from, to, capacity); });
  }
};

}  // namespace

// ContactReferences has no fields, so one function-local static instance, built on first use,
// serves every slot.
ListReferences& contactReferences() {
  static ContactReferences references;
  return references;
}

}  // namespace tamberlin
