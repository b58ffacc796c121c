#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/file_dialog.h"

namespace tamberlin::test {

// Records every dialog it was asked for and answers from a script; once the
// script runs out every dialog is cancelled.
class ScriptedFileDialog final : public FileDialog {
 public:
  struct Asked {
    bool save;
    FileDialogRequest request;
  };

  void chooseNext(const std::string& path) { script_.push_back(path); }
  void cancelNext() { script_.push_back(std::nullopt); }

  std::optional<std::string> openFile(const FileDialogRequest& request) override {
    return answer(false, request);
  }
  std::optional<std::string> saveFile(const FileDialogRequest& request) override {
    return answer(true, request);
  }

  std::vector<Asked> asked;

 private:
  std::optional<std::string> answer(bool save, const FileDialogRequest& request) {
    asked.push_back({save, request});
    if (script_.empty()) return std::nullopt;
    std::optional<std::string> next = script_.front();
    script_.pop_front();
    return next;
  }

  std::deque<std::optional<std::string>> script_;
};

}  // namespace tamberlin::test
