/*
 * Supplies the fixed text of the Help menu's key list and the About box; only the About text
 * varies, taking its version and build stamp from BuildInfo.
 */
#include "session/help_texts.h"

#include <cstdio>

namespace tamberlin {

std::string keyboardShortcutsText() {
  // Each line holds one tab between the key and its description, and blank lines separate the
  // groups.
  return "Ctrl+N\tNew codeplug\n"
         "Ctrl+O\tOpen a codeplug file\n"
         "Ctrl+S\tSave\n"
         "Ctrl+Shift+S\tSave as\n"
         "Ctrl+Q\tExit\n"
         "\n"
         "In a list:\n"
         "Ctrl+C\tCopy the selected records\n"
         "Ctrl+X\tCut the selected records\n"
         "Ctrl+V\tPaste records behind the last one\n"
         "Del\tDelete the selected records\n"
         "Ctrl+A\tSelect all records\n"
         "Ctrl+Up / Ctrl+Down\tMove the selection by 1 place\n"
         "Ctrl+Shift+Up / Ctrl+Shift+Down\tMove the selection by 10 places\n"
         "Double-click\tEdit the cell in place\n"
         "Enter\tCommit an in-place edit\n"
         "Esc\tCancel an in-place edit or close an open list\n"
         "\n"
         "Esc\tClose the program when nothing else takes it\n";
}

std::string aboutText(const BuildInfo& build) {
  char version[64];
  // Three ints fit well inside 64 characters; major 1, minor 2 and release 3 give "1.2.3".
  std::snprintf(version, sizeof version, "%d.%d.%d", build.major, build.minor, build.release);
  // The build date and time are inserted as given, with one space between them.
  return std::string("Tamberlin ") + version +
         "\n"
         "Codeplug editor for DMR and analogue radios\n"
         "\n"
         "Built " +
         build.date + " " + build.time +
         "\n"
         "\n"
         "Libraries used:\n"
         "Qt 6 (LGPLv3)\n"
         "libusb (LGPL-2.1)\n"
         "libcurl (curl licence)\n"
         "lz4 (BSD-2-Clause)\n"
         "zlib (zlib licence)\n";
}

}  // namespace tamberlin
