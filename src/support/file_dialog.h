#pragma once

#include <optional>
#include <string>

namespace tamberlin {

// What an open or save dialog is asked for.
struct FileDialogRequest {
  std::string title;
  std::string directory;      // where the dialog starts
  std::string fileName;       // preset name (save dialogs); may hold a whole path
  std::string filter;         // "Codeplug files (*.rdt);;All files (*)"
  std::string defaultSuffix;  // added when the user types a name without one
};

// Choosing files is a service, like asking the user: the program passes real
// dialogs, tests pass a scripted one.
class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
  // Which filter of the request the last dialog ended with (0: the first).
  virtual int lastFilterIndex() const { return 0; }
};

}  // namespace tamberlin
