/*
 * Test support for the database parser: RecordingProgress stands in for the window's progress
 * display and keeps every call it receives. DatabaseFixture builds a user database and a
 * last-heard list over one temporary folder. Tests call parse(), which passes the text as bytes to
 * parseDatabase with both lists and the recorder. They then read the results back through users(),
 * heard() and ids().
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "databases/database_csv.h"
#include "databases/database_parse.h"
#include "databases/database_progress.h"
#include "databases/last_heard.h"
#include "databases/user_database.h"
#include "session/ccommon.h"
#include "support/temp_dir.h"

namespace tamberlin::test {

// Keeps what the status label and the progress bar were told.
class RecordingProgress final : public DatabaseProgress {
 public:
  void status(std::string_view text) override { statuses.emplace_back(text); }
  void setRange(int maximum) override { ranges.push_back(maximum); }
  void setPosition(int value) override { positions.push_back(value); }
  void hide() override { ++hides; }

  // Compares each whole status text exactly. Tests clear statuses between cases so that a message
  // from an earlier case cannot satisfy a later check.
  bool showed(std::string_view text) const {
    for (const std::string& s : statuses) {
      if (s == text) return true;
    }
    return false;
  }

  std::vector<std::string> statuses;
  std::vector<int> ranges;
  std::vector<int> positions;
  int hides = 0;
};

inline std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The window's two lists over a fresh data folder.
class DatabaseFixture : public ::testing::Test {
 protected:
  int parse(int kind, std::string_view text) {
    return static_cast<int>(parseDatabase(kind, bytesOf(text), {database, lastHeard}, progress));
  }
  const DatabaseRecordSet& users() const { return *database.records(); }
  const DatabaseRecordSet& heard() const { return *lastHeard.records(); }
  std::vector<int32_t> ids(const DatabaseRecordSet& records) const {
    std::vector<int32_t> out;
    for (size_t i = 0; i < records.size(); ++i) out.push_back(records[i].radioId());
    return out;
  }

  // Member order matters: dir and common are built before database and lastHeard, which are
  // constructed from them.
  TempDir dir;
  CCommon common;
  UserDatabase database{common, dir.path()};
  LastHeardList lastHeard{dir.path()};
  RecordingProgress progress;
};

}  // namespace tamberlin::test
