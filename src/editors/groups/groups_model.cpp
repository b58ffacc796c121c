/*
 * Describes group list records for the generic list engine and member editor. Free functions blank
 * a record with a name, read and write its little-endian member slots, and assemble the
 * ListSection with titles, names, an initialiser and the shared channel references.
 * GroupListMembers adapts one list of a slot to MemberList. It fetches the record span from the
 * slot on every call instead of holding it, and it offers as candidates the group-call contacts
 * among the used ones, numbered from 1.
 */
#include "editors/groups/groups_model.h"

#include <algorithm>
#include <string>

#include "codeplug/c_codeplug.h"
#include "codeplug/list_section.h"
#include "codeplug/radio_id.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/contacts/contact_record.h"
#include "editors/contacts/contacts_model.h"
#include "editors/groups/group_list_references.h"
#include "support/endian.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

class GroupListMembers final : public MemberList {
 public:
  GroupListMembers(c_codeplug& slot, int index) : slot_(slot), index_(index) {}

  // A slot without a record at this index reports no member places, so the editor shows none.
  int capacity() const override { return record().empty() ? 0 : kGroupListMembers; }
  uint16_t entry(int k) const override { return groupListMember(record(), k); }
  void setEntry(int k, uint16_t number) override { setGroupListMember(record(), k, number); }
  // Member entries are contact numbers, so they run up to the slot's contact count.
  int numberLimit() const override { return slot_.sections.contactCount; }

  std::vector<int> eligible() const override {
    std::vector<int> numbers;
    const int used = usedCount(slot_, listSectionLayout(slot_.sections, ListSectionId::Contacts));
    // Contact index i is offered as number i + 1, which keeps 0 free to mean an empty member
    // entry.
    for (int i = 0; i < used; ++i) {
      const t_contact_entry contact(slot_.contact(i));
      if (contact.valid() && contact.callType() == kGroupCall) numbers.push_back(i + 1);
    }
    return numbers;
  }

  // Gives the No., Name and ID columns, in that order. The result is empty when the number has no
  // contact record in the slot.
  std::vector<std::u16string> cells(int number) const override {
    const std::span<uint8_t> contact = slot_.contact(number - 1);
    if (contact.empty()) return {};
    return {utf8ToUtf16(std::to_string(number)),
            decodeTextField(t_contact_entry(contact).name(), kNameUnits, number),
            utf8ToUtf16(std::to_string(readRadioId3(contact)))};
  }

 private:
  // Looked up on every call, so the adapter always sees the slot's current record rather than a
  // span taken at construction.
  std::span<uint8_t> record() const { return slot_.groupList(index_); }

  c_codeplug& slot_;
  int index_;
};

}  // namespace

void initGroupListRecord(std::span<uint8_t> record, std::u16string_view name) {
  std::fill(record.begin(), record.end(), uint8_t{0});
  encodeTextField(record, kNameUnits, trimmed(name));
}

uint16_t groupListMember(std::span<const uint8_t> record, int k) {
  // An out-of-range k or a short record reads as 0, the empty entry. For example, k = 3 reads the
  // two bytes at 32 + 2 * 3 = 38.
  if (k < 0 || k >= kGroupListMembers || record.size() < kGroupListRecordSize) return 0;
  return readLe16(record, kGroupListMembersOffset + 2 * static_cast<size_t>(k));
}

void setGroupListMember(std::span<uint8_t> record, int k, uint16_t contact) {
  // Under the same guards, bad indices or short records make the write a silent no-op.
  if (k < 0 || k >= kGroupListMembers || record.size() < kGroupListRecordSize) return;
  writeLe16(record, kGroupListMembersOffset + 2 * static_cast<size_t>(k), contact);
}

ListSection groupListSection(const c_codeplug& slot) {
  ListSection section;
  section.layout = listSectionLayout(slot.sections, ListSectionId::GroupLists);
  // The same for every model, so also what the title shows without a codeplug.
  if (section.layout.offset == 0) section.layout.capacity = kGroupListCapacity;
  section.counterText = "Groups  used ";
  section.upToText = "Groups .. up to ";
  section.newName = u"New group";
  section.lastName = u"Group 1";
  section.singular = "group";
  section.formatName = "tyt_code_plug_group_entry";
  // Forwards to initialiseGroupList, which ignores slots without a codeplug and indices without a
  // record.
  section.initialise = [](c_codeplug& s, int index, std::u16string_view name) {
    initialiseGroupList(s, index, name);
  };
  // The references object is a single static shared by every section built here. It handles the
  // digital channels' RX group list numbers on delete and move.
  section.references = &groupListReferences();
  return section;
}

void initialiseGroupList(c_codeplug& slot, int index, std::u16string_view name) {
  if (!slot.holdsCodeplug()) return;
  const std::span<uint8_t> record = slot.groupList(index);
  if (!record.empty()) initGroupListRecord(record, name);
}

std::unique_ptr<MemberList> groupListMembers(c_codeplug& slot, int index) {
  // A nullptr return tells the form there is nothing to edit at this index.
  if (slot.groupList(index).empty()) return nullptr;
  return std::make_unique<GroupListMembers>(slot, index);
}

const MemberListTexts& groupMemberTexts() {
  static const MemberListTexts texts{"Available Contacts ",
                                     "Contact Members  used ",
                                     "Contact Members .. up to ",
                                     {"", "No.", "Name", "ID"}};
  return texts;
}

}  // namespace tamberlin
