#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace tamberlin {

class CCommon;
class FileDialog;
class Prompt;

// How a file command ended, so the window knows what to refresh.
enum class FileCommandResult {
  Done,       // the command did what it was asked
  Cancelled,  // the user said no or closed a dialog: nothing changed
  Failed,     // it was tried and refused; the user has been told where there is something to say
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
  // Open: the question, the open dialog, Load with messages.
  FileCommandResult open();
  // A file dropped on the window: Open without the dialog.
  FileCommandResult openFile(const std::string& path);
  // Reload: the question, then Load of the slot's own file again.
  FileCommandResult reload();
  // Save under the slot's own name.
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

 private:
  FileCommandResult load(const std::string& path);
  bool saveStep(const std::string& path);

  CCommon& common_;
  Prompt& prompt_;
  FileDialog& dialog_;
  std::string codeplugDirectory_;
};

}  // namespace tamberlin
