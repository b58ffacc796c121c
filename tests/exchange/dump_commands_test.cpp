/*
 * Runs the command-line dump and diff commands on codeplug files saved by the fixture, and checks
 * their exit codes and output. The fixture builds each file through CCommon: a new codeplug in
 * slot 0, two inserted channels, a colour code written into the second channel, then a save into a
 * temporary folder. Dump exits 0 with text, 1 when the file cannot be read and 2 for a wrong
 * argument count. Diff exits 0 when the files are equal, 1 when they differ, 3 when a file cannot
 * be read and 2 for a wrong argument count.
 */
#include <gtest/gtest.h>

#include <string>

#include "codeplug/radio_models.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channels_model.h"
#include "session/ccommon.h"
#include "support/cli_run.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

using test::cli;

class DumpCommands : public ::testing::Test {
 protected:
  // A saved blank codeplug with two channels, the second on `colourCode`.
  std::string save(const std::string& name, int modelCode, int colourCode) {
    CCommon common;
    test::ScriptedPrompt prompt;
    // The EXPECTs only record a failure and do not stop the fixture, so a failed step shows up in
    // the test that called save.
    EXPECT_EQ(common.newCodeplug(0, modelCode, prompt), PlaceResult::Placed);
    c_codeplug& slot = *common.slot(0);
    insertChannel(slot, -1);
    insertChannel(slot, -1);
    // Only channel index 1 gets the colour code, so two files saved with different codes differ in
    // exactly one field. The diff test relies on this for its exact expected output.
    writeChannelField(slot.channel(1), modelFamily(modelCode), ChannelField::ColourCode, colourCode);
    const std::string path = dir.file(name);
    EXPECT_TRUE(common.save(0, path).saved());
    return path;
  }

  test::TempDir dir;
};

TEST_F(DumpCommands, DumpPrintsTheCodeplugOrFailsWithAMessage) {
  const std::string file = save("a.rdt", kModelUv390, 1);
  const auto run = cli({"dump", file});
  EXPECT_EQ(run.code, 0);
  // rfind from position 0 returns 0 only when the output starts with the radio section, so this
  // checks the start of the dump and not just a match somewhere in it.
  EXPECT_EQ(run.out.rfind("[Radio]\nRadio\n  Radio Model: UV390 (MD-UV390)\n", 0), 0u);
  EXPECT_NE(run.out.find("  Colour Code: 1\n"), std::string::npos);
  EXPECT_TRUE(run.err.empty());

  const std::string junk = dir.write("junk.rdt", std::vector<uint8_t>(1000, 0x55));
  // A file of 1000 bytes of 0x55 and a path that was never written must both fail the same way:
  // exit 1, nothing on stdout and a message on stderr.
  for (const std::string& unreadable : {junk, dir.file("missing.rdt")}) {
    const auto failed = cli({"dump", unreadable});
    EXPECT_EQ(failed.code, 1) << unreadable;
    EXPECT_TRUE(failed.out.empty());
    EXPECT_FALSE(failed.err.empty());
  }
  // Both too few and too many paths are usage errors with exit 2, which keeps them apart from the
  // exit 1 used for unreadable files.
  EXPECT_EQ(cli({"dump"}).code, 2);
  EXPECT_EQ(cli({"dump", file, file}).code, 2);
}

TEST_F(DumpCommands, DiffExitsByWhetherTheCodeplugsDiffer) {
  const std::string a = save("a.rdt", kModelUv390, 1);
  const std::string b = save("b.rdt", kModelUv390, 4);
  const std::string md390 = save("c.rdt", kModelMd390, 1);

  const auto same = cli({"diff", a, a});
  EXPECT_EQ(same.code, 0);
  EXPECT_TRUE(same.out.empty());

  const auto changed = cli({"diff", a, b});
  EXPECT_EQ(changed.code, 1);
  // The diff is written only for the changed section. Channel index 1 appears as "Channel 2", and
  // the line gives the old value first and the new value second.
  EXPECT_EQ(changed.out, "[Channels]\n~ Channel 2 \"New channel\"\n    Colour Code: 1 -> 4\n");

  const auto otherModel = cli({"diff", a, md390});
  EXPECT_EQ(otherModel.code, 1);
  EXPECT_NE(otherModel.out.find("  Radio Model: UV390 (MD-UV390) -> MD390 (MD-390)\n"), std::string::npos);
  // Files of different models differ beyond their channels: the model line changes, and the VFO
  // entries of the first file show as removed with "-".
  EXPECT_NE(otherModel.out.find("[VFO]\n- VFO 1 \"A\"\n- VFO 2 \"B\"\n"), std::string::npos);

  const auto missing = cli({"diff", a, dir.file("missing.rdt")});
  EXPECT_EQ(missing.code, 3);
  EXPECT_FALSE(missing.err.empty());
  EXPECT_EQ(cli({"diff", a}).code, 2);
}

}  // namespace
}  // namespace tamberlin
