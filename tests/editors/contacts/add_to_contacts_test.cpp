/*
 * Tests for turning user-database entries into contacts and adding them to a codeplug's contact
 * list. Entries writes each test row into a database record of its own and exposes the views that
 * addToContacts reads. The first test checks the single record built by databaseContactRecord. The
 * fixture places an MD390 codeplug whose five contacts share one ID, and the later tests read
 * names back row by row to see where each entry lands, how a channel's contact number follows the
 * shift, and how much a nearly full list takes.
 */
#include "editors/contacts/add_to_contacts.h"

#include <gtest/gtest.h>

#include "codeplug/c_codeplug.h"
#include "codeplug/list_engine.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_record.h"
#include "editors/contacts/contacts_model.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

// One database row as plain values, written into a record by Entries.
struct Entry {
  int32_t id;
  const char* callSign;
  const char* name;
};

// Database records to add, each in bytes of its own.
class Entries {
 public:
  // bytes_ is sized for every entry before any record is written and never grows afterwards, so
  // the slice given to each record stays where it is.
  explicit Entries(const std::vector<Entry>& entries)
      : bytes_(entries.size() * t_database_file_entry::kSize) {
    for (size_t i = 0; i < entries.size(); ++i) {
      t_database_file_entry record(
          std::span<uint8_t>(bytes_).subspan(i * t_database_file_entry::kSize, t_database_file_entry::kSize));
      record.setRadioId(entries[i].id);
      record.setCallSign(entries[i].callSign);
      record.setName(entries[i].name);
      views_.push_back(record);
    }
  }
  const std::vector<DatabaseEntryView>& views() const { return views_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<DatabaseEntryView> views_;
};

// Reads the 16-unit name field of a contact record and returns it as UTF-8, for comparing with the
// expected strings.
std::string nameOf(std::span<uint8_t> record) {
  return utf16ToUtf8(decodeTextField(t_contact_entry(record).name(), 16));
}

TEST(AddToContacts, BuildsAPrivateCallNamedByCallSignAndFirstName) {
  struct Case {
    Entry entry;
    uint32_t id;
    const char* name;
  };
  // The name keeps the call sign and only the first word of the trimmed name, cut to 16 units:
  // "VERYLONGCALL" plus a space leaves room for just "Max". An empty name gives the call sign
  // alone.
  const Case cases[] = {
      {{1234567, "DL1ABC", "  Anna Maria "}, 1234567, "DL1ABC Anna"},
      {{0x1000005, "G4BOB", "Bob"}, 5, "G4BOB Bob"},  // IDs keep their low 24 bits
      {{7, "K7", ""}, 7, "K7"},
      {{8, "VERYLONGCALL", "Maximilian"}, 8, "VERYLONGCALL Max"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = databaseContactRecord(c.entry.id, c.entry.callSign, c.entry.name);
    const t_contact_entry contact(record);
    EXPECT_EQ(contact.callId(), c.id);
    // 0xC2 is shown as a private call without rx tone in the contacts model tests.
    EXPECT_EQ(record[t_contact_entry::kFlags], 0xC2);
    EXPECT_EQ(nameOf(record), c.name);
  }
}

// An MD390 codeplug whose contacts K1..K5 have the IDs 101, 102, 103, 102, 105.
class AddToContactsList : public ::testing::Test {
 protected:
  void SetUp() override {
    SilentPrompt silent;
    slot = common.newCodeplug(0, kModelMd390, silent) == PlaceResult::Placed ? common.slot(0) : nullptr;
    ASSERT_NE(slot, nullptr);
    // The list starts as K1..K5 with IDs 101, 102, 103, 102, 105. Each index is used by both calls
    // before the post-increment moves on.
    for (int i = 0; const uint32_t id : {101, 102, 103, 102, 105}) {
      initialiseContact(*slot, i, utf8ToUtf16("K" + std::to_string(i + 1)));
      t_contact_entry(slot->contact(i++)).setCallId(id);
    }
  }
  std::vector<std::string> names(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(nameOf(slot->contact(i)));
    return out;
  }

  CCommon common;
  c_codeplug* slot = nullptr;
};

TEST_F(AddToContactsList, AnIdAlreadyInTheListGoesInFrontOfItsFirstContact) {
  struct Case {
    std::vector<Entry> entries;
    std::vector<std::string> names;
  };
  // 103 goes in front of K3 and 102 in front of K2, the first of its two holders. An unknown ID is
  // appended. 0x1000000 + 101 is cut to 101, so HI goes in front of K1.
  const Case cases[] = {
      {{{103, "N3", "x"}}, {"K1", "K2", "N3 x", "K3", "K4", "K5"}},
      {{{102, "N2", "x"}}, {"K1", "N2 x", "K2", "K3", "K4", "K5"}},
      {{{999, "NEW", "x"}}, {"K1", "K2", "K3", "K4", "K5", "NEW x"}},
      // The second entry finds the contact the first one added.
      {{{999, "A", "x"}, {999, "B", "x"}}, {"K1", "K2", "K3", "K4", "K5", "B x", "A x"}},
      {{{0x1000000 + 101, "HI", "x"}}, {"HI x", "K1", "K2", "K3", "K4", "K5"}},
  };
  for (const Case& c : cases) {
    // SetUp is called again so that each case starts from the same five contacts.
    SetUp();
    const Entries entries(c.entries);
    EXPECT_EQ(addToContacts(*slot, entries.views()), static_cast<int>(c.entries.size()));
    EXPECT_EQ(names(static_cast<int>(c.names.size())), c.names);
    // The record after the expected names must be empty, which shows the list ends there.
    EXPECT_TRUE(textFieldIsEmpty(t_contact_entry(slot->contact(static_cast<int>(c.names.size()))).name()));
  }
}

TEST_F(AddToContactsList, AChannelKeepsItsContactWhenAnotherGoesInFront) {
  // Channel contact numbers are 1-based, so 3 is K3 in row 2. After N3 is inserted in front of it,
  // K3 becomes number 4.
  ChannelRecord(slot->channel(0)).setContact(3);  // K3, ID 103
  const Entries entries({{103, "N3", "x"}});
  ASSERT_EQ(addToContacts(*slot, entries.views()), 1);
  EXPECT_EQ(ChannelRecord(slot->channel(0)).contact(), 4);
}

TEST_F(AddToContactsList, AFullListTakesNoMore) {
  const ListSection section = contactListSection(*slot);
  const int capacity = ListEngine(*slot, section).capacity();
  // Rows 5 through capacity-2 are filled, leaving a single free record at the end. The first add
  // takes only A, and the second finds no room and returns 0.
  for (int i = 5; i < capacity - 1; ++i) initialiseContact(*slot, i, u"F");
  const Entries entries({{1, "A", ""}, {2, "B", ""}, {3, "C", ""}});
  EXPECT_EQ(addToContacts(*slot, entries.views()), 1);
  EXPECT_EQ(nameOf(slot->contact(capacity - 1)), "A");
  EXPECT_EQ(addToContacts(*slot, entries.views()), 0);
}

}  // namespace
}  // namespace tamberlin
