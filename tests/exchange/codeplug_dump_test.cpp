/*
 * Tests the text dump of a codeplug description and the diff between two descriptions. The fixture
 * places blank codeplugs of a model into CCommon slots and appends channels named Ch1, Ch2 and so
 * on; dump() renders describeCodeplug through dumpText. The cases check that dumping is repeatable
 * and matches golden files, that one field edit changes one dump line and one diff entry, how
 * references and escaped names print, and what a diff between two models lists.
 */
#include "exchange/codeplug_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/list_section.h"
#include "codeplug/radio_models.h"
#include "codeplug/text_field.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/zones/zones_model.h"
#include "exchange/codeplug_description.h"
#include "exchange/codeplug_diff.h"
#include "session/ccommon.h"
#include "support/scripted_prompt.h"

namespace tamberlin {
namespace {

// Splits text at line feeds; the returned lines have no terminators.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) result.push_back(line);
  return result;
}

// Reads the whole file in binary mode so line ends are compared byte for byte.
std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class CodeplugDump : public ::testing::Test {
 protected:
  // A slot holding the blank codeplug of the model.
  c_codeplug& blank(int slotIndex, int modelCode) {
    // EXPECT rather than ASSERT, because the method returns a reference; it returns the slot even
    // if placing failed.
    EXPECT_EQ(common.newCodeplug(slotIndex, modelCode, prompt), PlaceResult::Placed);
    return *common.slot(slotIndex);
  }

  // Channels "Ch1".."ChN" appended to the slot's list.
  static void addChannels(c_codeplug& slot, int count) {
    for (int i = 0; i < count; ++i) {
      // insertChannel with -1 appends and returns the new index, or a negative value on failure.
      const int index = insertChannel(slot, -1);
      ASSERT_GE(index, 0);
      const ListSectionLayout layout = listSectionLayout(slot.sections, ListSectionId::Channels);
      // The name is "Ch" plus one character counted up from '1', so only counts up to 9 give digit
      // names.
      const std::u16string name = u"Ch" + std::u16string(1, static_cast<char16_t>(u'1' + i));
      encodeTextField(slot.channel(index).subspan(layout.nameOffset), layout.nameUnits, name);
    }
  }

  static std::string dump(c_codeplug& slot) { return dumpText(describeCodeplug(slot)); }

  CCommon common;
  test::ScriptedPrompt prompt;
};

// The blank codeplug of every template, against the text checked in beside
// this test (scripts/regenerate-dump-goldens.sh writes them anew).
TEST_F(CodeplugDump, BlankCodeplugOfEveryModelIsStableAndMatchesItsGoldenText) {
  const std::pair<int, const char*> models[] = {{kModelMd390, "MD390"},
                                                {kModelUv390, "UV390"},
                                                {kModelMd9600, "MD9600"},
                                                {kModelMd2017, "MD2017"},
                                                {kModelDm1701, "DM-1701"}};
  for (const auto& [code, name] : models) {
    SCOPED_TRACE(name);
    c_codeplug& slot = blank(0, code);
    const std::string first = dump(slot);
    // Dumping twice must give the same text, so describing the codeplug does not change it.
    EXPECT_EQ(dump(slot), first);
    // TAMBERLIN_DUMP_GOLDEN_DIR is a build-defined macro; the golden file is named after the model
    // label.
    EXPECT_EQ(first, readFile(std::string(TAMBERLIN_DUMP_GOLDEN_DIR) + "/" + name + ".txt"));
  }
}

TEST_F(CodeplugDump, OneChangedColourCodeChangesOneLineAndDiffNamesIt) {
  for (const int model : {kModelMd390, kModelUv390}) {
    SCOPED_TRACE(model);
    c_codeplug& before = blank(0, model);
    addChannels(before, 3);
    c_codeplug& after = *common.slot(1);
    // Copies the whole slot, so both codeplugs differ only in the colour code written next.
    after = before;
    writeChannelField(after.channel(1), modelFamily(model), ChannelField::ColourCode, 7);

    const std::vector<std::string> old = lines(dump(before));
    const std::vector<std::string> changed = lines(dump(after));
    ASSERT_EQ(old.size(), changed.size());
    std::vector<std::pair<std::string, std::string>> differing;
    for (size_t i = 0; i < old.size(); ++i) {
      if (old[i] != changed[i]) differing.emplace_back(old[i], changed[i]);
    }
    ASSERT_EQ(differing.size(), 1u);
    // The field line is indented by two spaces under its record's key line.
    EXPECT_EQ(differing[0].first, "  Colour Code: 1");
    EXPECT_EQ(differing[0].second, "  Colour Code: 7");

    const std::vector<RecordChange> changes =
        diffDescriptions(describeCodeplug(before), describeCodeplug(after));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, RecordChangeKind::Changed);
    EXPECT_EQ(changes[0].section, DescribedSection::Channels);
    // Record numbers are 1-based: index 1 is Channel 2.
    EXPECT_EQ(changes[0].number, 2);
    ASSERT_EQ(changes[0].fields.size(), 1u);
    EXPECT_EQ(changes[0].fields[0].name, "Colour Code");
    EXPECT_EQ(changes[0].fields[0].oldValue, "1");
    EXPECT_EQ(changes[0].fields[0].newValue, "7");
    // The text groups changes by section; "~" marks a changed record, followed by its indented
    // fields as old -> new.
    EXPECT_EQ(diffText(changes), "[Channels]\n~ Channel 2 \"Ch2\"\n    Colour Code: 1 -> 7\n");
  }
}

TEST_F(CodeplugDump, ReferencesNameTheRecordByNumberAndName) {
  c_codeplug& slot = blank(0, kModelUv390);
  addChannels(slot, 3);
  ASSERT_EQ(insertContact(slot, -1), 0);
  // Points the first channel at contact 1, the new contact inserted at index 0.
  writeChannelField(slot.channel(0), ModelFamily::Uv, ChannelField::Contact, 1);
  ASSERT_EQ(insertZone(slot, -1), 0);
  ZoneBankView bankA(slot, 0, ZoneBank::A);
  // Bank A of zone 0 lists channel 3 and then channel 1, and the dump keeps that order; bank B
  // stays empty.
  bankA.setMember(0, 3);
  bankA.setMember(1, 1);

  const std::string text = dump(slot);
  EXPECT_NE(text.find("Channel 1 \"Ch1\"\n"), std::string::npos);
  EXPECT_NE(text.find("  Tx Contact Destination: 1 \"New contact\"\n"), std::string::npos);
  EXPECT_NE(text.find("  bank A: 3 \"Ch3\", 1 \"Ch1\"\n  bank B:\n"), std::string::npos);
}

// Names come from the file: whatever they hold, a record stays one key line
// and a field one line.
TEST_F(CodeplugDump, NamesWithQuotesAndLineBreaksStayOnOneLine) {
  c_codeplug& slot = blank(0, kModelMd390);
  addChannels(slot, 1);
  const ListSectionLayout layout = listSectionLayout(slot.sections, ListSectionId::Channels);
  encodeTextField(slot.channel(0).subspan(layout.nameOffset), layout.nameUnits, u"a\"b\\c\nd");
  EXPECT_NE(dump(slot).find("Channel 1 \"a\\\"b\\\\c\\x0Ad\"\n"), std::string::npos);
}

TEST_F(CodeplugDump, DiffListsAddedRemovedAndRenamedRecordsAcrossModels) {
  c_codeplug& before = blank(0, kModelUv390);
  addChannels(before, 2);
  // The two sides are different models, so sections only one of them has appear as added or
  // removed.
  c_codeplug& after = blank(1, kModelMd390);
  addChannels(after, 3);
  const ListSectionLayout layout = listSectionLayout(after.sections, ListSectionId::Channels);
  encodeTextField(after.channel(0).subspan(layout.nameOffset), layout.nameUnits, u"Renamed");

  const std::vector<RecordChange> changes =
      diffDescriptions(describeCodeplug(before), describeCodeplug(after));
  auto find = [&changes](DescribedSection section, RecordChangeKind kind, int number) -> const RecordChange* {
    for (const RecordChange& change : changes) {
      if (change.section == section && change.kind == kind && change.number == number) return &change;
    }
    return nullptr;
  };
  const RecordChange* renamed = find(DescribedSection::Channels, RecordChangeKind::Changed, 1);
  ASSERT_NE(renamed, nullptr);
  // The key of a changed record shows its new name; the name change itself is the first field.
  EXPECT_EQ(renamed->key, "Channel 1 \"Renamed\"");
  EXPECT_EQ(renamed->fields.front().name, "Name");
  EXPECT_EQ(renamed->fields.front().oldValue, "Ch1");
  EXPECT_NE(find(DescribedSection::Channels, RecordChangeKind::Added, 3), nullptr);
  // The 256 KiB radio has no VFOs.
  EXPECT_NE(find(DescribedSection::Vfo, RecordChangeKind::Removed, 1), nullptr);
  // Diffing a description against itself gives no changes.
  EXPECT_TRUE(diffDescriptions(describeCodeplug(before), describeCodeplug(before)).empty());
}

}  // namespace
}  // namespace tamberlin
