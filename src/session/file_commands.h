#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/file_identity.h"
#include "session/recent_files.h"

namespace tamberlin {

class CCommon;
class FileDialog;
class Prompt;

// How a file command ended, so the window knows what to refresh.
enum class FileCommandResult {
  Done,       // the command did what it was asked
  Cancelled,  // the user said no or closed a dialog: nothing changed
  Failed,     // it was tried and refused; the user has been told where there is something to say
  // Open found the file already in another slot: that slot is now selected
  // and the selected one was left alone.
  SelectedOtherSlot,
};

// The filter of every codeplug open and save dialog.
inline constexpr const char* kCodeplugFileFilter = "Codeplug files (*.rdt);;All files (*)";

// The rules of the file commands of the main window (New, Open, Reload, Save,
// Save As, Close and closing the window): which questions are asked in which
// order, what the dialogs start with, which slot is touched. All act on the
// selected slot; the window only maps buttons to these calls and refreshes
// after them.
class FileCommands {
 public:
  FileCommands(CCommon& common, Prompt& prompt, FileDialog& dialog);

  // Where the open and save dialogs start; the folder of each file opened or
  // saved under a new name becomes it.
  const std::string& codeplugDirectory() const { return codeplugDirectory_; }
  void setCodeplugDirectory(std::string directory) { codeplugDirectory_ = std::move(directory); }

  // The unsaved-changes question for the selected slot: true when the slot
  // has nothing unsaved or the user agreed to lose it.
  bool discardUnsavedWork();

  // New: the question, then `chooseModel` (the model dialog, or the model of a
  // menu item; nothing means the user cancelled), then a blank codeplug.
  // Failed when the model was refused: the slot is unchanged.
  FileCommandResult newCodeplug(const std::function<std::optional<int>()>& chooseModel);
  // Open: the question, the open dialog, Load with messages. A file that
  // another slot holds is not loaded twice: that slot is selected instead.
  FileCommandResult open();
  // A file dropped on the window or picked from the recent files: Open
  // without the dialog.
  FileCommandResult openFile(const std::string& path);
  // Reload: the question, then Load of the slot's own file again.
  FileCommandResult reload();
  // Save under the slot's own name; when something else changed the file
  // since it was loaded or saved here, the user is asked first.
  FileCommandResult save();
  // Save As: the save dialog preset with the slot's name, ".rdt" added where
  // missing; the slot takes the new name.
  FileCommandResult saveAs();
  // Close: the question, then the slot is emptied.
  FileCommandResult close();

  // The window is closing: not while the radio is busy, and each slot with
  // unsaved work is asked about in turn. True when it may close.
  bool mayQuit(bool radioBusy);

  // Start-up: each remembered file is loaded quietly into its slot. A file
  // that no longer loads leaves its slot empty but keeps the name there, so
  // it is remembered again next time.
  void restoreRemembered(const std::array<std::string, 4>& files);

  // The files last opened or saved, most recent first.
  RecentFiles& recentFiles() { return recent_; }
  const RecentFiles& recentFiles() const { return recent_; }

 private:
  // What a slot's file looked like when it was last loaded or saved here.
  struct KnownFile {
    std::string path;
    FileStamp stamp;
  };

  FileCommandResult load(const std::string& path);
  bool saveStep(const std::string& path);
  // After a load or save of `path` into the slot: its stamp, and (unless
  // quiet) the recent files.
  void remember(int slot, const std::string& path, bool addToRecent = true);
  // The other slot that holds `path`, said to the user and selected.
  bool selectOtherSlotHolding(const std::string& path);

  CCommon& common_;
  Prompt& prompt_;
  FileDialog& dialog_;
  std::string codeplugDirectory_;
  RecentFiles recent_;
  std::array<std::optional<KnownFile>, 4> known_;
};

}  // namespace tamberlin
