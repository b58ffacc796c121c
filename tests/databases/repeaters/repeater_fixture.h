#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "databases/repeater_database.h"
#include "databases/user_database/database_fixture.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin::test {

// One list line with the fields a test cares about; the rest as a list
// server writes them.
inline std::string repeaterLine(std::string_view id, std::string_view call, std::string_view mhz,
                                std::string_view colourCode, std::string_view offset = "-0.6",
                                std::string_view country = "Germany") {
  return std::string(id) + "," + std::string(call) + ",Berlin,Berlin," + std::string(country) + "," +
         std::string(mhz) + "," + std::string(colourCode) + "," + std::string(offset) +
         ",Peer,TS1 TS2,DL1ABC,\"Tower, 40 m\",12,BM\n";
}

// The repeater list of a fresh data folder.
class RepeaterFixture : public ::testing::Test {
 protected:
  RepeaterParseResult parse(std::string_view text, bool debug = false) {
    return database.parse(bytesOf(text), debug, progress);
  }
  const RepeaterRecordSet& records() const { return *database.records(); }
  std::vector<int32_t> ids() const {
    std::vector<int32_t> out;
    for (size_t i = 0; i < records().size(); ++i) out.push_back(records()[i].repeaterId());
    return out;
  }
  std::string log() const {
    const auto bytes = TempDir::read(database.parseLogPath().string());
    return {bytes.begin(), bytes.end()};
  }

  TempDir dir;
  RepeaterDatabase database{dir.path()};
  RecordingProgress progress;
  ScriptedPrompt prompt;
};

}  // namespace tamberlin::test
