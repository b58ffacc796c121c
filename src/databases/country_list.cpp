/*
 * Gathers the distinct countries of a record set and turns them into the choices of a country
 * filter. distinctCountries walks the records once through a callback and buildCountryList wraps
 * that walk in progress text. countryFilterChoices puts "All " before the countries and a blank
 * after each, and countryFilterSelection finds a remembered text among those choices with blanks
 * trimmed on both sides.
 */
#include "databases/country_list.h"

#include <algorithm>
#include <unordered_set>

#include "databases/csv_fields.h"

namespace tamberlin {

std::vector<std::string> distinctCountries(size_t count,
                                           const std::function<std::string_view(size_t)>& countryOf) {
  // The set holds the views as countryOf returns them, so duplicates are found without copying;
  // only the first sighting of a country is copied into the result.
  std::unordered_set<std::string_view> seen;
  std::vector<std::string> countries;
  for (size_t i = 0; i < count; ++i) {
    // Cutting before the duplicate check means two countries that agree in their first 63
    // characters count as one.
    const std::string_view country = countryOf(i).substr(0, 63);
    if (!country.empty() && seen.insert(country).second) countries.emplace_back(country);
  }
  // Plain string order compares character codes, so "Zambia" sorts before "austria".
  std::sort(countries.begin(), countries.end());
  return countries;
}

std::vector<std::string> buildCountryList(const DatabaseRecordSet& records, DatabaseProgress& progress) {
  progress.status("Building the country list ");
  std::vector<std::string> countries =
      distinctCountries(records.size(), [&records](size_t i) { return records[i].country(); });
  progress.status("");
  return countries;
}

std::vector<std::string> countryFilterChoices(const std::vector<std::string>& countries) {
  // "All " is always index 0, which countryFilterSelection returns whenever nothing else matches.
  std::vector<std::string> choices{"All "};
  choices.reserve(countries.size() + 1);
  for (const std::string& country : countries) choices.push_back(country + " ");
  return choices;
}

size_t countryFilterSelection(const std::vector<std::string>& choices, std::string_view remembered) {
  // The settings file does not keep the blank after a remembered country.
  const std::string_view wanted = trimmedField(remembered);
  if (wanted.empty()) return 0;
  const auto found = std::find_if(choices.begin(), choices.end(), [wanted](const std::string& choice) {
    // Both sides are trimmed, so a remembered "Germany" matches the choice "Germany ", and a
    // remembered "All" matches index 0.
    return trimmedField(choice) == wanted;
  });
  return found != choices.end() ? static_cast<size_t>(found - choices.begin()) : 0;
}

}  // namespace tamberlin
