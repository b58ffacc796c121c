#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the programming window says to the user.
namespace tamberlin::radio_messages {

inline constexpr const char* kNoCodeplug = " No Codeplug loaded ";
inline constexpr const char* kNormalModeNeeded =
    "You need to have the radio in normal user mode. \r\n\nPlease switch it off and on again.";
inline constexpr const char* kDiscardUnsaved = "Unsaved code plug. \n\nDiscard it ? ";
inline constexpr const char* kNotEnoughMemory = "Not enough memory.";
inline constexpr const char* kReadFailed = "Failed to read the codeplug.";
inline constexpr const char* kWriteFailed = "Could not write the codeplug ";
inline constexpr const char* kBusy = "Currently busy reading/writing with the radio. ";

// Opening a radio the system will not let this user have.
inline constexpr const char* kUdevRulePath = "/usr/lib/udev/rules.d/60-tamberlin-dfu.rules";
inline constexpr const char* kUdevReloadCommand =
    "sudo udevadm control --reload-rules && sudo udevadm trigger";
// The log lines that explain it, and the message box.
std::vector<std::string> noPermissionLogLines();
std::string noPermissionMessage();

// The safeguards around a codeplug write: the radio's codeplug is kept in a
// backup file first, and what was written is read back and compared.
inline constexpr const char* kBackingUp = "backing up the radio's codeplug .. ";
inline constexpr const char* kBackupSavedTo = "backup of the radio's codeplug saved to .. ";
inline constexpr const char* kVerifying = "reading the codeplug back to check it .. ";
inline constexpr const char* kVerified = " the radio holds what was written ";
inline constexpr const char* kBackupReadFailed =
    "Could not read the radio's codeplug to keep a backup of it. \r\n\nNothing was written to the radio. ";
inline constexpr const char* kBackupSaveFailed =
    "Could not save the backup of the radio's codeplug. \r\n\nNothing was written to the radio. \r\n\n";
inline constexpr const char* kVerifyReadFailed =
    "The codeplug was written, but it could not be read back from the radio to check it. ";
// " error: read back differs at block 7 (address 0x01400) "
std::string verifyFailedLogLine(int block, size_t address);
// The log line after a failed or mismatched write that names the backup.
std::string backupCanBeWrittenBack(const std::string& backupPath);
// Without a backup (none was asked for) the message ends after the block.
std::string verifyFailedMessage(int block, const std::string& backupPath);

// Write Firmware.
inline constexpr const char* kFirmwareModeNeeded =
    "You need to have the radio in firmware mode. \r\n\nPlease switch the radio off, then switch back on "
    "whilst "
    "holding in both the top user button and the PTT button. \r\n\nThe top LED should then be alternating "
    "Red/Green. ";
inline constexpr const char* kFirmwareWriteFailed =
    "Failed to write the firmware. \r\n\nPlease reboot the radio back into firmware mode and try again. ";
// A file that fails the container checks is refused before the radio is opened.
inline constexpr const char* kFirmwareFileRefused =
    "This is not a firmware file for this radio; nothing was sent to it. \r\n\nThe log shows the check that "
    "failed. Please choose the firmware file made for this radio. ";
inline constexpr const char* kDoNotSwitchOff =
    "****   DO NOT SWITCH THE RADIO OFF OR UNPLUG IT UNTIL DONE !!";
inline constexpr const char* kCannotOpenFirmware = "Could not open the firmware file .. \r\n\n";
inline constexpr const char* kSeekError = "Seek error .. \r\n\n";
inline constexpr const char* kFileSizeError = "File size error. ";
inline constexpr const char* kNotBinFile = "Unknown file type. Only .bin files are used .. \n\n";
inline constexpr const char* kFileNotEnoughMemory = "Not enough memory .. \r\n\n";
inline constexpr const char* kFileReadError = "File read error .. \r\n\n";

// The SPI flash.
inline constexpr const char* kNoFlashChipSize = "No flash chip size.";
inline constexpr const char* kFlashReadFailed = "Error reading the SPI flash chip.";
inline constexpr const char* kCannotCreateFile = "Could not create file .. \r\n\n";
inline constexpr const char* kWriteError = "Write error .. \r\n\n";
inline constexpr const char* kFlashSavedTo = "Entire SPI flash chip saved to .. \r\n\n  ";
inline constexpr const char* kFlashErased = "Entire SPI flash chip erased ";
inline constexpr const char* kFlashEraseFailed = "Failed to erase the flash chip.";
inline constexpr const char* kNoDatabase =
    "No database to write to the radio. \r\n\nYou can get one by going too the 'Digital Contacts' tab and "
    "using the 'Download Database' button. ";
inline constexpr const char* kCannotOpenDevice = "Couldn't open the USB device. ";
inline constexpr const char* kNoSpiFlashSize = "No SPI flash chip size .. we need it. ";
inline constexpr const char* kImageNotEnoughMemory = "error: not enough memory. ";
inline constexpr const char* kDatabaseWriteFailed = "Failed to write the database.";

// " Codeplug 2 .. name.rdt ", or " Codeplug 2 .. empty " for a slot without a file name.
std::string codeplugSlotText(int slot, const std::string& fileName);

}  // namespace tamberlin::radio_messages
