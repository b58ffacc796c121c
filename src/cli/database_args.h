#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "databases/curl_http_client.h"
#include "databases/database_progress.h"
#include "databases/download_sources.h"
#include "databases/downloader.h"
#include "databases/fetch.h"
#include "databases/server_settings.h"

namespace tamberlin {

// The options the database commands (db-*, rpt-*) share.
struct DatabaseArgs {
  // Without --dir and --settings the program's own folder and settings file.
  std::filesystem::path directory;
  std::optional<std::string> country;
  std::vector<std::string> positional;
  bool debug = false;
  // The download commands only.
  bool http = false;
  std::optional<std::filesystem::path> settings;
  CurlHttpClientOptions client;
};

// What a command takes besides --dir.
enum class Takes { Nothing, Country, DownloadOptions, Debug };

// nullopt for an option the command does not take.
std::optional<DatabaseArgs> parseArgs(const std::vector<std::string>& args, Takes takes);

// The servers the settings file names; a missing file reads as empty: the
// default servers.
ServerSettings serversOf(const DatabaseArgs& args);

// The download step as the download buttons run it, saving into the data
// folder; false (with the messages and the code on `err`) when it failed.
bool downloadInto(const DatabaseArgs& args, const DownloadSource& source, std::ostream& err,
                  std::vector<uint8_t>& body);

// Keeps the last status text, which says what went wrong when a step fails.
class LastStatus final : public DatabaseProgress {
 public:
  void status(std::string_view text) override {
    if (!text.empty()) text_ = text;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Says on stderr which URL is being fetched, as the progress label does.
class StartLine final : public FetchObserver {
 public:
  StartLine(const Downloader& downloader, std::ostream& err) : downloader_(downloader), err_(err) {}
  void fetchBegin(int) override { err_ << downloader_.startText() << '\n'; }

 private:
  const Downloader& downloader_;
  std::ostream& err_;
};

}  // namespace tamberlin
