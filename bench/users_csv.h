/*
 * Writes a users CSV in the download's layout whose content depends only on the arguments: every
 * generator draws from a 42-seeded std::mt19937 in a fixed order, so two calls with the same line
 * count give the same bytes. The helpers for names and call signs share that one generator, so
 * changing the order or the number of draws changes every later line.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A user database CSV as the download has it, generated the same way every time.
namespace tamberlin::bench {

// Draws the length first, then one letter per character, capitalising only the first when asked;
// e.g. length 4 with capital gives something like "Kelo".
inline std::string word(std::mt19937& random, size_t minLength, size_t maxLength, bool capital) {
  std::uniform_int_distribution<size_t> length(minLength, maxLength);
  std::uniform_int_distribution<int> letter(0, 25);
  std::string text;
  const size_t n = length(random);
  for (size_t i = 0; i < n; ++i)
    text.push_back(static_cast<char>((capital && i == 0 ? 'A' : 'a') + letter(random)));
  return text;
}

// A prefix, one digit and two or three letters, all made upper case, e.g. "HB9" + "4" + "kq"
// becomes "HB94KQ".
inline std::string callSign(std::mt19937& random) {
  static const char* const prefixes[] = {"DL", "G", "F", "ON", "PA", "OE", "HB9", "K", "W", "VK", "JA", "EA"};
  std::uniform_int_distribution<int> prefix(0, 11), digit(0, 9);
  std::string text = prefixes[prefix(random)] + std::to_string(digit(random)) + word(random, 2, 3, false);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Seven fields, ascending unique IDs as the download has them; with
// `repeatedId` every line carries that one ID.
inline void writeUsersCsv(const std::filesystem::path& path, int lines, int repeatedId) {
  static const char* const countries[] = {"Germany",     "United States", "United Kingdom", "France",
                                          "Netherlands", "Italy",         "Spain",          "Australia",
                                          "Japan",       "Brazil",        "Austria",        "Canada"};
  std::mt19937 random(42);
  std::uniform_int_distribution<int> country(0, 11), gap(1, 9);
  std::ofstream out(path, std::ios::binary);
  out << "Radio_ID,Callsign,Name,City,State,Country,Remarks\n";
  int id = 1023001;
  for (int i = 0; i < lines; ++i) {
    // The gap is drawn even when repeatedId is set, so the random sequence and every other field
    // match the unique-ID file line for line; only the ID column differs. A repeatedId of 0 or
    // less keeps the ascending IDs.
    id += gap(random);
    out << (repeatedId > 0 ? repeatedId : id) << ',' << callSign(random) << ',' << word(random, 3, 8, true)
        << ' ' << word(random, 4, 10, true) << ',' << word(random, 4, 12, true) << ','
        << word(random, 4, 14, true) << ',' << countries[country(random)] << ",DMR\n";
  }
}

}  // namespace tamberlin::bench
