#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "repeater_fixture.h"
#include "support/cli_run.h"

namespace tamberlin {
namespace {

using test::cli;
using test::CliRun;
using test::repeaterLine;
using test::TempDir;

TEST(RepeaterCli, ImportInfoAndSearch) {
  TempDir dir;
  const std::string csv =
      dir.write("rptrs.csv",
                test::bytesOf("Rptr ID,Callsign,City,State,Country,Frequency,Color Code,Offset,Assigned,TS,"
                              "Trustee,Map Info,Map,IPSC\n" +
                              repeaterLine("262002", "DB0BBB", "439.3", "1", "-7.6", "Germany") +
                              repeaterLine("232001", "OE1XAA", "438.9", "2", "-7.6", "Austria") +
                              repeaterLine("262001", "DB0AAA", "145.6", "3", "-0.6", "Germany")));
  const std::string data = dir.path().string();
  const CliRun imported = cli({"rpt-import", csv, "--debug", "--dir", data});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(imported.out,
            "repeaters: 3 records in " + (dir.path() / "dmr_repeater_database.dat").string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "repeater_parse_debug.txt"));

  const CliRun info = cli({"rpt-info", "--dir", data});
  ASSERT_EQ(info.code, 0);
  EXPECT_NE(info.out.find("dmr_repeater_database.dat ok\nrecords: 3\ncountries: 2\n"), std::string::npos)
      << info.out;

  const CliRun search = cli({"rpt-search", "db0", "--country", "germany", "--dir", data});
  ASSERT_EQ(search.code, 0);
  EXPECT_EQ(
      search.out,
      "DMR ID\tCallsign\tTx MHz\tOffset MHz\tRx MHz\tColour code\tCity\tState\tCountry\tAssigned\tTime slot\t"
      "Trustee\tMap info\tMap\tIP site connect\n"
      "262001\tDB0AAA\t145.60000\t-0.600\t145.00000\t3\tBerlin\tBerlin\tGermany\tPeer\tTS1 TS2\tDL1ABC\t"
      "Tower, 40 m\t12\tBM\n"
      "262002\tDB0BBB\t439.30000\t-7.600\t431.70000\t1\tBerlin\tBerlin\tGermany\tPeer\tTS1 TS2\tDL1ABC\t"
      "Tower, 40 m\t12\tBM\n");
  EXPECT_EQ(search.err, "DMR amateur repeater list 2 \n");
}

TEST(RepeaterCli, FailuresKeepTheListAndSaySo) {
  TempDir dir;
  const std::string data = dir.path().string();
  const std::string good = dir.write("good.csv", test::bytesOf(repeaterLine("1", "A", "145.6", "1")));
  ASSERT_EQ(cli({"rpt-import", good, "--dir", data}).code, 0);
  const std::string page = dir.write("page.csv", test::bytesOf("<html>busy</html>\n"));
  const CliRun refused = cli({"rpt-import", page, "--dir", data});
  EXPECT_EQ(refused.code, 1);
  EXPECT_FALSE(refused.err.empty());
  EXPECT_NE(cli({"rpt-info", "--dir", data}).out.find("records: 1\n"), std::string::npos);

  EXPECT_EQ(cli({"rpt-import", dir.file("missing.csv"), "--dir", data}).code, 1);
  EXPECT_EQ(cli({"rpt-import", "--dir", data}).code, 2);
  EXPECT_EQ(cli({"rpt-search", "x", "--debug", "--dir", data}).code, 2);

  dir.write("dmr_repeater_database.dat", test::bytesOf(std::string(40, 'x')));
  const CliRun damaged = cli({"rpt-info", "--dir", data});
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.out.find("records: 0\n"), std::string::npos);
}

TEST(RepeaterCli, ListedInHelp) {
  const CliRun help = cli({"--help"});
  for (const char* command :
       {"rpt-import", "rpt-info", "rpt-search", "rpt-download", "contacts-export", "contacts-import"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace tamberlin
