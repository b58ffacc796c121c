/*
 * Tests contact import and export in the two formats chosen by file extension: a sectioned text
 * format (.txt) with a [CONTACTS] count and numbered [ContactN] entries, and a quoted CSV (.csv).
 * The fixture places an MD390 in slot 0, writes contact records from plain Contact values and
 * reads them back up to the first empty name. The cases cover exported text, round trips per
 * format, updating by call ID, malformed entries, failure codes and texts, a full list, failed
 * exports and the command-line tool.
 */
#include "exchange/contact_exchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/text_field.h"
#include "editors/contacts/contact_record.h"
#include "editors/contacts/contacts_model.h"
#include "session/ccommon.h"
#include "support/cli_run.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

using test::TempDir;

// One contact as the tests see it; default equality lets whole lists be compared.
struct Contact {
  uint32_t id;
  std::string name;
  int callType;
  bool tone;
  bool operator==(const Contact&) const = default;
};

// Lets gtest print a Contact when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Contact& c) {
  return out << "{" << c.id << ", \"" << c.name << "\", " << c.callType << ", " << c.tone << "}";
}

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// An MD390 codeplug whose contact list holds exactly the given contacts.
class ContactExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelMd390, silent), PlaceResult::Placed);
    slot = common.slot(0);
    // The list's capacity, used by the fixture to blank every record and to bound reads.
    capacity = ListEngine(*slot, contactListSection(*slot)).capacity();
    setContacts({});
  }
  void setContacts(const std::vector<Contact>& contacts) {
    // Every record is blanked first, so the list holds only the given contacts, in order, from
    // index 0.
    for (int i = 0; i < capacity; ++i) initContactRecord(slot->contact(i), u"");
    for (size_t i = 0; i < contacts.size(); ++i) {
      const std::span<uint8_t> record = slot->contact(static_cast<int>(i));
      t_contact_entry entry(record);
      encodeTextField(entry.name(), 16, utf8ToUtf16(contacts[i].name));
      entry.setCallId(contacts[i].id);
      // The flags byte is set to 0xC0 before the call type and rx tone are written through the
      // entry.
      record[t_contact_entry::kFlags] = 0xC0;
      entry.setCallType(contacts[i].callType);
      entry.setRxTone(contacts[i].tone);
    }
  }
  std::vector<Contact> contacts() {
    std::vector<Contact> out;
    // Reading stops at the first empty name, so a blank record ends the list even if later records
    // are used.
    for (int i = 0; i < capacity && !textFieldIsEmpty(t_contact_entry(slot->contact(i)).name()); ++i) {
      const t_contact_entry entry(slot->contact(i));
      out.push_back(
          {entry.callId(), utf16ToUtf8(decodeTextField(entry.name(), 16)), entry.callType(), entry.rxTone()});
    }
    return out;
  }
  std::string text(const std::string& path) {
    const auto bytes = TempDir::read(path);
    return {bytes.begin(), bytes.end()};
  }

  CCommon common;
  c_codeplug* slot = nullptr;
  int capacity = 0;
  TempDir dir;
  test::ScriptedPrompt prompt;
};

TEST_F(ContactExchange, ExportWritesEachFormat) {
  // The first name holds quotes and the second a bar, to show how each format treats them.
  setContacts({{91, "World \"Wide\"", 1, false}, {2621234, "Anna|B", 2, true}});
  const ContactExportOutcome txt = exportContacts(slot, dir.file("c.TXT"), prompt);
  EXPECT_EQ(txt.code(), 2);
  // In the text format quotes and bars are removed from names; keys 0 to 3 hold the name, call
  // type, call ID and rx tone.
  EXPECT_EQ(text(dir.file("c.TXT")),
            "[CONTACTS]\ncount=2\n"
            "[Contact1]\n0=World Wide\n1=1\n2=91\n3=0\n"
            "[Contact2]\n0=AnnaB\n1=2\n2=2621234\n3=1\n");
  EXPECT_EQ(exportContacts(slot, dir.file("c.csv"), prompt).code(), 2);
  // In CSV only quotes are removed, call types 1 and 2 are written as words, the tone as Yes or
  // No, and five empty fields follow.
  EXPECT_EQ(text(dir.file("c.csv")),
            "\"91\",\"World Wide\",\"Group call\",\"No\",\"\",\"\",\"\",\"\",\"\"\n"
            "\"2621234\",\"Anna|B\",\"Private call\",\"Yes\",\"\",\"\",\"\",\"\",\"\"\n");
  EXPECT_EQ(contactExportReport(txt, "c.TXT"), "Exported 2 contacts too .. \n\nc.TXT");
}

// Export, then import into an empty list.
struct RoundTrip {
  const char* extension;
  std::vector<Contact> exported;
  std::vector<Contact> imported;
};

// Runs the round-trip test once for each RoundTrip value below.
class ContactRoundTrip : public ContactExchange, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ContactRoundTrip, RestoresTheContacts) {
  const RoundTrip& c = GetParam();
  setContacts(c.exported);
  const std::string path = dir.file(std::string("contacts") + c.extension);
  // ASSERT_GE rather than an exact count, because the third case exports contacts that will not
  // import.
  ASSERT_GE(exportContacts(slot, path, prompt).code(), 1);
  setContacts({});
  const ContactImportOutcome outcome = importContacts(slot, path, prompt);
  EXPECT_EQ(outcome.status, ContactImportStatus::Ok);
  EXPECT_EQ(outcome.count, static_cast<int>(c.imported.size()));
  EXPECT_EQ(contacts(), c.imported);
  EXPECT_TRUE(prompt.shown.empty());
}

// One contact for each call type 1 to 5; 16777215 is the largest ID in use here.
const std::vector<Contact> kEveryType = {
    {1, "TG1 WW", 1, false},     {2621001, "DL1ABC Anna", 2, true},
    {16777215, "All", 3, false}, {4, "Dispatch", 4, true},
    {5, "PC", 5, false},
};

INSTANTIATE_TEST_SUITE_P(
    Formats, ContactRoundTrip,
    ::testing::Values(RoundTrip{".txt", kEveryType, kEveryType},
                      // No importer test reads "Displatch call": that contact comes back as type 0.
                      RoundTrip{".csv",
                                kEveryType,
                                {{1, "TG1 WW", 1, false},
                                 {2621001, "DL1ABC Anna", 2, true},
                                 {16777215, "All", 3, false},
                                 {4, "Dispatch", 0, true},
                                 {5, "PC", 5, false}}},
                      // Call types outside 1-5 do not pass the sectioned importer.
                      RoundTrip{".txt",
                                {{7, "Seven", 0, false}, {8, "Eight", 6, false}, {9, "Nine", 2, false}},
                                {{9, "Nine", 2, false}}}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) {
      // Test names are the extension without its dot plus the case index, e.g. "csv_1".
      return std::string(info.param.extension + 1) + "_" + std::to_string(info.index);
    });

TEST_F(ContactExchange, ImportUpdatesByCallIdAndAppendsTheRest) {
  setContacts({{10, "Ten", 1, false}, {20, "Twenty", 1, false}, {30, "Thirty", 1, false}});
  // Lines may be quoted or not, and call types and Yes or No are matched without regard to case.
  // The line with ID "x" is skipped, and the second line for 40 updates the contact the first one
  // added.
  const std::string path = dir.write("in.csv", bytesOf("contacts\n"
                                                       "\"40\",\"Forty\",\"Group Call\",\"No\"\n"
                                                       "20,Zwanzig,Private Call,Yes\n"
                                                       "\"x\",\"Bad id\",\"Group call\",\"No\"\n"
                                                       "\"40\",\"\",\"All Call\",\"no\"\n"));
  const ContactImportOutcome outcome = importContacts(slot, path, prompt);
  // Three lines are stored: contact 40 added, contact 20 updated, then contact 40 updated again.
  EXPECT_EQ(outcome.code(), 3);
  EXPECT_EQ(
      contacts(),
      (std::vector<Contact>{
          {10, "Ten", 1, false}, {20, "Zwanzig", 2, true}, {30, "Thirty", 1, false}, {40, "-", 3, false}}));
  EXPECT_EQ(contactImportReport(outcome, path), "Imported 3 contacts from .. \n\n" + path);
}

TEST_F(ContactExchange, SectionedEntriesThatDoNotMatchAreDroppedAlone) {
  // Has a leading blank line, CR LF ends, a lower-case header and "COUNT= 3". Entry 1 has call
  // type 9, entry 3 an empty name, entry 4 an ID one above 16777215, entry 5 a padded name and
  // tone 7, and a stray line sits between entries.
  const std::string path = dir.write("in.txt", bytesOf("\n[contacts]\r\nCOUNT= 3\r\n"
                                                       "[Contact1]\n0=One\n1=9\n2=1\n3=0\n"
                                                       "[Contact 2 ]\n0=Two\n1=2\n2=2\n3=1\n"
                                                       "stray line\n"
                                                       "[Contact3]\n0=\n1=1\n2=3\n3=0\n"
                                                       "[Contact4]\n0=Four\n1=1\n2=16777216\n3=0\n"
                                                       "[Contact5]\n  0=Five  \n1=1\n2=5\n3=7\n"));
  EXPECT_EQ(importContacts(slot, path, prompt).code(), 2);
  // Only entries 2 and 5 are stored: the spaced section name is accepted, the name is trimmed and
  // tone 7 reads as set.
  EXPECT_EQ(contacts(), (std::vector<Contact>{{2, "Two", 2, true}, {5, "Five", 1, true}}));
}

TEST_F(ContactExchange, FailuresAndTheirTexts) {
  struct Case {
    const char* name;
    std::string path;
    std::string content;
    int code;
    std::vector<std::string> shown;
  };
  const std::string missing = dir.file("missing.txt");
  const std::string three = dir.file("three.csv");
  // Each case gives the path, the content written there if any, the expected code and, when not
  // empty, the exact texts shown.
  const Case cases[] = {
      {"short path", " a.tx ", "", -2, {}},
      {"unknown extension",
       dir.file("c.dat"),
       "",
       -3,
       {"Don't know what format you want them importing from (only .txt or .csv)"}},
      {"missing file", missing, "", -3, {"Could not open the file"}},
      {"three fields",
       three,
       "1,A,Group call\n",
       -4,
       {"Must be at least the 4 first params on each line ..\n\nExample: \"1\",\"TG1 WW\",\"Private "
        "Call\",\"No\" "
        ".. " +
        three}},
      // A byte-order mark makes the header line read as empty.
      {"byte-order mark",
       dir.file("bom.txt"),
       "\xEF\xBB\xBF[CONTACTS]\ncount=1\n[Contact1]\n0=A\n1=1\n2=1\n3=0\n",
       0,
       {}},
      {"count 0", dir.file("zero.txt"), "[CONTACTS]\ncount=0\n[Contact1]\n0=A\n1=1\n2=1\n3=0\n", 0, {}},
      // A letter outside ASCII ends the line inside the quotes: one field left.
      {"non-ascii name", dir.file("accent.csv"), "\"1\",\"J\xC3\xB6rg\",\"Group call\",\"No\"\n", -4, {}},
  };
  for (const Case& c : cases) {
    prompt.shown.clear();
    // A file is written only when the case has content, so the missing and unknown-extension paths
    // stay absent.
    if (!c.content.empty()) dir.write(std::filesystem::path(c.path).filename().string(), bytesOf(c.content));
    const ContactImportOutcome outcome = importContacts(slot, c.path, prompt);
    EXPECT_EQ(outcome.code(), c.code) << c.name;
    if (!c.shown.empty()) {
      EXPECT_EQ(prompt.texts(), c.shown) << c.name;
    }
    // Every case, including those that return 0, gets the failure report text.
    EXPECT_EQ(contactImportReport(outcome, c.path), "Failed to import contacts from .. \n\n" + c.path);
  }
  // No case stored a contact, so the list is still empty.
  EXPECT_TRUE(contacts().empty());
  // Slot 1 holds no codeplug, which gives -1 in both directions.
  EXPECT_EQ(importContacts(common.slot(1), dir.file("x.csv"), prompt).code(), -1);
  EXPECT_EQ(exportContacts(common.slot(1), dir.file("x.csv"), prompt).code(), -1);
}

TEST_F(ContactExchange, AFullListEndsTheImport) {
  std::vector<Contact> nearlyFull;
  // Leaves room for exactly three more contacts.
  for (int i = 0; i < capacity - 3; ++i) nearlyFull.push_back({static_cast<uint32_t>(i + 1), "K", 1, false});
  setContacts(nearlyFull);
  std::string csv;
  for (int i = 0; i < 5; ++i) csv += std::to_string(100000 + i) + ",New,Group call,No\n";
  csv += "1,Update,Group call,No\n";  // never read: the list is full by then
  const std::string path = dir.write("in.csv", bytesOf(csv));
  // Three of the five new lines are stored; the full list then ends the import, so the update line
  // for ID 1 is never applied.
  EXPECT_EQ(importContacts(slot, path, prompt).code(), 3);
  EXPECT_EQ(static_cast<int>(contacts().size()), capacity);
  EXPECT_EQ(contacts().front().name, "K");
}

TEST_F(ContactExchange, ExportFailuresLeaveNoFile) {
  setContacts({{1, "A", 1, false}});
  // An unknown extension gives -3, a missing folder -4 and a write that fails after 3 bytes -5.
  EXPECT_EQ(exportContacts(slot, dir.file("out.doc"), prompt).code(), -3);
  EXPECT_EQ(exportContacts(slot, (dir.path() / "no" / "such.csv").string(), prompt).code(), -4);
  const std::string path = dir.file("full.csv");
  EXPECT_EQ(exportContacts(slot, path, prompt, {size_t{3}}).code(), -5);
  // The failed write leaves no partial file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{
                                "Don't know what format you want them exporting too (only .txt or .csv)",
                                "Could not create the file", "Could not write to the file"}));
  // An empty list writes the header and a count of 0, which the button reports as a failure.
  setContacts({});
  const ContactExportOutcome empty = exportContacts(slot, dir.file("empty.txt"), prompt);
  EXPECT_EQ(empty.code(), 0);
  // The text format still writes its header with count=0 for an empty list.
  EXPECT_EQ(text(dir.file("empty.txt")), "[CONTACTS]\ncount=0\n");
  EXPECT_EQ(contactExportReport(empty, "e.txt"), "Failed to export contacts too .. \n\ne.txt");
}

TEST_F(ContactExchange, CommandLineRoundTrip) {
  setContacts({{1, "TG1 WW", 1, false}, {2621001, "Anna", 2, true}});
  const std::string codeplug = dir.file("in.rdt");
  // The command-line tool works on saved codeplug files, so the slot is saved first.
  ASSERT_TRUE(common.save(0, codeplug).saved());
  const std::string csv = dir.file("contacts.csv");
  const test::CliRun exported = test::cli({"contacts-export", codeplug, csv});
  ASSERT_EQ(exported.code, 0) << exported.err;
  // The tool prints the same report text as the editor, followed by a line feed, and exits with 0.
  EXPECT_EQ(exported.out, "Exported 2 contacts too .. \n\n" + csv + "\n");

  setContacts({{2621001, "Old", 1, false}});
  const std::string emptyish = dir.file("emptyish.rdt");
  ASSERT_TRUE(common.save(0, emptyish).saved());
  const std::string out = dir.file("out.rdt");
  // The ID 2621001 already exists as "Old", so it is updated in place and TG1 WW is appended; the
  // result is written to the file given after -o.
  const test::CliRun imported = test::cli({"contacts-import", emptyish, csv, "-o", out});
  ASSERT_EQ(imported.code, 0) << imported.err;
  // Loading the result replaces the slot, so slot is fetched again before reading.
  ASSERT_EQ(common.load(0, out, false, prompt), LoadResult::Loaded);
  slot = common.slot(0);
  EXPECT_EQ(contacts(), (std::vector<Contact>{{2621001, "Anna", 2, true}, {1, "TG1 WW", 1, false}}));

  // Nothing stored: nothing written.
  const std::string bad = dir.write("bad.txt", bytesOf("nothing here\n"));
  const test::CliRun failed = test::cli({"contacts-import", emptyish, bad, "-o", dir.file("never.rdt")});
  // A file from which nothing can be stored makes the tool exit with 1 without writing the output
  // file.
  EXPECT_EQ(failed.code, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("never.rdt")));
  // Missing arguments make the tool exit with 2.
  EXPECT_EQ(test::cli({"contacts-import", emptyish}).code, 2);
}

}  // namespace
}  // namespace tamberlin
