#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "codeplug/bcd_frequency.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/list_engine.h"
#include "codeplug/text_field.h"
#include "databases/repeater_view.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/repeaters/add_to_channels.h"
#include "repeater_fixture.h"
#include "session/ccommon.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

using test::bytesOf;
using test::repeaterLine;
using test::TempDir;
using RepeaterFile = test::RepeaterFixture;

TEST_F(RepeaterFile, ParseSavesAndTheNextStartLoadsIt) {
  ASSERT_EQ(parse(repeaterLine("2", "B", "439.1", "1", "-7.6", "Germany") +
                  repeaterLine("1", "A", "145.6", "2", "-0.6", "Austria")),
            RepeaterParseResult::Ok);
  ASSERT_TRUE(std::filesystem::exists(database.filePath()));
  const auto file = TempDir::read(database.filePath().string());
  ASSERT_GE(file.size(), 33u);
  EXPECT_EQ(file[0] | file[1] << 8 | file[2] << 16 | uint32_t{file[3]} << 24, 0xAD6A3E97u);
  EXPECT_EQ(file[8], 2);  // compressed

  RepeaterDatabase again(dir.path());
  EXPECT_EQ(again.load(progress), RepeaterLoadResult::Ok);
  ASSERT_EQ(again.records()->size(), 2u);
  EXPECT_EQ((*again.records())[0].repeaterId(), 1);
  EXPECT_EQ((*again.records())[1].offsetHz(), -7600000);
  EXPECT_EQ(again.countries(), (std::vector<std::string>{"Austria", "Germany"}));
  EXPECT_EQ(progress.statuses.back(), "");
}

TEST_F(RepeaterFile, AnEmptyListIsSavedAndLoadsEmpty) {
  ASSERT_EQ(parse("1,A,,,,145.6,1\n"), RepeaterParseResult::Ok);
  ASSERT_TRUE(database.remove({0}, progress));
  EXPECT_TRUE(std::filesystem::exists(database.filePath()));
  RepeaterDatabase again(dir.path());
  EXPECT_EQ(again.load(progress), RepeaterLoadResult::Ok);
  EXPECT_TRUE(again.records()->empty());
}

TEST_F(RepeaterFile, DamagedFilesLoadEmptyWithTheirStatusText) {
  ASSERT_EQ(parse(repeaterLine("1", "A", "145.6", "1") + repeaterLine("2", "B", "145.7", "1")),
            RepeaterParseResult::Ok);
  const auto good = TempDir::read(database.filePath().string());
  const std::string path = database.filePath().string();
  struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    RepeaterLoadResult result;
    const char* status;
  };
  const Damage damages[] = {
      {"missing", nullptr, RepeaterLoadResult::CannotOpen, "error: file open "},
      {"header only", [](auto& f) { f.resize(33); }, RepeaterLoadResult::FileTooShort, "error: file size "},
      {"magic", [](auto& f) { f[0] ^= 1; }, RepeaterLoadResult::WrongMagic, "error: file header "},
      {"header crc", [](auto& f) { f[4] ^= 1; }, RepeaterLoadResult::HeaderCrcWrong, "error: file header "},
      {"truncated block", [](auto& f) { f.pop_back(); }, RepeaterLoadResult::CompressedSizeWrong,
       "error: file read "},
      {"block", [](auto& f) { f.back() ^= 0x55; }, RepeaterLoadResult::BlockCorrupt, "error: file corrupt "},
  };
  for (const Damage& d : damages) {
    std::filesystem::remove(database.filePath());
    if (d.apply) {
      std::vector<uint8_t> bytes = good;
      d.apply(bytes);
      dir.write(kRepeaterDatabaseFileName, bytes);
    }
    test::RecordingProgress seen;
    test::ScriptedPrompt nobody;
    RepeaterDatabase loaded(dir.path());
    EXPECT_EQ(loaded.load(seen), d.result) << d.name;
    EXPECT_TRUE(loaded.records()->empty()) << d.name;
    EXPECT_EQ(seen.statuses.back(), d.status + path) << d.name;
  }
}

TEST_F(RepeaterFile, DeleteRemovesSavesAndRebuildsTheCountries) {
  ASSERT_EQ(parse(repeaterLine("1", "A", "145.6", "1", "", "Austria") + repeaterLine("2", "B", "145.7", "1") +
                  repeaterLine("3", "C", "145.8", "1")),
            RepeaterParseResult::Ok);
  EXPECT_TRUE(database.remove({2, 0}, progress));
  EXPECT_EQ(ids(), (std::vector<int32_t>{2}));
  EXPECT_EQ(database.countries(), (std::vector<std::string>{"Germany"}));
  RepeaterDatabase again(dir.path());
  again.load(progress);
  EXPECT_EQ(again.records()->size(), 1u);
  EXPECT_FALSE(database.remove({7}, progress));
}

TEST_F(RepeaterFile, ImportReadsTheFileAndNamesEachFailure) {
  const std::string csv = dir.write("rptrs.csv", bytesOf(repeaterLine("5", "E", "145.6", "1")));
  EXPECT_EQ(database.import("  " + csv + " ", false, progress, prompt), RepeaterImportResult::Ok);
  EXPECT_EQ(records().size(), 1u);

  EXPECT_EQ(database.import("   ", false, progress, prompt), RepeaterImportResult::EmptyPath);
  const std::string missing = dir.file("missing.csv");
  EXPECT_EQ(database.import(missing, false, progress, prompt), RepeaterImportResult::CannotOpen);
  EXPECT_EQ(progress.statuses.back(), "error: file open " + missing + " ");
  EXPECT_TRUE(prompt.shown.empty());

  const std::string empty = dir.write("empty.csv", {});
  EXPECT_EQ(database.import(empty, false, progress, prompt), RepeaterImportResult::EmptyFile);
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"error: file size "}));
  EXPECT_EQ(records().size(), 1u);
}

TEST_F(RepeaterFile, OneRepeatedIdKeepsOneRecord) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += repeaterLine("77", "R" + std::to_string(i), "145.6", "1");
  ASSERT_EQ(parse(text), RepeaterParseResult::Ok);
  EXPECT_EQ(ids(), (std::vector<int32_t>{77}));
}

// Repeaters into the channels of an MD380 codeplug.
class AddRepeatersToChannels : public test::RepeaterFixture {
 protected:
  void SetUp() override {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelMd380, silent), PlaceResult::Placed);
    slot = common.slot(0);
    section = channelListSection(*slot);
    ASSERT_EQ(parse("1,DB0ONE,,,,439.1,5,-7.6\n"
                    "2,ABCDEFGHIJKLMNO,,,,145.6,15,-0.6\n"
                    "3,NOFREQ,,,,0,1\n"),
              RepeaterParseResult::Ok);
  }
  ListEngine channels() const { return ListEngine(*slot, section); }
  // Fills the channel list so that `free` records stay free.
  void leaveFree(int free) {
    for (int i = channels().used(); i < channels().capacity() - free; ++i)
      initialiseChannel(*slot, i, u"Busy");
  }
  std::u16string name(int index) const {
    return decodeTextField(ChannelRecord(slot->channel(index)).name(), 16);
  }

  CCommon common;
  c_codeplug* slot = nullptr;
  ListSection section;
};

TEST_F(AddRepeatersToChannels, TwoDigitalChannelsPerRepeater) {
  const int first = channels().used();
  const std::vector<uint32_t> picked{0, 2, 1};
  const AddToChannelsOutcome outcome = addRepeatersToChannels(slot, records(), picked, true, prompt);
  EXPECT_EQ(outcome.result, AddToChannelsResult::Added);
  EXPECT_EQ(outcome.channelsWritten, 4);
  EXPECT_EQ(channels().used(), first + 4);
  EXPECT_EQ(name(first), u"DB0ONE S1");
  EXPECT_EQ(name(first + 1), u"DB0ONE S2");
  // A 15-character call sign: the name codec keeps 16 characters, the
  // last of them the blank before "S1".
  EXPECT_EQ(name(first + 2), u"ABCDEFGHIJKLMNO");
  EXPECT_EQ(ChannelRecord(slot->channel(first + 2)).name()[30], ' ');
  const ChannelRecord s1(slot->channel(first));
  const ChannelRecord s2(slot->channel(first + 1));
  EXPECT_TRUE(s1.isDigital());
  EXPECT_EQ((s1.bytes()[1] >> 2) & 3, 1);
  EXPECT_EQ((s2.bytes()[1] >> 2) & 3, 2);
  EXPECT_EQ(s1.bytes()[1] >> 4, 5);
  EXPECT_DOUBLE_EQ(decodeBcdFrequencyMhz(s1.rxFrequency()), 439.1);
  EXPECT_DOUBLE_EQ(decodeBcdFrequencyMhz(s1.txFrequency()), 431.5);
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"Added 4 new channels .. 2 slots per repeater"}));
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
}

TEST_F(AddRepeatersToChannels, RunningOutOfChannelsStopsWithAMessage) {
  leaveFree(3);
  const int first = channels().used();
  const std::vector<uint32_t> picked{0, 1};
  const AddToChannelsOutcome outcome = addRepeatersToChannels(slot, records(), picked, true, prompt);
  EXPECT_EQ(outcome.result, AddToChannelsResult::NoChannelSpace);
  EXPECT_EQ(outcome.channelsWritten, 3);
  EXPECT_EQ(name(first + 2), u"ABCDEFGHIJKLMNO");
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"No more channel space available.",
                                                      "Added 3 new channels .. 2 slots per repeater"}));
}

TEST_F(AddRepeatersToChannels, FullListOrNoCodeplugChangesNothing) {
  leaveFree(0);
  const std::vector<uint8_t> before = slot->buffer;
  const std::vector<uint32_t> picked{0};
  EXPECT_EQ(addRepeatersToChannels(slot, records(), picked, false, prompt).result,
            AddToChannelsResult::NoChannelSpace);
  EXPECT_EQ(slot->buffer, before);
  EXPECT_EQ(addRepeatersToChannels(common.slot(1), records(), picked, false, prompt).result,
            AddToChannelsResult::NoCodeplug);
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"No more channel space available.",
                                                      "No codeplug to add channels too."}));
}

}  // namespace
}  // namespace tamberlin
