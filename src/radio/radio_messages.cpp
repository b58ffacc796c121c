/*
 * Builds the user-facing texts that mix the fixed wording in radio_messages.h with values known
 * only at run time: the permission help, both as log lines and as a single message, the
 * verify-failure line and message, the backup notice and the codeplug slot label.
 */
#include "radio/radio_messages.h"

#include <cstdio>
#include <filesystem>

#include "support/ascii_text.h"

namespace tamberlin::radio_messages {

std::vector<std::string> noPermissionLogLines() {
  return {" open failed: no permission to use the USB device ",
          "   the udev rule " + std::string(kUdevRulePath) + " gives it to the logged-in user;",
          "   install it (the package does) and load it with:", "   " + std::string(kUdevReloadCommand),
          "   then unplug the radio and plug it in again "};
}

std::string noPermissionMessage() {
  return "No permission to use the radio's USB device. \r\n\nThe udev rule " + std::string(kUdevRulePath) +
         " gives it to the logged-in user. Install it (the package does), then load it with\r\n\n  " +
         kUdevReloadCommand + "\r\n\nand unplug the radio and plug it in again. ";
}

std::string verifyFailedLogLine(int block, size_t address) {
  char text[96];
  // The address is padded to at least five hex digits, so 0x1400 prints as 0x01400; text beyond 95
  // characters is cut off.
  std::snprintf(text, sizeof text, " error: read back differs at block %d (address 0x%05zX) ", block,
                address);
  return text;
}

std::string backupCanBeWrittenBack(const std::string& backupPath) {
  return "the radio's earlier codeplug can be written back from .. " + backupPath;
}

std::string verifyFailedMessage(int block, const std::string& backupPath) {
  std::string text = "The codeplug read back from the radio differs from what was written, first at block " +
                     std::to_string(block) + ". ";
  // An empty backup path leaves out the sentence that names it.
  if (!backupPath.empty()) text += "\r\n\nThe radio's earlier codeplug is kept in .. \r\n\n  " + backupPath;
  return text;
}

std::string codeplugSlotText(int slot, const std::string& fileName) {
  // Only the file name is shown, with blanks trimmed. The slot is counted from 0 but shown from 1,
  // so slot 1 with "dir/name.rdt" gives " Codeplug 2 .. name.rdt ".
  const std::string name = trimmedBlanks(std::filesystem::path(fileName).filename().string());
  return " Codeplug " + std::to_string(slot + 1) + " .. " + (name.empty() ? "empty" : name) + " ";
}

}  // namespace tamberlin::radio_messages
