// Checks that no file under the given source folder includes a layer above its
// own. Prints "file:line: ..." for each upward include and fails when there is one.
#include <filesystem>
#include <iostream>

#include "layers/include_layers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: include_check SOURCE_FOLDER\n";
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  if (!std::filesystem::is_directory(root)) {
    std::cerr << root.string() << ": not a folder\n";
    return 2;
  }
  int files = 0;
  const auto violations = tamberlin::layers::checkIncludeDirections(root, &files);
  for (const auto& v : violations) {
    std::cout << (root / v.file).string() << ':' << v.line << ": " << v.message << '\n';
  }
  if (!violations.empty()) {
    std::cout << violations.size() << " include(s) against the layer order\n";
    return 1;
  }
  std::cout << files << " files checked: every include points to its own layer or below\n";
  return 0;
}
