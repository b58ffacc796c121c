/*
 * Runs the command-line channels-export and channels-import commands against codeplug files built
 * in a temporary directory. The fixture writes a UV390 codeplug with the given channel names, each
 * with its position as colour code, and reads a file's channels back as name and colour-code pairs
 * up to the first unnamed channel. One test sends channels through a CSV file and back, checking
 * the merge order and which file receives the result. The other checks exit codes and messages,
 * and checks that a failure leaves files untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channels_model.h"
#include "session/ccommon.h"
#include "support/cli_run.h"
#include "support/prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"

namespace tamberlin {
namespace {

using test::cli;
using test::CliRun;
using test::TempDir;

class ChannelCommands : public ::testing::Test {
 protected:
  // A UV390 codeplug file with the named channels, colour code = position.
  std::string codeplug(const std::string& file, const std::vector<std::string>& channels) {
    CCommon common;
    SilentPrompt silent;
    EXPECT_EQ(common.newCodeplug(0, kModelUv390, silent), PlaceResult::Placed);
    c_codeplug& slot = *common.slot(0);
    // Every channel is blanked first so that only the listed names remain; channelsOf depends on
    // this to stop at the first empty name.
    for (int i = 0; i < slot.sections.channelCount; ++i) initialiseChannel(slot, i, u"");
    for (size_t i = 0; i < channels.size(); ++i) {
      initialiseChannel(slot, static_cast<int>(i), utf8ToUtf16(channels[i]));
      // The colour code equals the index: in the tests Alpha 0, Bravo 1 and Charlie 2 in the
      // source, and bravo 0 and Delta 1 in the target.
      writeChannelField(slot.channel(static_cast<int>(i)), ModelFamily::Uv, ChannelField::ColourCode,
                        static_cast<int>(i));
    }
    const std::string path = dir.file(file);
    EXPECT_TRUE(common.save(0, path).saved());
    return path;
  }

  // The names and colour codes of the file's channels.
  std::vector<std::pair<std::string, int>> channelsOf(const std::string& path) {
    CCommon common;
    SilentPrompt silent;
    EXPECT_EQ(common.load(0, path, false, silent), LoadResult::Loaded);
    c_codeplug& slot = *common.slot(0);
    std::vector<std::pair<std::string, int>> channels;
    for (int i = 0; i < slot.sections.channelCount; ++i) {
      const std::string name = utf16ToUtf8(channelName(slot, i));
      // The first unnamed channel ends the list, so channels after a gap are not read.
      if (name.empty()) break;
      channels.emplace_back(
          name, readChannelField(slot.channel(i), ModelFamily::Uv, ChannelField::ColourCode).value());
    }
    return channels;
  }

  TempDir dir;
};

TEST_F(ChannelCommands, ExportAndImportRoundTripTheChannels) {
  const std::string source = codeplug("source.rdt", {"Alpha", "Bravo", "Charlie"});
  const std::string target = codeplug("target.rdt", {"bravo", "Delta"});
  const std::string csv = dir.file("channels.csv");

  const CliRun exported = cli({"channels-export", source, csv});
  ASSERT_EQ(exported.code, 0) << exported.err;
  // stdout carries only the number of channels written.
  EXPECT_EQ(exported.out, "3\n");
  EXPECT_EQ(exported.err, "");

  const std::string out = dir.file("merged.rdt");
  const auto targetBefore = TempDir::read(target);
  const CliRun imported = cli({"channels-import", target, csv, "-o", out});
  ASSERT_EQ(imported.code, 0) << imported.err;
  // Three lines are imported. Bravo replaces bravo at position 0 with its own colour code 1 (bravo
  // had 0), so the name match ignores case; Delta keeps its 1, and Alpha and Charlie follow with 0
  // and 2.
  EXPECT_EQ(imported.out, "3\n");
  // With -o, the input codeplug stays byte for byte as it was.
  EXPECT_EQ(TempDir::read(target), targetBefore);
  // Bravo updates "bravo" in place; the others are appended.
  EXPECT_EQ(channelsOf(out), (std::vector<std::pair<std::string, int>>{
                                 {"Bravo", 1}, {"Delta", 1}, {"Alpha", 0}, {"Charlie", 2}}));

  // Without -o the codeplug itself is rewritten.
  ASSERT_EQ(cli({"channels-import", target, csv}).code, 0);
  // Rewriting the target in place gives the same channels as the -o copy.
  EXPECT_EQ(channelsOf(target), channelsOf(out));
}

TEST_F(ChannelCommands, FailuresExitNonZeroAndWriteNothing) {
  const std::string target = codeplug("target.rdt", {"Home"});
  const auto before = TempDir::read(target);
  const std::string out = dir.file("out.rdt");

  // A CSV that holds only a quoted header "n" and a newline, so it has no channel line.
  const std::string headerOnly = dir.write("empty.csv", {'"', 'n', '"', '\n'});
  const CliRun nothing = cli({"channels-import", target, headerOnly, "-o", out});
  EXPECT_EQ(nothing.code, 1);
  EXPECT_EQ(nothing.out, "");
  // The message names the CSV path on its own line after a blank line.
  EXPECT_EQ(nothing.err, "error: no channel line could be read.\nFailed to import channels from .. \n\n" +
                             headerOnly + "\n");
  // A failed import creates no output file.
  EXPECT_FALSE(std::filesystem::exists(out));

  const CliRun missing = cli({"channels-import", target, dir.file("missing.csv")});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("Could not open the file ..\n\n"), std::string::npos);
  // A CSV that cannot be opened leaves the codeplug unchanged.
  EXPECT_EQ(TempDir::read(target), before);

  // A folder that does not exist for the CSV, and a codeplug that does not exist, are failures
  // with exit 1 rather than usage errors.
  EXPECT_EQ(cli({"channels-export", target, dir.file("no/folder/x.csv")}).code, 1);
  EXPECT_EQ(cli({"channels-export", dir.file("missing.rdt"), dir.file("x.csv")}).code, 1);

  // Too few or too many paths, -o without a value, and a repeated -o are usage errors: each exits
  // 2 with the import usage line on stderr.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"channels-export", target},
                                             {"channels-export", target, "a.csv", "b.csv"},
                                             {"channels-import", target},
                                             {"channels-import", target, "a.csv", "-o"},
                                             {"channels-import", target, "a.csv", "-o", "x", "-o", "y"}}) {
    const CliRun usage = cli(args);
    EXPECT_EQ(usage.code, 2) << args.size();
    EXPECT_NE(usage.err.find("channels-import CODEPLUG IN.csv [-o OUT]"), std::string::npos);
  }

  const CliRun help = cli({"--help"});
  // Both channel commands appear in the help text, each with its arguments.
  EXPECT_NE(help.out.find("tamberlin-cli channels-export CODEPLUG OUT.csv\n"), std::string::npos);
  EXPECT_NE(help.out.find("tamberlin-cli channels-import CODEPLUG IN.csv [-o OUT]\n"), std::string::npos);
}

}  // namespace
}  // namespace tamberlin
