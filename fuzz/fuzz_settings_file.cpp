// The settings file as the program reads it at start: plain text anyone may
// have edited. It is read, the window's settings and the servers are taken
// from it, the download addresses are built from those servers, and the file
// is written back as the program writes it on exit. What the program reads
// from the written file must be what it read from the original.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "databases/download_sources.h"
#include "databases/http_client.h"
#include "databases/http_url.h"
#include "databases/server_settings.h"
#include "fuzz_invariant.h"
#include "session/session_settings.h"
#include "support/ini_document.h"

namespace {

using namespace tamberlin;

using fuzz::fault;

bool sameDocument(const IniDocument& a, const IniDocument& b) {
  if (a.sections().size() != b.sections().size()) return false;
  for (size_t s = 0; s < a.sections().size(); ++s) {
    const auto& x = a.sections()[s];
    const auto& y = b.sections()[s];
    if (x.name != y.name || x.entries.size() != y.entries.size()) return false;
    for (size_t e = 0; e < x.entries.size(); ++e) {
      if (x.entries[e].key != y.entries[e].key || x.entries[e].value != y.entries[e].value) return false;
    }
  }
  return true;
}

// What a text becomes on a write: line breaks inside a value turn into blanks.
std::string written(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}
std::optional<std::string> written(const std::optional<std::string>& text) {
  return text ? std::optional<std::string>(written(*text)) : std::nullopt;
}

bool sameSettings(const SessionSettings& read, const SessionSettings& original) {
  const SessionSettings& a = read;
  const SessionSettings& b = original;
  bool sameFiles = true;
  for (size_t i = 0; i < a.slotFiles.size(); ++i)
    sameFiles = sameFiles && a.slotFiles[i] == written(b.slotFiles[i]);
  return a.top == b.top && a.left == b.left && a.width == b.width && a.height == b.height &&
         a.style == written(b.style) && a.selectedSlot == b.selectedSlot && sameFiles &&
         a.codeplugDirectory == written(b.codeplugDirectory) &&
         a.firmwareDirectory == written(b.firmwareDirectory) && a.warningBeep == b.warningBeep &&
         a.tab == b.tab && a.contactsCountry == written(b.contactsCountry);
}

void crack(const std::string& url) {
  HttpTarget target;
  if (crackUrl(url, target) != 0) return;
  if (target.host.empty() || target.requestTarget.empty() || target.requestTarget.front() != '/')
    fault("a cracked download address without host or path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const IniDocument document = IniDocument::parse(text);

  // What is written reads back as the same document.
  if (!sameDocument(IniDocument::parse(document.text()), document)) fault("the file changed on a round trip");

  const SessionSettings settings = readSessionSettings(document);
  if (settings.selectedSlot < 0 || settings.selectedSlot > 3) fault("selected slot outside 0..3");
  const IniDocument saved = sessionSettingsDocument(settings, document);
  const IniDocument reread = IniDocument::parse(saved.text());
  if (!sameSettings(readSessionSettings(reread), settings))
    fault("the window's settings changed on a round trip");
  // The sections the window does not write to survive its write whole.
  for (const auto& section : document.sections()) {
    bool window = false;
    for (const char* name : {"MainForm", "Misc", "CodePlug", "FileDir", "Contacts"})
      window = window || sameIniName(section.name, name);
    if (window) continue;
    for (const auto& entry : section.entries) {
      const auto kept = reread.value(section.name, entry.key);
      if (!kept) fault("a key was lost on write");
    }
  }

  const ServerSettings servers = readServerSettings(document);
  for (const bool https : {true, false}) {
    crack(userDatabaseSource(servers, https).url);
    crack(repeaterListSource(servers, https).url);
  }
  crack(lastHeardSource(servers, 2621234).url);
  (void)parseIniInteger(text);
  return 0;
}
