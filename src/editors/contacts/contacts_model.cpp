/*
 * Builds, reads and edits contact records, and describes the contact list to the ListEngine with
 * its texts, new-record initialiser and reference fix-up. insertContact and deleteContact run the
 * engine over that description, and insertContact can copy a pasted or imported record into the
 * new slot. The cell, set, cycle and toggle helpers view a record through t_contact_entry and skip
 * rows whose record is not valid. The search, title and control-state functions are pure rules
 * that the form feeds with its counts and selection.
 */
#include "editors/contacts/contacts_model.h"

#include <algorithm>
#include <charconv>

#include "codeplug/c_codeplug.h"
#include "codeplug/list_section.h"
#include "codeplug/radio_id.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/contacts/contact_record.h"
#include "editors/contacts/contact_references.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {
// The flag byte is at offset 3 and the name field starts at offset 4. The two flag values mark a
// cleared record and a named group-call record.
constexpr size_t kFlags = 3;
constexpr size_t kName = 4;
constexpr uint8_t kClearedFlags = 0xC0;
constexpr uint8_t kGroupCallFlags = 0xC1;
}  // namespace

void initContactRecord(std::span<uint8_t> record, std::u16string_view name) {
  // Every byte starts at 0xFF. A blank or all-space name then only sets the cleared flags, leaving
  // the rest untouched.
  std::fill(record.begin(), record.end(), uint8_t{0xFF});
  const std::u16string text = trimmed(name);
  if (text.empty()) {
    record[kFlags] = kClearedFlags;
    return;
  }
  // A named record gets radio ID 0, the group-call flags and the trimmed name.
  writeRadioId3(record, 0);
  record[kFlags] = kGroupCallFlags;
  encodeTextField(record.subspan(kName), kNameUnits, text);
}

ListSection contactListSection(const c_codeplug& slot) {
  ListSection section;
  section.layout = listSectionLayout(slot.sections, ListSectionId::Contacts);
  // The counter text has the same three spaces as contactsTitle's reload title.
  section.counterText = "Contacts   used ";
  section.upToText = "Contacts .. up to ";
  section.newName = u"New contact";
  section.lastName = u"Contact 1";
  section.singular = "contact";
  section.formatName = kContactClipboardFormat;
  section.initialise = [](c_codeplug& s, int index, std::u16string_view name) {
    initialiseContact(s, index, name);
  };
  section.references = &contactReferences();
  return section;
}

void initialiseContact(c_codeplug& slot, int index, std::u16string_view name) {
  const std::span<uint8_t> record = slot.contact(index);
  // An index outside the list gives an empty record, which is left alone.
  if (!record.empty()) initContactRecord(record, name);
}

int insertContact(c_codeplug& slot, int position, std::span<const uint8_t> source) {
  const ListSection section = contactListSection(slot);
  ListEngine engine(slot, section);
  // Checks run in order: no list gives kInsertNoList, then a full list gives kInsertListFull. A
  // negative index from the engine is passed straight back.
  if (!engine.holdsList()) return kInsertNoList;
  const int used = engine.used();
  if (used >= engine.capacity()) return kInsertListFull;
  const int index = engine.insert(position);
  if (index < 0 || source.empty()) return index;
  const std::span<uint8_t> record = slot.contact(index);
  const size_t size = std::min(source.size(), record.size());
  // Only as many bytes as both records hold are copied. A shorter source leaves the rest of the
  // record as the engine initialised it.
  std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(size), record.begin());
  // An unnamed record would end the list here and hide every contact after it.
  if (textFieldIsEmpty(t_contact_entry(record).name())) {
    encodeTextField(t_contact_entry(record).name(), kNameUnits, section.newName);
  }
  return index;
}

DeleteResult deleteContact(c_codeplug& slot, int number, bool confirm, Prompt& prompt) {
  const ListSection section = contactListSection(slot);
  ListEngine engine(slot, section);
  // A missing list is reported before the number check, so number 0 with no list gives Invalid.
  if (!engine.holdsList()) return DeleteResult::Invalid;
  if (number < 1) return DeleteResult::NumberBelowOne;
  return engine.deleteRecord(number, confirm, prompt);
}

std::string callTypeText(int callType) {
  // Types 0 to 5 have their own text; anything else shows "Unknown".
  switch (callType) {
    case 0: return "-";
    case 1: return "Group call";
    case 2: return "Private call";
    case 3: return "All call";
    case 4: return "Displatch call";
    case 5: return "PC call";
    default: return "Unknown";
  }
}

const std::vector<std::string_view>& contactColumnHeaders() {
  static const std::vector<std::string_view> headers = {"No.", "Name", "DMR ID", "Type", "Rx Tone"};
  return headers;
}

std::u16string contactCellText(c_codeplug& slot, int row, ContactColumn column) {
  const t_contact_entry contact(slot.contact(row));
  // A row without a valid record shows empty text in every column.
  if (!contact.valid()) return {};
  switch (column) {
    // The number column is 1-based: row 0 shows "1".
    case ContactColumn::Number: return utf8ToUtf16(std::to_string(row + 1));
    case ContactColumn::Name: return decodeTextField(contact.name(), kNameUnits, row + 1);
    case ContactColumn::DmrId: return utf8ToUtf16(std::to_string(contact.callId()));
    case ContactColumn::Type: return utf8ToUtf16(callTypeText(contact.callType()));
    case ContactColumn::RxTone: return contact.rxTone() ? u"Yes" : u"";
  }
  return {};
}

int nextCallType(int callType) {
  // Only Group and Private advance. Every other type, 0, All and values above it, goes to Group.
  switch (callType) {
    case kGroupCall: return kPrivateCall;
    case kPrivateCall: return kAllCall;
    default: return kGroupCall;
  }
}

void setContactsCallType(c_codeplug& slot, const std::vector<int>& rows, int callType) {
  for (int row : rows) {
    t_contact_entry contact(slot.contact(row));
    if (contact.valid()) contact.setCallType(callType);
  }
}

void setContactsRxTone(c_codeplug& slot, const std::vector<int>& rows, bool on) {
  for (int row : rows) {
    t_contact_entry contact(slot.contact(row));
    if (contact.valid()) contact.setRxTone(on);
  }
}

void cycleContactCallType(c_codeplug& slot, int row) {
  t_contact_entry contact(slot.contact(row));
  if (contact.valid()) contact.setCallType(nextCallType(contact.callType()));
}

void toggleContactRxTone(c_codeplug& slot, int row) {
  t_contact_entry contact(slot.contact(row));
  if (contact.valid()) contact.setRxTone(!contact.rxTone());
}

bool writeContactIdText(c_codeplug& slot, int row, std::u16string_view text) {
  t_contact_entry contact(slot.contact(row));
  // The text is trimmed, then must be digits only, wholly consumed by from_chars, and at most
  // kMaxRadioId. Example: " 1234567 " stores 1234567, while "12a", "-5" and "" are rejected and
  // leave the record alone.
  const std::string digits = utf16ToUtf8(trimmed(text));
  if (!contact.valid() || digits.empty()) return false;
  uint64_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size() || id > kMaxRadioId) return false;
  contact.setCallId(static_cast<uint32_t>(id));
  return true;
}

std::vector<int> contactSearchMatches(c_codeplug& slot, std::u16string_view text) {
  std::vector<int> rows;
  // Matching ignores case and surrounding spaces and checks every column. A key of "1" therefore
  // also matches row 0 through its number "1", and any ID containing a 1.
  const std::u16string key = lowerCased(trimmed(text));
  if (key.empty() || !slot.holdsCodeplug()) return rows;
  const int used = usedCount(slot, listSectionLayout(slot.sections, ListSectionId::Contacts));
  // Only used rows are searched, and each matching row is listed once, in row order.
  for (int row = 0; row < used; ++row) {
    for (int column = 0; column < kContactColumnCount; ++column) {
      const std::u16string cell =
          lowerCased(trimmed(contactCellText(slot, row, static_cast<ContactColumn>(column))));
      if (cell.find(key) != std::u16string::npos) {
        rows.push_back(row);
        break;
      }
    }
  }
  return rows;
}

int contactSearchTopRow(int firstMatch) { return std::max(firstMatch - 3, 0); }

// Example: a reload with 12 of 1000 used and 3 selected gives "Contacts   used 12 of 1000  3
// selected ". After a selection change there are two spaces after "Contacts" instead of three.
std::string contactsTitle(ContactsRefresh when, bool hasCodeplug, int used, int capacity, int selected) {
  if (!hasCodeplug) return "Contacts .. up to " + std::to_string(capacity) + " ";
  std::string text = when == ContactsRefresh::Reload ? "Contacts   used " : "Contacts  used ";
  text += std::to_string(used) + " of " + std::to_string(capacity) + " ";
  if (selected > 0) text += " " + std::to_string(selected) + " selected ";
  return text;
}

ContactsControlState contactsControlState(ContactsRefresh when, bool hasCodeplug, int used, int capacity,
                                          const std::vector<int>& selected) {
  ContactsControlState state;
  if (!hasCodeplug) return state;
  const bool any = !selected.empty();
  // After a change of selection, adding and importing also want a row chosen.
  const bool chosen = when == ContactsRefresh::Reload || any;
  state.add = used < capacity && chosen;
  state.importList = chosen;
  state.exportList = used > 0;
  state.remove = any;
  // The checks read the first and last selected rows. Example: with 5 used and rows {2,4}
  // selected, Move Up is on and Move Down is off.
  state.moveUp = any && selected.front() != 0;
  state.moveDown = any && selected.back() != used - 1;
  state.moveItems = any;
  state.setItems = any;
  return state;
}

}  // namespace tamberlin
