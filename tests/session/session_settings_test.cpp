/*
 * Tests the INI reader and writer, how SessionSettings maps to and from INI keys, and where the
 * settings file is placed. Documents are built from text, from set calls or from real files in a
 * temporary directory, and then read back to check the values.
 */
#include "session/session_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "session/settings_location.h"
#include "support/ini_document.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

// Section and key names match without regard to case, and the first of two equal keys wins. A
// quoted value loses its quotes and the spaces around it. Lines starting with ";" and lines
// without "=" are skipped.
TEST(IniDocument, ReadsAWindowsSettingsFileAsWritten) {
  // Written by the Windows program: CRLF, mixed case, raw backslashes, quotes.
  const IniDocument ini = IniDocument::parse(
      "; remembered codeplugs\r\n[codeplug]\r\nfile0=C:\\radio\\a.rdt\r\nFILE1 = \"D:\\b, c.rdt\" \r\n"
      "File0=ignored\r\nnot a key line\r\n[Misc]\r\nStyle=Windows\r\n");
  EXPECT_EQ(ini.value("CodePlug", "File0"), "C:\\radio\\a.rdt");
  EXPECT_EQ(ini.value("CodePlug", "File1"), "D:\\b, c.rdt");
  EXPECT_EQ(ini.value("MISC", "style"), "Windows");
  EXPECT_EQ(ini.value("Misc", "Tab"), std::nullopt);
  EXPECT_EQ(ini.value("Nowhere", "Style"), std::nullopt);
}

// Values that would change when read back keep their spaces, tabs and quotes in the written text.
// A line break becomes two spaces, so "two=three" never becomes a key of its own.
TEST(IniDocument, KeepsValuesThatWouldNotReadBackUnchanged) {
  IniDocument ini;
  ini.set("A", "Quoted", "\"x\"");
  ini.set("A", "Broken", "one\r\ntwo=three");
  // Replacing a key in place also means "a" stays one section with "A", as the last check shows.
  ini.set("a", "quoted", "\"y\"");  // same key, other case: replaced in place
  ini.set("A", "Padded", " Norway ");
  ini.set("A", "Tab", "\tx");
  const IniDocument again = IniDocument::parse(ini.text());
  EXPECT_EQ(again.value("A", "Padded"), " Norway ");
  EXPECT_EQ(again.value("A", "Tab"), "\tx");
  EXPECT_EQ(again.value("A", "Quoted"), "\"y\"");
  EXPECT_EQ(again.value("A", "Broken"), "one  two=three");
  EXPECT_EQ(again.value("A", "two"), std::nullopt);
  ASSERT_EQ(again.sections().size(), 1u);
}

TEST(IniDocument, ParsesOnlyWholeNumbers) {
  // Signs and surrounding spaces are accepted. Empty text, a lone sign, trailing characters and
  // numbers too large for an int give no value.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"7", 7},
      {" -2 ", -2},
      {"+3", 3},
      {"0", 0},
      {"", std::nullopt},
      {"x", std::nullopt},
      {"3x", std::nullopt},
      {"99999999999", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseIniInteger(text), expected) << "'" << text << "'";
}

TEST(SessionSettings, SelectedSlotIsClampedToTheFourSlots) {
  // Values outside 0 to 3 are clamped to the nearest slot, and text that is not a number gives
  // slot 0, as does a missing key.
  const std::pair<const char*, int> cases[] = {{"7", 3}, {"-2", 0}, {"2", 2}, {"3", 3}, {"junk", 0}};
  for (const auto& [text, slot] : cases) {
    const IniDocument ini = IniDocument::parse(std::string("[CodePlug]\nSelected=") + text + "\n");
    EXPECT_EQ(readSessionSettings(ini).selectedSlot, slot) << text;
  }
  EXPECT_EQ(readSessionSettings(IniDocument()).selectedSlot, 0);
}

// Absent keys leave the optional settings empty and the slot files as empty strings.
TEST(SessionSettings, MissingKeysStayUnset) {
  const SessionSettings settings = readSessionSettings(IniDocument::parse("[Misc]\nWarningBeep=1\nTab=4\n"));
  EXPECT_TRUE(settings.warningBeep);
  EXPECT_EQ(settings.tab, 4);
  EXPECT_FALSE(settings.top.has_value());
  EXPECT_FALSE(settings.style.has_value());
  EXPECT_FALSE(settings.codeplugDirectory.has_value());
  EXPECT_FALSE(settings.contactsCountry.has_value());
  EXPECT_EQ(settings.slotFiles[0], "");
}

TEST(SessionSettings, WritesTheKeysInTheirOrderAndKeepsOthers) {
  SessionSettings settings;
  settings.top = 10;
  settings.left = 20;
  settings.width = 900;
  settings.height = 600;
  settings.style = "Fusion";
  settings.selectedSlot = 2;
  settings.slotFiles = {"/a.rdt", "", "/c.rdt", ""};
  settings.codeplugDirectory = "/codeplugs";
  settings.firmwareDirectory = "/firmware";
  settings.warningBeep = true;
  settings.tab = 12;
  settings.contactsCountry = "Germany";

  // A stale File1 of the window's own goes; the radio window's key stays.
  const IniDocument previous =
      IniDocument::parse("[Radio]\nSimulated=1\n[CodePlug]\nFile1=/old.rdt\nExtra=kept\n[misc]\nstyle=Old\n");
  // Known sections are written in a fixed order, and sections the settings do not know follow
  // unchanged. Empty slot files are not written, so the old File1 goes. An unknown key in a known
  // section survives, and the old style is replaced.
  EXPECT_EQ(sessionSettingsDocument(settings, previous).text(),
            "[MainForm]\nTop=10\nLeft=20\nWidth=900\nHeight=600\n"
            "[Misc]\nStyle=Fusion\nWarningBeep=1\nTab=12\n"
            "[CodePlug]\nSelected=2\nFile0=/a.rdt\nFile2=/c.rdt\nExtra=kept\n"
            "[FileDir]\nCodeplugPath=/codeplugs\nFirmwarePath=/firmware\n"
            "[Contacts]\nCountry=Germany\n"
            "[Radio]\nSimulated=1\n");
}

TEST(SessionSettings, ReadBackGivesWhatWasWritten) {
  test::TempDir dir;
  SessionSettings settings;
  settings.selectedSlot = 1;
  // A name with spaces and a comma must survive a write and read through a real file.
  settings.slotFiles = {"", "/home/ham/my codeplug, v2.rdt", "", ""};
  settings.warningBeep = false;
  const std::filesystem::path file = dir.path() / "tamberlin.ini";
  ASSERT_TRUE(writeIniFile(file, sessionSettingsDocument(settings, {})));
  const SessionSettings read = readSessionSettings(readIniFile(file));
  EXPECT_EQ(read.selectedSlot, 1);
  EXPECT_EQ(read.slotFiles, settings.slotFiles);
  EXPECT_FALSE(read.warningBeep);
  EXPECT_FALSE(read.contactsCountry.has_value());
}

// The list is rewritten whole: a shorter one leaves none of the old keys.
TEST(SessionSettings, RecentFilesReplaceTheOldList) {
  // Ten old entries, File0 to File9, which a list of two must replace.
  IniDocument previous;
  for (int i = 0; i < 10; ++i)
    previous.set("RecentFiles", "File" + std::to_string(i), "/old" + std::to_string(i));
  SessionSettings settings;
  settings.recentFiles = {"/home/ham/b.rdt", "/home/ham/a.rdt"};
  const IniDocument written = sessionSettingsDocument(settings, previous);
  EXPECT_EQ(readSessionSettings(written).recentFiles, settings.recentFiles);
  // Only File0 and File1 are written; the old File2 is gone.
  EXPECT_EQ(written.value("RecentFiles", "File2"), std::nullopt);
}

TEST(SessionSettings, AnAnsiFileFromWindowsReadsAsWritten) {
  test::TempDir dir;
  const std::string path =
      dir.write("tamberlin.ini", {'[', 'C', 'o', 'd', 'e', 'P', 'l',  'u',  'g', ']', '\n', 'F', 'i',
                                  'l', 'e', '0', '=', 'C', ':', '\\', 0xE9, '.', 'r', 'd',  't', '\n'});
  // The single byte 0xE9, which is not valid UTF-8, reads back as the character U+00E9.
  EXPECT_EQ(readSessionSettings(readIniFile(path)).slotFiles[0], "C:\\\u00e9.rdt");
}

TEST(SessionSettings, AFailedWriteLeavesTheOldFile) {
  test::TempDir dir;
  // Writing into a folder that does not exist fails and creates nothing, and reading a missing
  // file gives an empty document.
  EXPECT_FALSE(writeIniFile(dir.path() / "missing folder" / "tamberlin.ini", IniDocument()));
  EXPECT_TRUE(readIniFile(dir.path() / "missing folder" / "tamberlin.ini").sections().empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SettingsLocation, BesideTheProgramUnlessItsFolderIsReadOnly) {
  // With a writable program folder, the settings file sits beside the program and takes the
  // program's name with an ".ini" extension.
  const SettingsLocation portable =
      settingsLocation("/opt/tamberlin/tamberlin", true, "/home/ham/.config/Tamberlin");
  EXPECT_EQ(portable.settingsFile, "/opt/tamberlin/tamberlin.ini");
  EXPECT_EQ(portable.dataDirectory, "/opt/tamberlin");

  // When the program folder is not writable, both the settings file and the data move to the
  // configuration directory given.
  const SettingsLocation installed =
      settingsLocation("/usr/bin/tamberlin", false, "/home/ham/.config/Tamberlin");
  EXPECT_EQ(installed.settingsFile, "/home/ham/.config/Tamberlin/tamberlin.ini");
  EXPECT_EQ(installed.dataDirectory, "/home/ham/.config/Tamberlin");

  // An ".exe" extension is replaced, and the case of the name is kept.
  EXPECT_EQ(settingsLocation("C:/Ham/Tamberlin.exe", true, "").settingsFile, "C:/Ham/Tamberlin.ini");
}

}  // namespace
}  // namespace tamberlin
