// The import's fast paths (fields as views into the text, no sort for a list
// that already ascends, no index or country list for the command line) must
// write the very bytes the plain way writes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "databases/csv_fields.h"
#include "databases/dat_container.h"
#include "databases/database_csv.h"
#include "databases/database_parse.h"
#include "databases/last_heard.h"
#include "databases/record_sort.h"
#include "databases/user_database.h"
#include "session/ccommon.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

// The splitter as it was: every field built a character at a time.
std::vector<std::string> plainSplit(std::string_view line) {
  std::vector<std::string> fields;
  std::string current;
  bool quoted = false;
  for (const char c : trimmedField(line)) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ';' || c == '|')) {
      fields.emplace_back(trimmedField(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (quoted) fields.clear();
  const std::string_view last = trimmedField(current);
  if (!last.empty()) fields.emplace_back(last);
  return fields;
}

std::string generatedUsers(int lines) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> gap(1, 9), letter(0, 25);
  std::string csv = "Radio_ID,Callsign,Name,City,State,Country,Remarks\n";
  int id = 1023001;
  for (int i = 0; i < lines; ++i) {
    id += gap(random);
    std::string name;
    for (int k = 0; k < 3 + i % 9; ++k) name.push_back(static_cast<char>('a' + letter(random)));
    csv += std::to_string(id) + ",DL" + std::to_string(i % 10) + name.substr(0, 3) + "," + name + " " + name +
           "," + name + ",BW,Germany,DMR\n";
  }
  return csv;
}

// Lines the tests of the parse already hold: quotes, other separators,
// blanks, control and high bytes, excluded and repeated IDs, out of order.
const char* const kAwkward =
    "Radio_ID,Callsign,Name,City,State,Country,Remarks\n"
    "5,\"E5,X\",\"Doe, John\",c,s,D,DMR\n"
    "3;C3;N|c|s|Land\n"
    "  4 ,  D4  , N , c , s , D \r\n"
    "2049125,NET,Service,c,s,D\n"
    "2,B2,\xe9t\xe9,c\x01,s,D\n"
    "3,C3b,Second,c,s,D\n"
    "1,A1,\"open,c,s,D\n"
    "1,A1,N,\"\",s,D\n"
    "7,G7,N,c,s,D,x,y,z,1,2,3,4,5,6,7,8,9\n";

// The .dat file as the plain way writes it: the parse's records through the
// full sort, then saved.
std::vector<uint8_t> plainDat(const std::string& csv) {
  const ParsedDatabaseCsv parsed = parseDatabaseCsv(
      kDetectKind, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(csv.data()), csv.size()),
      silentProgress());
  const std::vector<uint8_t> sorted =
      sortedUniqueRecords(std::span<const uint8_t>(parsed.records), silentProgress());
  return encodeDatFile(kUserDatabaseMagic, static_cast<uint32_t>(sorted.size() / DatabaseEntryView::kSize),
                       sorted)
      .bytes;
}

// The user-database file that a command-line import of `csv` writes into an
// empty folder.
std::vector<uint8_t> importedFile(const std::string& csv) {
  test::TempDir dir;
  const std::string path = dir.write("users.csv", std::vector<uint8_t>(csv.begin(), csv.end()));
  CCommon common;
  UserDatabase database(common, dir.path());
  LastHeardList lastHeard(dir.path());
  DatabaseParseOptions commandLine;
  commandLine.forWindow = false;
  const bool imported = importDatabase(path, {database, lastHeard}, silentProgress(), commandLine).ok();
  EXPECT_TRUE(imported);
  return imported ? test::TempDir::read(database.filePath().string()) : std::vector<uint8_t>{};
}

TEST(ImportFastPath, WritesTheSameBytesAsThePlainWay) {
  for (const std::string& csv : {generatedUsers(300000), std::string(kAwkward)}) {
    size_t start = 0;
    CsvFieldSplitter splitter;
    while (start < csv.size()) {
      const size_t end = std::min(csv.find('\n', start), csv.size());
      const std::string_view line = std::string_view(csv).substr(start, end - start);
      const auto& views = splitter.split(line);
      ASSERT_EQ(std::vector<std::string>(views.begin(), views.end()), plainSplit(line)) << line;
      start = end + 1;
    }

    EXPECT_EQ(importedFile(csv), plainDat(csv));
  }
}

// The file the import has always written for the generated list: its size
// and CRC-32, so a faster parse or save cannot drift from it unseen (the plain
// way above shares the parse and the save with the import).
TEST(ImportFastPath, TheGeneratedListGivesTheFileItAlwaysGave) {
  const std::string csv = generatedUsers(300000);
  const std::vector<uint8_t> file = importedFile(csv);
  EXPECT_EQ(file.size(), 8930149u);
  EXPECT_EQ(crc32(0, file.data(), static_cast<uInt>(file.size())), 0x356427ceu);
}

// A large text is read in two halves at once: its records must be those of
// its lines in order, as pieces small enough to be read in one walk give them,
// awkward lines and a half that starts on any of them included.
TEST(ImportFastPath, ALargeTextGivesTheRecordsOfItsLinesInOrder) {
  const char* const lines[] = {"%d,\"E5,X\",\"Doe, John\",c,s,D,DMR\n",
                               "%d;C3;N|c|s|Land\n",
                               "  %d ,  D4  , N , c , s , D \r\n",
                               "%d,B2,\xe9t\xe9,c\x01,s,D\n",
                               "%d,A1,\"open,c,s,D\n",
                               "\n",
                               "%d,A1,N,\"\",s,D\n",
                               "short\n",
                               "%d,G7,N,c,s,D,x,y,z,1,2,3,4,5,6,7,8,9\n"};
  std::string body;
  for (int i = 0; body.size() < (size_t{3} << 20); ++i) {
    char line[96];
    std::snprintf(line, sizeof line, lines[i % std::size(lines)], 1000 + i);
    body += line;
  }
  const auto parse = [](int kind, std::string_view text) {
    return parseDatabaseCsv(
               kind, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
               silentProgress())
        .records;
  };
  std::vector<uint8_t> pieces;
  for (size_t start = 0; start < body.size();) {
    const size_t end = body.find('\n', std::min(start + 50000, body.size() - 1)) + 1;
    const std::vector<uint8_t> piece =
        parse(kUserDatabaseKind, std::string_view(body).substr(start, end - start));
    pieces.insert(pieces.end(), piece.begin(), piece.end());
    start = end;
  }
  ASSERT_GT(pieces.size(), 0u);
  EXPECT_EQ(parse(kDetectKind, "Radio_ID,Callsign,Name,City,State,Country,Remarks\n" + body), pieces);
  EXPECT_EQ(parse(kUserDatabaseKind, body), pieces);
}

}  // namespace
}  // namespace tamberlin
