/*
 * Assigns each source file a layer from its top folder and reports every include that points
 * upward, or that brings a Qt header into a layer below ui or into cli. checkIncludeDirections
 * walks the tree and sorts the files. For each file that has a layer, it reads the file line by
 * line and matches includes with a regex. Quoted targets are mapped through layerOf and judged by
 * mayInclude, and angle-bracket targets only by the Qt test. The ranks come from the declaration
 * order of Layer, so the enum order is the layer order.
 */
#include "layers/include_layers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <regex>
#include <string_view>

namespace tamberlin::layers {

namespace {

// Links a top-level folder name to its layer. Several folders can share a layer.
struct Folder {
  std::string_view name;
  Layer layer;
};

// Four folders share Layer::Section, so files in editors, databases, radio and exchange may
// include each other. A top folder missing from this table has no layer at all.
constexpr std::array kFolders = {
    Folder{"support", Layer::Support}, Folder{"codeplug", Layer::Codeplug},
    Folder{"editors", Layer::Section}, Folder{"databases", Layer::Section},
    Folder{"radio", Layer::Section},   Folder{"exchange", Layer::Section},
    Folder{"session", Layer::Session}, Folder{"ui", Layer::Ui},
    Folder{"app", Layer::App},         Folder{"cli", Layer::Cli},
};

// The forms and panels that live beside their section's model.
bool isQtFileName(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  // Only the stem's ending counts: "database_panel_model" ends in "_model" and stays Section,
  // while "channel_fields_panel" is ui.
  return stem.ends_with("_form") || stem.ends_with("_panel");
}

// This works only while Layer lists its values from lowest to highest. Cli is last, so it has the
// highest rank, and mayInclude has to treat it on its own.
int rank(Layer layer) { return static_cast<int>(layer); }

const char* nameOf(Layer layer) {
  switch (layer) {
    case Layer::Support: return "support";
    case Layer::Codeplug: return "codeplug";
    case Layer::Section: return "editors/databases/radio/exchange";
    case Layer::Session: return "session";
    case Layer::Ui: return "ui";
    case Layer::App: return "app";
    case Layer::Cli: return "cli";
  }
  // Reached only for a value outside the named enumerators.
  return "?";
}

bool isSourceFile(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc";
}

}  // namespace

std::optional<Layer> layerOf(const std::string& relativePath) {
  const std::filesystem::path path(relativePath);
  // An empty path has no first component and so no layer.
  if (path.begin() == path.end()) return std::nullopt;
  const std::string top = path.begin()->string();
  const auto folder =
      std::find_if(kFolders.begin(), kFolders.end(), [&](const Folder& f) { return f.name == top; });
  if (folder == kFolders.end()) return std::nullopt;
  // Only Section files are reclassified by name. A "_form" file under session or codeplug keeps
  // its folder's layer.
  if (folder->layer == Layer::Section && isQtFileName(path)) return Layer::Ui;
  return folder->layer;
}

bool mayInclude(Layer from, Layer to) {
  // Cli may include itself or anything up to Session, but never Ui or App, even though those rank
  // below Cli.
  if (from == Layer::Cli) return to == Layer::Cli || rank(to) <= rank(Layer::Session);
  // Without this line App and Ui could include Cli, because Cli outranks them.
  if (to == Layer::Cli) return false;
  // Equal ranks are allowed. For example, Ui (4) including App (5) fails, while Section including
  // Codeplug passes.
  return rank(to) <= rank(from);
}

std::vector<Violation> checkIncludeDirections(const std::filesystem::path& sourceRoot, int* filesChecked) {
  // Allows leading spaces and spaces after '#'. Group 1 holds the opening delimiter and group 2
  // the target. The closing character may be either '>' or '"'.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot)) {
    if (entry.is_regular_file() && isSourceFile(entry.path())) files.push_back(entry.path());
  }
  // Directory iteration order is unspecified. Sorting makes the order of the reported violations
  // stable from run to run.
  std::sort(files.begin(), files.end());

  std::vector<Violation> violations;
  int checked = 0;
  for (const std::filesystem::path& file : files) {
    const std::string relative = file.lexically_relative(sourceRoot).generic_string();
    const std::optional<Layer> from = layerOf(relative);
    // Files outside every layer are neither checked nor counted in filesChecked.
    if (!from) continue;
    ++checked;
    std::ifstream in(file);
    std::string text;
    // Line numbers start at 1, and regex_search finds at most one include per line.
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (!std::regex_search(text, match, kInclude)) continue;
      const std::string target = match[2];
      if (match[1] == "<") {
        const bool qt =
            target.size() > 1 && target[0] == 'Q' && std::isalpha(static_cast<unsigned char>(target[1]));
        if (qt && (rank(*from) < rank(Layer::Ui) || *from == Layer::Cli)) {
          violations.push_back(
              {relative, line,
               "includes <" + target + ">: Qt belongs to ui and app, not to " + std::string(nameOf(*from))});
        }
        // Angle-bracket includes are never judged by layer, even when the name matches a layer
        // folder.
        continue;
      }
      const std::optional<Layer> to = layerOf(target);
      // A quoted target outside every layer, such as gtest, is not checked.
      if (!to || mayInclude(*from, *to)) continue;
      violations.push_back(
          {relative, line,
           "includes \"" + target + "\": " + nameOf(*from) + " may not include " + nameOf(*to)});
    }
  }
  if (filesChecked != nullptr) *filesChecked = checked;
  return violations;
}

}  // namespace tamberlin::layers
