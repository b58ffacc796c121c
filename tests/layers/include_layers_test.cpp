#include "layers/include_layers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tamberlin::layers {
namespace {

TEST(IncludeLayers, QtFilesBesideTheirModelAreUi) {
  const std::pair<const char*, Layer> cases[] = {
      {"support/endian.h", Layer::Support},
      {"codeplug/list_engine.cpp", Layer::Codeplug},
      {"editors/groups/groups_model.cpp", Layer::Section},
      {"editors/groups/groups_form.cpp", Layer::Ui},
      {"editors/contacts/database_panel.h", Layer::Ui},
      {"editors/contacts/database_panel_model.h", Layer::Section},
      {"editors/channels/channel_fields_panel.cpp", Layer::Ui},
      {"radio/program_radio_form.h", Layer::Ui},
      {"radio/dfu.h", Layer::Section},
      {"databases/user_database.h", Layer::Section},
      {"exchange/channel_csv.h", Layer::Section},
      {"session/ccommon.h", Layer::Session},
      {"ui/qt_prompt.h", Layer::Ui},
      {"app/main_form.cpp", Layer::App},
      {"cli/main.cpp", Layer::Cli},
  };
  // The pair is unpacked by name because each case is a path and the layer expected for it.
  for (const auto& [path, layer] : cases) EXPECT_EQ(layerOf(path), layer) << path;
  // A path whose top folder is not in the layer table has no layer.
  EXPECT_EQ(layerOf("gtest/gtest.h"), std::nullopt);
}

// A tree with one file per case; each case says whether its include is against
// the layer order.
TEST(IncludeLayers, NamesFileAndLineOfEveryIncludeAgainstTheOrder) {
  // Each case is one file, one include and whether that include breaks the layer order.
  const struct {
    const char* file;
    const char* include;
    bool wrong;
  } cases[] = {
      {"support/a.h", "\"codeplug/c_codeplug.h\"", true},
      {"codeplug/b.h", "\"session/ccommon.h\"", true},
      {"codeplug/c.cpp", "\"support/endian.h\"", false},
      {"editors/zones/zones_model.cpp", "\"databases/record_set.h\"", false},  // side by side
      {"editors/zones/zones_model2.cpp", "\"editors/zones/zones_form.h\"", true},
      {"editors/zones/zones_form.cpp", "\"session/ccommon.h\"", false},
      {"editors/zones/other_form.cpp", "\"app/main_form.h\"", true},
      {"databases/d.cpp", "\"session/ccommon.h\"", true},
      {"radio/program_radio_form.cpp", "\"ui/radio_window.h\"", false},
      {"radio/e.cpp", "\"ui/radio_window.h\"", true},
      {"session/f.cpp", "\"editors/zones/zones_model.h\"", false},
      {"session/g.cpp", "\"ui/qt_text.h\"", true},
      {"ui/h.cpp", "\"app/main_form.h\"", true},
      {"app/i.cpp", "\"ui/qt_prompt.h\"", false},
      {"cli/j.cpp", "\"session/ccommon.h\"", false},
      {"cli/k.cpp", "\"ui/qt_prompt.h\"", true},
      {"cli/l.cpp", "\"editors/zones/zones_form.h\"", true},
      {"session/m.cpp", "\"cli/cli_commands.h\"", true},
      {"codeplug/n.cpp", "<QString>", true},
      {"cli/o.cpp", "<QCoreApplication>", true},
      {"ui/p.cpp", "<QWidget>", false},
      {"codeplug/q.cpp", "<queue>", false},
      {"codeplug/r.cpp", "\"gtest/gtest.h\"", false},  // outside every layer
  };
  // Every case file sits under a layer folder, so each one is counted as checked.
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::filesystem::path file = dir.path() / c.file;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "#pragma once\n\n#include " << c.include << "\n";
  }
  int files = 0;
  const std::vector<Violation> found = checkIncludeDirections(dir.path(), &files);
  EXPECT_EQ(files, static_cast<int>(std::size(cases)));
  for (const auto& c : cases) {
    // Each file name occurs in only one case, so the first violation found for a file is that
    // case's only one.
    const auto hit =
        std::find_if(found.begin(), found.end(), [&](const Violation& v) { return v.file == c.file; });
    // Cases marked as not wrong must produce no violation at all, and wrong ones exactly one. This
    // covers both directions of each rule: Section to Ui, Ui to App, Cli to Ui, a Qt header in
    // codeplug and cli, and lowercase <queue>.
    EXPECT_EQ(hit != found.end(), c.wrong) << c.file << " includes " << c.include;
    if (hit != found.end()) {
      EXPECT_EQ(hit->line, 3) << c.file;
    }
  }
}

TEST(IncludeLayers, TheMessageSaysWhichLayersMeet) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "codeplug");
  std::ofstream(dir.path() / "codeplug/up.h") << "// one\n  #  include \"session/templates.h\"  // why\n";
  const std::vector<Violation> found = checkIncludeDirections(dir.path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, "codeplug/up.h");
  EXPECT_EQ(found[0].line, 2);
  EXPECT_EQ(found[0].message, "includes \"session/templates.h\": codeplug may not include session");
}

}  // namespace
}  // namespace tamberlin::layers
