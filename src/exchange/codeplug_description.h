#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamberlin {

class c_codeplug;

// The parts of a codeplug as the editors show them, in tab order.
enum class DescribedSection {
  Radio,
  General,
  Menus,
  Buttons,
  TextMessages,
  PrivacyKeys,
  Emergency,
  Contacts,
  GroupLists,
  Zones,
  ScanLists,
  Channels,
  Dtmf,
  Gps,
  Vfo,
};

// One field and the text its editor shows for it. The name is a control's
// label and lives as long as the program: a full codeplug has some 150,000
// fields, and copying each name would cost more than reading the bytes.
struct FieldText {
  std::string_view name;
  std::string value;

  bool operator==(const FieldText&) const = default;
};

// One record of a list, one row of a fixed table or one block of settings.
// Records of a list are keyed by kind and number; the name is how the list
// shows the record and may be empty.
struct RecordDescription {
  std::string kind;  // "Channel", "Zone", "General settings", ...
  int number = -1;   // 1-based in lists; -1 for a block of settings
  std::string name;
  std::vector<FieldText> fields;
};

struct SectionDescription {
  DescribedSection section;
  std::string title;
  std::vector<RecordDescription> records;
};

// Every setting and every used record of the slot's codeplug; nothing for an
// empty slot. The slot is only read: its editors' cell tables need it mutable.
std::vector<SectionDescription> describeCodeplug(c_codeplug& slot);

// `Channel 12 "GB3XX S1"`, `General settings`.
std::string recordKey(const RecordDescription& record);

// A text put in double quotes with backslash, quote and control characters
// escaped, so that it always stays on one line.
std::string quotedText(std::string_view text);

}  // namespace tamberlin
