#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/cell_table.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "session/ccommon.h"
#include "support/unicode.h"

namespace tamberlin::test {

// A blank codeplug in slot 0 with the channels and contacts a signalling
// system can name, and the table under test over it.
class SignallingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelMd380, silent), PlaceResult::Placed);
    slot = common.slot(0);
  }
  CellTable::SlotSource source() {
    return [this] { return slot; };
  }
  // Channels 1..n with the given modes ('a' analogue, 'd' digital), named C1, C2, ...
  void addChannels(const std::string& modes) {
    for (size_t i = 0; i < modes.size(); ++i) {
      initialiseChannel(*slot, static_cast<int>(i), utf8ToUtf16("C" + std::to_string(i + 1)));
      std::span<uint8_t> record = slot->channel(static_cast<int>(i));
      record[0] = static_cast<uint8_t>(
          (record[0] & ~0x03) | (modes[i] == 'd' ? ChannelRecord::kDigital : ChannelRecord::kAnalogue));
    }
  }
  void addContacts(int n) {
    for (int i = 0; i < n; ++i) initContactRecord(slot->contact(i), utf8ToUtf16("K" + std::to_string(i + 1)));
  }
  // Every cell text of a row.
  static std::vector<std::string> rowTexts(const CellTable& table, int row) {
    std::vector<std::string> texts;
    for (size_t column = 0; column < table.headers().size(); ++column)
      texts.push_back(table.text(row, static_cast<int>(column)));
    return texts;
  }
  static std::vector<std::string> choiceTexts(const CellTable& table, int row, int column) {
    std::vector<std::string> texts;
    for (const ChoiceItem& item : table.choices(row, column)) texts.push_back(item.text);
    return texts;
  }
  // The value of the item shown with `text`; fails when none is.
  static int valueOf(const CellTable& table, int row, int column, const std::string& text) {
    for (const ChoiceItem& item : table.choices(row, column)) {
      if (item.text == text) return item.value;
    }
    ADD_FAILURE() << "no choice " << text;
    return -1;
  }

  CCommon common;
  c_codeplug* slot = nullptr;
};

}  // namespace tamberlin::test
