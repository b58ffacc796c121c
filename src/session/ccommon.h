#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_file_access.h"
#include "codeplug/radio_models.h"
#include "databases/record_set.h"
#include "databases/user_database_holder.h"

namespace tamberlin {

class Prompt;

// What Place (and New, which places a blank codeplug) returns.
enum class PlaceResult { Placed = 0, Refused = -1 };

// What Load returns; the first failing step decides. Messages are shown only
// when asked for, and never for the first two.
enum class LoadResult {
  Loaded = 0,
  InvalidSlot = -1,
  NoSuchFile = -2,
  CannotOpen = -3,
  CannotSeek = -4,  // also an empty file or an exception while opening
  WrongSize = -5,
  OutOfMemory = -6,
  ReadFailed = -8,
  UnknownType = -9,
  Invalid = -10,
  SlotRefused = -11,
};

// Why Save wrote nothing.
enum class SaveError { InvalidSlot = -1, EmptySlot = -2, EmptyPath = -3, CannotCreate = -4, ShortWrite = -5 };

// What Save returns: the number of bytes written, or a SaveError value.
struct SaveResult {
  int value = 0;
  bool saved() const { return value >= 0; }
  SaveError error() const { return static_cast<SaveError>(value); }
};

// The program-wide codeplug manager: four working slots, the selected one, the
// blank templates and the program directory. Every editor, the main window and
// the radio link reach a codeplug through it.
class CCommon : public UserDatabaseHolder {
 public:
  static constexpr int kSlotCount = 4;

  using KeyState = std::function<bool()>;

  // `programDirectory` is where the executable lies; `ctrlAndAltHeld` reads the
  // keyboard while a file loads (a TP660 file is taken only with both held).
  explicit CCommon(std::string programDirectory = {}, KeyState ctrlAndAltHeld = {});

  const std::string& programDirectory() const { return programDirectory_; }
  void setCtrlAndAltHeld(KeyState ctrlAndAltHeld) { ctrlAndAltHeld_ = std::move(ctrlAndAltHeld); }
  // How Load and Save reach the disk.
  const CodeplugFileAccess& fileAccess() const { return fileAccess_; }
  void setFileAccess(CodeplugFileAccess access) { fileAccess_ = std::move(access); }

  int selectedSlot() const { return selectedSlot_; }
  void setSelectedSlot(int slot);
  // nullptr for an index outside 0..3.
  c_codeplug* slot(int index);
  const c_codeplug* slot(int index) const;
  c_codeplug* selected() { return slot(selectedSlot_); }

  const std::vector<uint8_t>& blankTemplate(TemplateId id) const;
  bool isTemplateSize(size_t size) const;

  // Puts a codeplug into a slot (model code, file name, bytes) or, without
  // bytes, empties it.
  PlaceResult place(int slot, int modelCode, const std::string& fileName, std::span<const uint8_t> bytes);
  bool isDirty(int slot) const;
  void markClean(int slot);
  bool hasPasswords(int slot) const;

  // Reads, checks and places a codeplug file, then normalises it. Messages go
  // to `prompt` only when showMessages is set.
  LoadResult load(int slot, const std::string& path, bool showMessages, Prompt& prompt);
  // Load for bytes already read: the checks from the size on, Place and the
  // normalisation. `fileName` becomes the slot's file name.
  LoadResult loadBytes(int slot, const std::string& fileName, std::vector<uint8_t> bytes, bool showMessages,
                       Prompt& prompt);
  // A codeplug from the model's blank template, with no file name yet.
  // Refused for an unknown model (with a message) or an invalid slot.
  PlaceResult newCodeplug(int slot, int modelCode, Prompt& prompt);
  SaveResult save(int slot, const std::string& path);

  // DTMF packing on behalf of the editors: only while the selected slot holds
  // a codeplug.
  int packDtmf(std::span<uint8_t> destination, std::string_view text, int maxDigits) const;
  std::string unpackDtmf(std::span<const uint8_t> bytes, int count) const;

  // The DMR user database as last saved or loaded: the contacts window and the
  // SPI flash image share this one set of records. A download replaces it
  // from a worker thread while the window may read it.
  SharedRecords userDatabase() const override {
    const std::lock_guard lock(userDatabaseLock_);
    return userDatabase_;
  }
  void setUserDatabase(SharedRecords records) override {
    const std::lock_guard lock(userDatabaseLock_);
    userDatabase_ = records ? std::move(records) : emptyRecords();
  }

 private:
  LoadResult acceptFileBytes(int slot, const std::string& path, std::vector<uint8_t> buffer, Prompt& out);

  std::string programDirectory_;
  KeyState ctrlAndAltHeld_;
  CodeplugFileAccess fileAccess_;
  // Built on first use: most runs need one template or none.
  mutable std::array<std::once_flag, kTemplateCount> templateBuilt_;
  mutable std::array<std::vector<uint8_t>, kTemplateCount> templates_;
  std::array<c_codeplug, kSlotCount> slots_;
  int selectedSlot_ = 0;
  mutable std::mutex userDatabaseLock_;
  SharedRecords userDatabase_ = emptyRecords();
};

// "/opt/./tamberlin/" -> "/opt/tamberlin": the program directory as kept.
std::string normalisedProgramDirectory(std::string directory);

}  // namespace tamberlin
