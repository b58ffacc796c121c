/*
 * Runs the CLI's convert command end to end on codeplugs built in a temporary folder, and checks
 * its report, the file it writes and its exit codes. The fixture's uvCodeplug helper builds a
 * UV390 codeplug in slot 0 of a CCommon session, names its channels "Ch 1", "Ch 2" and so on,
 * saves it and returns the path. Each test drives the tool through cli() and reads stdout, stderr
 * and the exit code from the returned CliRun. A later info or convert run then reads the file the
 * earlier run wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeplug/codeplug_file.h"
#include "editors/channels/channels_model.h"
#include "session/ccommon.h"
#include "support/cli_run.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

using test::cli;
using test::CliRun;
using test::TempDir;

class ConvertCommand : public ::testing::Test {
 protected:
  TempDir dir;

  // A UV390 codeplug with `channels` named channels, saved under `name`.
  std::string uvCodeplug(const std::string& name, int channels) {
    CCommon common;
    test::ScriptedPrompt prompt;
    // ASSERT_* cannot be used in a function that returns a value, so failures here are recorded
    // with EXPECT_* and the path is still returned.
    EXPECT_EQ(common.newCodeplug(0, kModelUv390, prompt), PlaceResult::Placed);
    for (int i = 0; i < channels; ++i)
      initialiseChannel(*common.slot(0), i, u"Ch " + utf8ToUtf16(std::to_string(i + 1)));
    const std::string path = dir.file(name);
    EXPECT_TRUE(common.save(0, path).saved());
    return path;
  }
};

TEST_F(ConvertCommand, WritesTheNewModelAndReportsWhatStayedBehind) {
  // 1002 channels is two more than the MD390 target keeps, as the report line checked below shows.
  const std::string in = uvCodeplug("uv.rdt", 1002);
  const std::string out = dir.file("md.rdt");
  const CliRun run = cli({"convert", in, "MD390", out});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Channels beyond 1000: 2 (\"Ch 1001\", \"Ch 1002\")\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("VFO settings (this radio has no VFO): 2"), std::string::npos) << run.out;
  // The converted file must carry a valid trailer CRC as soon as convert writes it.
  EXPECT_TRUE(trailerCrcIsValid(TempDir::read(out)));
  const CliRun info = cli({"info", out});
  ASSERT_EQ(info.code, 0) << info.err;
  EXPECT_NE(info.out.find("model: 2 MD390"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("channels: 1000\n"), std::string::npos) << info.out;
  // info must find nothing to normalise, so the file was complete as written.
  EXPECT_NE(info.out.find("normalised on load: no\n"), std::string::npos) << info.out;

  // Back up to the UV family: nothing of the channels is lost.
  const CliRun up = cli({"convert", out, "DM-1701", dir.file("dm.rdt")});
  ASSERT_EQ(up.code, 0) << up.err;
  // When nothing is left behind, the report has no "Channels" line at all.
  EXPECT_EQ(up.out.find("Channels"), std::string::npos) << up.out;
  EXPECT_NE(cli({"info", dir.file("dm.rdt")}).out.find("model: 7 DM1701"), std::string::npos);
}

TEST_F(ConvertCommand, ExitCodes) {
  const std::string in = uvCodeplug("uv.rdt", 3);
  const std::string out = dir.file("out.rdt");
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* err;  // the start of what stderr says
  };
  // Too few or too many arguments and an unknown model give usage exit code 2; a missing input or
  // an unwritable output gives 1.
  const Case cases[] = {
      {{"convert", in, "MD390"}, 2, "usage:"},
      {{"convert", in, "MD390", out, "extra"}, 2, "usage:"},
      {{"convert", in, "TP660", out}, 2, "Unknown radio type."},
      {{"convert", dir.file("missing.rdt"), "MD390", out}, 1, "No such file: "},
      {{"convert", in, "MD390", dir.file("no/such/folder/out.rdt")},
       1,
       "Could not write to the code plug file"},
  };
  for (const Case& c : cases) {
    const CliRun run = cli(c.args);
    EXPECT_EQ(run.code, c.code) << c.args.back();
    // rfind from position 0 can only match at the start, so this checks that stderr begins with
    // the expected text.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "") << c.args.back();
  }
  // No case gets as far as writing out, so reading that path must give no bytes.
  EXPECT_TRUE(TempDir::read(out).empty()) << "nothing written on failure";
  EXPECT_NE(cli({"--help"}).out.find("tamberlin-cli convert IN MODEL OUT"), std::string::npos);
}

}  // namespace
}  // namespace tamberlin
