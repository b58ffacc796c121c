/*
 * Checks the tamberlin-cli commands through the cli helper, which returns the exit code, stdout
 * and stderr of one run. new writes each model's template, which info reads back. info reports
 * counts, the trailer CRC and whether loading changed anything, as text and as JSON. normalize
 * saves what loading made, and a file that fails to load prints the program's own message. Help,
 * version and usage errors are split between stdout and stderr, with exit codes 0 and 2.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "codeplug/codeplug_file.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/text_field.h"
#include "editors/channels/channels_model.h"
#include "session/ccommon.h"
#include "support/cli_run.h"
#include "support/endian.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

using test::TempDir;

using test::cli;
using test::CliRun;

class Cli : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(Cli, NewWritesEachModelsTemplate) {
  struct Case {
    const char* menuItem;
    size_t size;
    const char* modelLine;  // the model the file reopens as
  };
  // MD380 and MD390 share a 262709-byte template that reopens as MD390, and UV380 and UV390 share
  // an 852533-byte one that reopens as UV390.
  const Case cases[] = {
      {"MD380", 262709, "model: 2 MD390 (MD-390)"},     {"MD390", 262709, "model: 2 MD390 (MD-390)"},
      {"UV380", 852533, "model: 4 UV390 (MD-UV390)"},   {"UV390", 852533, "model: 4 UV390 (MD-UV390)"},
      {"MD9600", 852533, "model: 5 MD9600 (MD9600)"},   {"MD2017", 852533, "model: 6 MD2017 (2017)"},
      {"DM-1701", 852533, "model: 7 DM1701 (DM-1701)"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file(std::string(c.menuItem) + ".rdt");
    const CliRun made = cli({"new", c.menuItem, path});
    ASSERT_EQ(made.code, 0) << made.err;
    const auto bytes = TempDir::read(path);
    EXPECT_EQ(bytes.size(), c.size) << c.menuItem;
    // The 852533-byte files end in 16 bytes of 0xFF, while the 262709-byte files end in a trailer
    // CRC that must check.
    if (c.size == 852533) {
      EXPECT_TRUE(std::all_of(bytes.end() - 16, bytes.end(), [](uint8_t b) { return b == 0xFF; }));
    } else {
      EXPECT_TRUE(trailerCrcIsValid(bytes));
    }
    const CliRun info = cli({"info", path});
    ASSERT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find(std::string(c.modelLine) + "\n"), std::string::npos) << info.out;
    // A fresh template needs no change when it is loaded.
    EXPECT_NE(info.out.find("normalised on load: no\n"), std::string::npos);
  }
  // TP660 is not a menu item, and new without a path is a usage error; both exit 2.
  EXPECT_EQ(cli({"new", "TP660", dir.file("x.rdt")}).code, 2);
  EXPECT_EQ(cli({"new", "MD390"}).code, 2);
}

TEST_F(Cli, InfoReportsCountsCrcAndNormalisation) {
  CCommon common;
  test::ScriptedPrompt prompt;
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  c_codeplug& s = *common.slot(0);
  // Channels 0, 1, 2 and 4 get names and channel 3 stays empty; info then counts 3 channels, the
  // ones before the gap.
  for (int i : {0, 1, 2, 4}) initChannelRecord(s.channel(i), ModelFamily::Kib256, 2, u"Ch");
  encodeTextField(s.zone(0), 16, u"Zone");
  const std::string path = dir.file("some.rdt");
  ASSERT_TRUE(common.save(0, path).saved());
  auto bytes = TempDir::read(path);
  // Zeroes the last four bytes, which hold the trailer CRC, so info reports the CRC as wrong.
  writeLe32(bytes, bytes.size() - 4, 0);
  dir.write("some.rdt", bytes);

  const CliRun text = cli({"info", path});
  ASSERT_EQ(text.code, 0);
  EXPECT_EQ(text.out,
            "model: 2 MD390 (MD-390)\n"
            "type string: MD390\n"
            "file size: 262709\n"
            "trailer CRC: wrong\n"
            "text_messages: 0\n"
            "emergency_systems: 0\n"
            "contacts: 0\n"
            "rx_group_lists: 0\n"
            "zones: 1\n"
            "scan_lists: 0\n"
            "channels: 3\n"
            "normalised on load: yes\n");

  // The same facts as one JSON line, with the per-section counts under "used" and normalisation as
  // a boolean.
  const CliRun json = cli({"info", "--json", path});
  ASSERT_EQ(json.code, 0);
  EXPECT_EQ(json.out,
            "{\"model_code\":2,\"model_name\":\"MD390 (MD-390)\",\"type_string\":\"MD390\","
            "\"file_size\":262709,\"trailer_crc\":\"wrong\",\"used\":{\"text_messages\":0,"
            "\"emergency_systems\":0,\"contacts\":0,\"rx_group_lists\":0,\"zones\":1,\"scan_lists\":0,"
            "\"channels\":3},\"normalised\":true}\n");
}

TEST_F(Cli, NormalizeSavesWhatLoadingMade) {
  ASSERT_EQ(cli({"new", "UV390", dir.file("in.rdt")}).code, 0);
  auto bytes = TempDir::read(dir.file("in.rdt"));
  // Channel 2 named with channel 1 unnamed: the list is empty after loading.
  encodeTextField(std::span(bytes).subspan(0x40235 + 64 + 32), 16, u"Stray");
  dir.write("in.rdt", bytes);

  // normalize writes the codeplug as loading left it, so channel 2's name is gone from out.rdt and
  // loading out.rdt changes nothing.
  const CliRun run = cli({"normalize", dir.file("in.rdt"), dir.file("out.rdt")});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto out = TempDir::read(dir.file("out.rdt"));
  EXPECT_EQ(decodeTextField(std::span(out).subspan(0x40235 + 64 + 32), 16), u"");
  EXPECT_NE(cli({"info", dir.file("out.rdt")}).out.find("normalised on load: no"), std::string::npos);
}

TEST_F(Cli, AFileThatFailsToLoadPrintsTheProgramsMessage) {
  // 100 zero bytes is not a valid codeplug size, so loading fails with the size message followed
  // by the path.
  const std::string bad = dir.write("bad.rdt", std::vector<uint8_t>(100, 0));
  const CliRun info = cli({"info", bad});
  EXPECT_NE(info.code, 0);
  EXPECT_EQ(info.err, "Code plug file size error ..\n\n" + bad + "\n");
  EXPECT_TRUE(info.out.empty());

  const CliRun normalize = cli({"normalize", bad, dir.file("out.rdt")});
  EXPECT_NE(normalize.code, 0);
  // When the input fails to load, normalize writes no output.
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.rdt")));

  const CliRun missing = cli({"info", dir.file("nothing.rdt")});
  EXPECT_NE(missing.code, 0);
  // A file that does not exist fails with a message that names it.
  EXPECT_NE(missing.err.find("nothing.rdt"), std::string::npos);

  // No arguments and an unknown command are usage errors.
  EXPECT_EQ(cli({}).code, 2);
  EXPECT_EQ(cli({"frobnicate"}).code, 2);
}

// Scripts read --help and --version from stdout and tell a usage error by its
// exit code and an empty stdout.
TEST_F(Cli, HelpAndVersionGoToStdoutAndUsageErrorsToStderrWithExitCode2) {
  const CliRun version = cli({"--version"});
  EXPECT_EQ(version.code, 0);
  // The version line is the program name followed by the build's version string.
  EXPECT_EQ(version.out, std::string("tamberlin-cli ") + TAMBERLIN_VERSION + "\n");
  EXPECT_TRUE(version.err.empty());

  const CliRun help = cli({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.err.empty());
  // The help text mentions each of these commands and the --version option.
  for (const char* command : {"info", "new", "normalize", "db-import", "db-download", "--version"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;

  // A misspelled option, commands missing arguments, and an unknown db-info option, along with no
  // arguments and an unknown command.
  const std::vector<std::vector<std::string>> usageErrors = {
      {},
      {"frobnicate"},
      {"--versions"},
      {"info"},
      {"new", "MD390"},
      {"normalize", "a"},
      {"db-info", "--bogus"},
  };
  for (const auto& args : usageErrors) {
    const CliRun run = cli(args);
    const std::string shown = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(run.code, 2) << shown;
    EXPECT_TRUE(run.out.empty()) << shown;
    // Each usage error prints nothing to stdout and a message containing "usage" to stderr.
    EXPECT_NE(run.err.find("usage"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace tamberlin
