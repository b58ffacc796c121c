/*
 * Builds the main window's title text: a fixed prefix with version and build time, then the
 * selected style in quotes and the file state.
 */
#include "session/main_caption.h"

namespace tamberlin {

std::string captionPrefix(std::string_view title, int major, int minor, int release, std::string_view date,
                          std::string_view time) {
  return std::string(title) + " v" + std::to_string(major) + '.' + std::to_string(minor) + '.' +
         std::to_string(release) + " by Orvane   compiled " + std::string(date) + ' ' + std::string(time) +
         "  ";
}

std::string mainCaption(std::string_view prefix, std::string_view styleName, std::string_view fileName,
                        bool unsaved) {
  std::string caption = std::string(prefix) + "  \"" + std::string(styleName) + '"';
  if (unsaved) {
    // Example: style Dark, file a.bin, unsaved gives the prefix, then two spaces, "Dark" in
    // quotes, four spaces, "* a.bin" and a trailing space.
    caption += "    * " + (fileName.empty() ? std::string("(no file)") : std::string(fileName));
  } else if (!fileName.empty()) {
    caption += "    " + std::string(fileName);
  }
  return caption + ' ';
}

}  // namespace tamberlin
