/*
 * Carries out the main window's file commands on the selected slot: it asks the user through
 * Prompt and FileDialog, then has CCommon load, save or place codeplugs. Alongside this it keeps,
 * per slot, the path and disk stamp last loaded or saved, which Save checks to warn about outside
 * changes. It also keeps the recent files and the folder the dialogs start in. Commands that
 * replace a slot's contents reset or record its history, and saving records the user's edits
 * before the write and absorbs the result after it.
 */
#include "session/file_commands.h"

#include <filesystem>

#include "codeplug/codeplug_file.h"
#include "codeplug/radio_models.h"
#include "session/ccommon.h"
#include "support/file_dialog.h"
#include "support/prompt.h"

namespace tamberlin {

namespace {

std::string folderOf(const std::string& path) {
  std::error_code error;
  // If the path cannot be made absolute, it is used as given before being normalised.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  return absolute.lexically_normal().parent_path().string();
}

// What New, Open and Close leave behind has no history yet.
FileCommandResult startingHistory(FileCommandResult result, c_codeplug& slot) {
  // Only a Done result resets the history to the slot's current state.
  if (result == FileCommandResult::Done) slot.history.reset(slot);
  return result;
}

bool fileExists(const std::string& path) {
  std::error_code error;
  // A file system error counts as the file not existing; the error-code overload does not throw.
  return std::filesystem::exists(path, error);
}

}  // namespace

FileCommands::FileCommands(CCommon& common, Prompt& prompt, FileDialog& dialog)
    : common_(common), prompt_(prompt), dialog_(dialog) {}

bool FileCommands::discardUnsavedWork() {
  // The question is asked only when the selected slot is dirty.
  if (!common_.isDirty(common_.selectedSlot())) return true;
  return prompt_.confirmWarning("Unsaved code plug. \n\nDiscard it ? ");
}

FileCommandResult FileCommands::newCodeplug(const std::function<std::optional<int>()>& chooseModel) {
  if (!discardUnsavedWork()) return FileCommandResult::Cancelled;
  const std::optional<int> model = chooseModel();
  if (!model) return FileCommandResult::Cancelled;
  if (common_.newCodeplug(common_.selectedSlot(), *model, prompt_) != PlaceResult::Placed) {
    return FileCommandResult::Failed;
  }
  // A new codeplug has no file, so the stored stamp is dropped and Save has nothing to compare
  // against.
  known_[static_cast<size_t>(common_.selectedSlot())].reset();
  return startingHistory(FileCommandResult::Done, *common_.selected());
}

FileCommandResult FileCommands::open() {
  if (!discardUnsavedWork()) return FileCommandResult::Cancelled;
  const std::optional<std::string> path =
      dialog_.openFile({"Open a codeplug file", codeplugDirectory_, {}, kCodeplugFileFilter, "rdt"});
  if (!path) return FileCommandResult::Cancelled;
  if (selectOtherSlotHolding(*path)) return FileCommandResult::SelectedOtherSlot;
  return load(*path);
}

FileCommandResult FileCommands::openFile(const std::string& path) {
  // Asked before the question: opening it elsewhere throws nothing away.
  if (selectOtherSlotHolding(path)) return FileCommandResult::SelectedOtherSlot;
  if (!discardUnsavedWork()) return FileCommandResult::Cancelled;
  return load(path);
}

bool FileCommands::selectOtherSlotHolding(const std::string& path) {
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    const c_codeplug* other = common_.slot(slot);
    // Skips the selected slot, empty slots and slots holding another file. The first match is
    // selected and its name is added to the recent files.
    if (slot == common_.selectedSlot() || !other->holdsCodeplug() || !sameFile(other->fileName, path))
      continue;
    prompt_.information(path + "\n\nis already open in codeplug " + std::to_string(slot + 1) +
                        ", which is now selected.");
    common_.setSelectedSlot(slot);
    recent_.add(other->fileName);
    return true;
  }
  return false;
}

FileCommandResult FileCommands::load(const std::string& path) {
  // The dialogs' folder follows the file even when the load then fails.
  codeplugDirectory_ = folderOf(path);
  const int slot = common_.selectedSlot();
  if (common_.load(slot, path, true, prompt_) != LoadResult::Loaded) return FileCommandResult::Failed;
  // Remembers the name the slot holds after the load rather than the path as passed.
  remember(slot, common_.slot(slot)->fileName);
  return startingHistory(FileCommandResult::Done, *common_.selected());
}

void FileCommands::remember(int slot, const std::string& path, bool addToRecent) {
  auto& known = known_[static_cast<size_t>(slot)];
  known.reset();
  // When the file's stamp cannot be read, nothing is stored, and Save then skips the on-disk
  // check.
  if (const std::optional<FileStamp> stamp = fileStampOf(path)) known = KnownFile{path, *stamp};
  if (addToRecent) recent_.add(path);
}

FileCommandResult FileCommands::reload() {
  if (!discardUnsavedWork()) return FileCommandResult::Cancelled;
  // A codeplug never saved has no name: Load finds no file and says nothing.
  c_codeplug& codeplug = *common_.selected();
  const std::string file = codeplug.fileName;
  const int slot = common_.selectedSlot();
  // Reload can be undone, and brings back exactly what it threw away.
  codeplug.history.record(codeplug, "Edit");
  if (common_.load(slot, file, true, prompt_) != LoadResult::Loaded) return FileCommandResult::Failed;
  codeplug.history.record(codeplug, "Reload");
  remember(slot, file);
  return FileCommandResult::Done;
}

FileCommandResult FileCommands::save() {
  const c_codeplug* slot = common_.selected();
  if (!slot->holdsCodeplug()) {
    prompt_.error("No codeplug to save");
    return FileCommandResult::Failed;
  }
  if (slot->fileName.empty()) {
    prompt_.error("No codeplug filename\r\n\nTry 'Save as'");
    return FileCommandResult::Failed;
  }
  // Another program (or this one in another window) may have written the
  // file since: saving would silently throw that work away.
  const auto& known = known_[static_cast<size_t>(common_.selectedSlot())];
  // Asks only when a stamp is stored for this same name and the file changed since. A missing
  // stamp or a different name saves without asking.
  if (known && known->path == slot->fileName && changedOnDisk(known->stamp, slot->fileName) &&
      !prompt_.confirmWarning(slot->fileName +
                                  "\n\nhas been changed on disk since it was opened or saved here.\n\n"
                                  "Overwrite it with this codeplug ? ",
                              PromptIcon::Warning)) {
    return FileCommandResult::Cancelled;
  }
  return saveStep(slot->fileName) ? FileCommandResult::Done : FileCommandResult::Failed;
}

FileCommandResult FileCommands::saveAs() {
  c_codeplug* slot = common_.selected();
  if (!slot->holdsCodeplug()) {
    prompt_.error("No codeplug to save");
    return FileCommandResult::Failed;
  }
  const std::optional<std::string> chosen = dialog_.saveFile(
      {"Save the codeplug as", codeplugDirectory_, slot->fileName, kCodeplugFileFilter, "rdt"});
  if (!chosen) return FileCommandResult::Cancelled;
  codeplugDirectory_ = folderOf(*chosen);
  // saveAsFileName may add ".rdt", so the path written can differ from the one chosen.
  const std::string path = saveAsFileName(*chosen);
  // The dialog asked about replacing the name it was given, not about the one
  // with ".rdt" added.
  if (path != *chosen && fileExists(path) &&
      !prompt_.confirmWarning(path + " already exists.\n\nReplace it ? ")) {
    return FileCommandResult::Cancelled;
  }
  // The slot takes the new name only after a successful write, so a failed Save As keeps the old
  // name.
  if (!saveStep(path)) return FileCommandResult::Failed;
  slot->fileName = path;
  common_.markClean(common_.selectedSlot());
  slot->history.absorb(*slot);
  return FileCommandResult::Done;
}

bool FileCommands::saveStep(const std::string& path) {
  const int slot = common_.selectedSlot();
  // With passwords set, answering No cancels before anything is recorded or written.
  if (common_.hasPasswords(slot) &&
      !prompt_.confirmWarning(
          "This code plug has passwords set (General Tab).\n\nMAKE SURE you know what they are "
          "!\n\nAre you sure you want to save this code plug ?",
          PromptIcon::Warning, true)) {
    return false;
  }
  c_codeplug& codeplug = *common_.slot(slot);
  // The checksum that Save writes is no edit of the user's: what the user
  // changed is a step of its own before it, and the checksum goes into the
  // history's copy unrecorded.
  codeplug.history.record(codeplug, "Edit");
  // On a failed write, the slot stays dirty and its stored stamp is unchanged.
  if (!common_.save(slot, path).saved()) {
    prompt_.error("Could not write to the code plug file");
    return false;
  }
  // The slot is marked clean and stamped only after a successful write.
  common_.markClean(slot);
  remember(slot, path);
  codeplug.history.absorb(codeplug);
  return true;
}

FileCommandResult FileCommands::close() {
  if (!discardUnsavedWork()) return FileCommandResult::Cancelled;
  // Closing places the no-model codeplug with an empty name and no bytes; the stamp is dropped
  // only if that succeeds.
  if (common_.place(common_.selectedSlot(), kModelNone, std::string(), {}) != PlaceResult::Placed) {
    return FileCommandResult::Failed;
  }
  known_[static_cast<size_t>(common_.selectedSlot())].reset();
  return startingHistory(FileCommandResult::Done, *common_.selected());
}

bool FileCommands::mayQuit(bool radioBusy) {
  if (radioBusy) {
    prompt_.information("Currently busy reading/writing with the radio. ");
    return false;
  }
  // Each dirty slot is asked about in turn, and the first No stops there without asking about
  // later slots.
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    if (common_.isDirty(slot) &&
        !prompt_.confirmWarning("Unsaved code plug " + std::to_string(slot + 1) + ". \n\nDiscard it ? ")) {
      return false;
    }
  }
  return true;
}

void FileCommands::restoreRemembered(const std::array<std::string, 4>& files) {
  for (int slot = 0; slot < CCommon::kSlotCount; ++slot) {
    const std::string& file = files[static_cast<size_t>(slot)];
    if (file.empty()) continue;
    // Loads with `false` where the commands pass `true`, and does not add the file to the recent
    // files.
    if (common_.load(slot, file, false, prompt_) == LoadResult::Loaded) {
      remember(slot, file, false);
    } else {
      common_.slot(slot)->fileName = file;
    }
    // The history is reset for every named slot, whether its load succeeded or not.
    common_.slot(slot)->history.reset(*common_.slot(slot));
  }
}

}  // namespace tamberlin
