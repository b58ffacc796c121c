/*
 * Reads the main window's settings from an INI document and builds the document to write back.
 * Reading turns missing or unparseable keys into unset values or defaults. Writing sets the
 * window's keys first, then copies every key of the previous document that ownedKey does not
 * claim. A key the window owns but now leaves unset is therefore dropped rather than carried over.
 */
#include "session/session_settings.h"

#include <algorithm>
#include <string_view>

namespace tamberlin {

namespace {

constexpr std::string_view kMainForm = "MainForm";
constexpr std::string_view kMisc = "Misc";
constexpr std::string_view kCodePlug = "CodePlug";
constexpr std::string_view kFileDir = "FileDir";
constexpr std::string_view kContacts = "Contacts";
constexpr std::string_view kRecent = "RecentFiles";
constexpr int kRecentKeys = 10;

// Slot 2 gives "File2"; the same names serve the four slot files and the recent-file keys.
std::string fileKey(int slot) { return "File" + std::to_string(slot); }

std::optional<int> integer(const IniDocument& document, std::string_view section, std::string_view key) {
  const auto text = document.value(section, key);
  // Unset both when the key is absent and when parseIniInteger gives nothing.
  return text ? parseIniInteger(*text) : std::nullopt;
}

// Must list every key sessionSettingsDocument writes; otherwise the previous value would be set
// again after the new one.
bool ownedKey(std::string_view section, std::string_view key) {
  static constexpr std::pair<std::string_view, std::string_view> kOwned[] = {
      {kMainForm, "Top"},
      {kMainForm, "Left"},
      {kMainForm, "Width"},
      {kMainForm, "Height"},
      {kMisc, "Style"},
      {kMisc, "WarningBeep"},
      {kMisc, "Tab"},
      {kCodePlug, "Selected"},
      {kCodePlug, "File0"},
      {kCodePlug, "File1"},
      {kCodePlug, "File2"},
      {kCodePlug, "File3"},
      {kFileDir, "CodeplugPath"},
      {kFileDir, "FirmwarePath"},
      {kContacts, "Country"},
      {kFileDir, "DatabaseImportPath"},
  };
  // The recent files are written whole each time: a shorter list leaves no old keys behind.
  if (sameIniName(section, kRecent)) return true;
  return std::any_of(std::begin(kOwned), std::end(kOwned), [&](const auto& owned) {
    return sameIniName(owned.first, section) && sameIniName(owned.second, key);
  });
}

}  // namespace

SessionSettings readSessionSettings(const IniDocument& document) {
  SessionSettings settings;
  settings.top = integer(document, kMainForm, "Top");
  settings.left = integer(document, kMainForm, "Left");
  settings.width = integer(document, kMainForm, "Width");
  settings.height = integer(document, kMainForm, "Height");
  settings.style = document.value(kMisc, "Style");
  // Out-of-range values are pulled in: 7 reads as 3, -1 as 0, and a missing key as 0.
  settings.selectedSlot = std::clamp(integer(document, kCodePlug, "Selected").value_or(0), 0, 3);
  for (int slot = 0; slot < 4; ++slot) {
    settings.slotFiles[static_cast<size_t>(slot)] = document.value(kCodePlug, fileKey(slot)).value_or("");
  }
  settings.codeplugDirectory = document.value(kFileDir, "CodeplugPath");
  settings.firmwareDirectory = document.value(kFileDir, "FirmwarePath");
  // Any nonzero integer turns the beep on; an absent or unparseable value reads as off.
  settings.warningBeep = integer(document, kMisc, "WarningBeep").value_or(0) != 0;
  settings.tab = integer(document, kMisc, "Tab");
  settings.contactsCountry = document.value(kContacts, "Country");
  // Only File0 to File9 are read, and blank entries are skipped, so the list closes up.
  for (int i = 0; i < kRecentKeys; ++i) {
    if (auto file = document.value(kRecent, fileKey(i)); file && !file->empty()) {
      settings.recentFiles.push_back(*file);
    }
  }
  settings.databaseImportDirectory = document.value(kFileDir, "DatabaseImportPath");
  return settings;
}

IniDocument sessionSettingsDocument(const SessionSettings& settings, const IniDocument& previous) {
  IniDocument document;
  const auto setInteger = [&](std::string_view section, std::string_view key,
                              const std::optional<int>& value) {
    if (value) document.set(section, key, std::to_string(*value));
  };
  const auto setText = [&](std::string_view section, std::string_view key,
                           const std::optional<std::string>& value) {
    if (value) document.set(section, key, *value);
  };
  setInteger(kMainForm, "Top", settings.top);
  setInteger(kMainForm, "Left", settings.left);
  setInteger(kMainForm, "Width", settings.width);
  setInteger(kMainForm, "Height", settings.height);
  setText(kMisc, "Style", settings.style);
  // Selected is always written, clamped again so that an out-of-range value in memory still stores
  // 0 to 3.
  document.set(kCodePlug, "Selected", std::to_string(std::clamp(settings.selectedSlot, 0, 3)));
  for (int slot = 0; slot < 4; ++slot) {
    const std::string& file = settings.slotFiles[static_cast<size_t>(slot)];
    if (!file.empty()) document.set(kCodePlug, fileKey(slot), file);
  }
  setText(kFileDir, "CodeplugPath", settings.codeplugDirectory);
  setText(kFileDir, "FirmwarePath", settings.firmwareDirectory);
  document.set(kMisc, "WarningBeep", settings.warningBeep ? "1" : "0");
  setInteger(kMisc, "Tab", settings.tab);
  setText(kContacts, "Country", settings.contactsCountry);
  // Entries past the tenth are not written, matching the ten keys read back.
  for (size_t i = 0; i < settings.recentFiles.size() && i < kRecentKeys; ++i) {
    document.set(kRecent, fileKey(static_cast<int>(i)), settings.recentFiles[i]);
  }
  setText(kFileDir, "DatabaseImportPath", settings.databaseImportDirectory);

  // Example: a previous Misc/Tab=2 with settings.tab unset leaves no Tab key, while an unowned
  // [Radio] key is copied as it was.
  for (const IniDocument::Section& section : previous.sections()) {
    for (const IniDocument::Entry& entry : section.entries) {
      if (!ownedKey(section.name, entry.key)) document.set(section.name, entry.key, entry.value);
    }
  }
  return document;
}

}  // namespace tamberlin
