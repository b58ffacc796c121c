/*
 * Gathers what the info command reports about a loaded codeplug and renders it either as text
 * lines or as one JSON object. describeSlot combines the slot's loaded state with the raw file
 * bytes. It needs those bytes for the type string and the trailer CRC, and to tell whether loading
 * changed anything. Both renderers print the same fields in the same order.
 */
#include "cli/codeplug_info.h"

#include <sstream>

#include "codeplug/codeplug_file.h"
#include "codeplug/list_section.h"
#include "session/ccommon.h"
#include "support/cp1252.h"

namespace tamberlin {

namespace {

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // For a byte below 0x20 snprintf writes six characters plus the terminator, which fits the
        // 8-byte buffer.
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

CodeplugInfo describeSlot(const CCommon& common, int slotIndex, const std::vector<uint8_t>& fileBytes) {
  CodeplugInfo info;
  const c_codeplug* slot = common.slot(slotIndex);
  // A missing or empty slot yields a default CodeplugInfo: model code 0 and no counts.
  if (slot == nullptr || !slot->holdsCodeplug()) return info;
  info.modelCode = slot->modelCode;
  if (const RadioModel* model = radioModel(slot->modelCode))
    info.modelName = std::string(model->basicTabItem);
  // A model not found by radioModel, or one with an empty basic-tab item, is reported under the
  // name TP660.
  if (info.modelName.empty()) info.modelName = "TP660";
  info.typeString = cp1252ToUtf8(readTypeString(fileBytes));
  info.fileSize = fileBytes.size();
  info.hasTrailerCrc = modelFamily(slot->modelCode) == ModelFamily::Kib256;
  // The CRC is only checked when the family carries a trailer; otherwise this stays false.
  info.trailerCrcValid = info.hasTrailerCrc && trailerCrcIsValid(fileBytes);
  for (const ListSectionLayout& layout : listSectionLayouts(slot->sections)) {
    info.usedCounts.emplace_back(std::string(layout.name), usedCount(*slot, layout));
  }
  // Any difference between the loaded buffer and the file, including a different length, counts as
  // normalised.
  info.normalised = slot->buffer != fileBytes;
  return info;
}

std::string infoText(const CodeplugInfo& info) {
  std::ostringstream out;
  out << "model: " << info.modelCode << " " << info.modelName << "\n";
  out << "type string: " << info.typeString << "\n";
  out << "file size: " << info.fileSize << "\n";
  out << "trailer CRC: " << (info.hasTrailerCrc ? (info.trailerCrcValid ? "valid" : "wrong") : "none")
      << "\n";
  for (const auto& [section, count] : info.usedCounts) out << section << ": " << count << "\n";
  out << "normalised on load: " << (info.normalised ? "yes" : "no") << "\n";
  return out.str();
}

std::string infoJson(const CodeplugInfo& info) {
  std::ostringstream out;
  out << "{\"model_code\":" << info.modelCode << ",\"model_name\":" << jsonString(info.modelName)
      << ",\"type_string\":" << jsonString(info.typeString) << ",\"file_size\":" << info.fileSize
      << ",\"trailer_crc\":"
      << (info.hasTrailerCrc ? (info.trailerCrcValid ? "\"valid\"" : "\"wrong\"") : "null") << ",\"used\":{";
  // Tracks the comma between members so the used object stays valid JSON, which is {} when there
  // are no counts.
  bool first = true;
  for (const auto& [section, count] : info.usedCounts) {
    out << (first ? "" : ",") << jsonString(section) << ":" << count;
    first = false;
  }
  out << "},\"normalised\":" << (info.normalised ? "true" : "false") << "}\n";
  return out.str();
}

}  // namespace tamberlin
