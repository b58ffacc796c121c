/*
 * Turns the command-line words of the database and repeater commands into a DatabaseArgs, reads
 * the server settings that the parsed settings path names, and runs one download into the data
 * folder. parseArgs comes first. Its result picks the servers through serversOf and then feeds
 * downloadInto. downloadInto reports a failure on `err` and returns false, so callers only choose
 * the exit code.
 */
#include "cli/database_args.h"

#include "cli/program_location.h"
#include "cli/stream_prompt.h"
#include "databases/http_module.h"
#include "support/clock.h"
#include "support/ini_document.h"

namespace tamberlin {

// The loop starts at 1 because args[0] is the command name. An option that needs a value counts
// only when a word follows it. Without that word, or when Takes does not allow the option, it
// falls to the starts_with("--") branch and the whole parse gives nullopt. Example: {"db-info",
// "--dir"} returns nullopt. A repeated option keeps its last value, except --connect-to, which
// adds one entry each time.
std::optional<DatabaseArgs> parseArgs(const std::vector<std::string>& args, Takes takes) {
  DatabaseArgs parsed;
  for (size_t i = 1; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--dir" && hasValue) {
      parsed.directory = args[++i];
    } else if (args[i] == "--debug" && takes == Takes::Debug) {
      parsed.debug = true;
    } else if (args[i] == "--country" && takes == Takes::Country && hasValue) {
      parsed.country = args[++i];
    } else if (takes == Takes::DownloadOptions && args[i] == "--http") {
      parsed.http = true;
    } else if (takes == Takes::DownloadOptions && args[i] == "--settings" && hasValue) {
      parsed.settings = args[++i];
    } else if (takes == Takes::DownloadOptions && args[i] == "--connect-to" && hasValue) {
      // Not in the usage, nor --no-proxy and --ca-file: let a test server on a free port stand in for 80 or
      // 443.
      parsed.client.connectTo.push_back(args[++i]);
    } else if (takes == Takes::DownloadOptions && args[i] == "--no-proxy" && hasValue) {
      parsed.client.noProxy = args[++i];
    } else if (takes == Takes::DownloadOptions && args[i] == "--ca-file" && hasValue) {
      parsed.client.caFile = args[++i];
    } else if (args[i].starts_with("--")) {
      return std::nullopt;
    } else {
      parsed.positional.push_back(args[i]);
    }
  }
  // Defaults are filled only after the loop, so an explicit --dir or --settings anywhere on the
  // line wins. The program location is looked up once, and only when at least one of the two is
  // missing.
  if (parsed.directory.empty() || !parsed.settings) {
    const SettingsLocation program = currentProgramLocation();
    if (parsed.directory.empty()) {
      parsed.directory = program.dataDirectory;
      // The default data folder is created so that later loads and saves have somewhere to go. An
      // error from create_directories is dropped here rather than ending the parse.
      std::error_code ignored;
      std::filesystem::create_directories(parsed.directory, ignored);
    }
    if (!parsed.settings) parsed.settings = program.settingsFile;
  }
  return parsed;
}

// After parseArgs, settings is always set, so value_or only matters for a DatabaseArgs built some
// other way.
ServerSettings serversOf(const DatabaseArgs& args) {
  return readServerSettings(readIniFile(args.settings.value_or(std::filesystem::path())));
}

// A new downloader, client, prompt and start-line observer are built on each call. StartLine keeps
// a reference to the downloader, so it must be declared after it. A negative download code is
// printed in brackets on err and gives false. Zero or more counts as success and leaves the
// fetched bytes in body.
bool downloadInto(const DatabaseArgs& args, const DownloadSource& source, std::ostream& err,
                  std::vector<uint8_t>& body) {
  Downloader downloader;
  OnDemandHttpClient client(args.client);
  StreamPrompt prompt(err);
  StartLine startLine(downloader, err);
  const int downloaded = downloader.download(client, SteadyClock::instance(), source.url,
                                             {args.directory, source.fileName, {}}, prompt, startLine, body);
  if (downloaded < 0) {
    err << "[" << downloaded << "]\n";
    return false;
  }
  return true;
}

}  // namespace tamberlin
