#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The layers of src/ and which may include which. This is the one place the
// order is written down; the include check run by ctest enforces it.
//
//   support < codeplug < (editors, databases, radio, exchange) < session < ui < app
//   cli uses the core only: support .. session, never ui or app.
//
// A Qt file (a form, a panel: anything built into the Qt library) is ui
// wherever it lives, so editors/<section>/<section>_form.cpp is ui even though
// its folder is not.
namespace tamberlin::layers {

enum class Layer { Support, Codeplug, Section, Session, Ui, App, Cli };

// The layer of a file given by its path below src/ ("editors/groups/groups_form.h"),
// or nothing for a path outside every layer.
std::optional<Layer> layerOf(const std::string& relativePath);

// Whether a file of layer `from` may include a file of layer `to`.
bool mayInclude(Layer from, Layer to);

struct Violation {
  std::string file;  // below the checked root
  int line = 0;
  std::string message;
};

// Every include in the tree below `sourceRoot` that points to a layer above
// its own, and every Qt header included by a file that is not ui.
std::vector<Violation> checkIncludeDirections(const std::filesystem::path& sourceRoot,
                                              int* filesChecked = nullptr);

}  // namespace tamberlin::layers
