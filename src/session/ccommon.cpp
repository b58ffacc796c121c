/*
 * Keeps the four codeplug slots and moves codeplugs in and out of them. Load reads a file and
 * hands the bytes to acceptFileBytes, which loadBytes also uses; that step checks size, type and
 * validity, calls place and then normalises the slot. place stores the bytes, takes the clean
 * snapshot and sets the section table, and newCodeplug places a copy of a lazily built blank
 * template. Dirtiness compares each slot's buffer with that snapshot.
 */
#include "session/ccommon.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <istream>
#include <memory>
#include <new>

#include "codeplug/codeplug_file.h"
#include "codeplug/packed_dtmf.h"
#include "editors/general/general_model.h"
#include "session/load_normalization.h"
#include "session/templates.h"
#include "support/cp1252.h"
#include "support/prompt.h"

namespace tamberlin {

namespace {

// Slots are 0..3; every slot accessor goes through this, so other indexes are refused or ignored.
bool validSlot(int index) { return index >= 0 && index < CCommon::kSlotCount; }

// Strips surrounding whitespace: "  a.rdt\n" gives "a.rdt"; an all-blank path gives "" because the
// search from the front then passes the one from the back.
std::string trimmedPath(const std::string& path) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(path.begin(), path.end(), blank);
  auto end = std::find_if_not(path.rbegin(), path.rend(), blank).base();
  return begin < end ? std::string(begin, end) : std::string();
}

std::string upperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string normalisedProgramDirectory(std::string directory) {
  // Each search restarts from the front after a replacement, so "a/././b" collapses to "a/./b",
  // then "a/b"; the trailing strip below keeps a bare "/".
  for (const std::string_view dot : {"/./", "\\.\\"}) {
    size_t at;
    while ((at = directory.find(dot)) != std::string::npos)
      directory.replace(at, dot.size(), dot.substr(0, 1));
  }
  while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\')) directory.pop_back();
  return directory;
}

CCommon::CCommon(std::string programDirectory, KeyState ctrlAndAltHeld)
    : programDirectory_(normalisedProgramDirectory(std::move(programDirectory))),
      ctrlAndAltHeld_(std::move(ctrlAndAltHeld)),
      fileAccess_(defaultCodeplugFileAccess()) {}

void CCommon::setSelectedSlot(int slot) {
  if (validSlot(slot)) selectedSlot_ = slot;
}

c_codeplug* CCommon::slot(int index) {
  return validSlot(index) ? &slots_[static_cast<size_t>(index)] : nullptr;
}

const c_codeplug* CCommon::slot(int index) const {
  return validSlot(index) ? &slots_[static_cast<size_t>(index)] : nullptr;
}

const std::vector<uint8_t>& CCommon::blankTemplate(TemplateId id) const {
  const auto at = static_cast<size_t>(id);
  // call_once builds each template at most once, even across threads; if building throws, the flag
  // stays unset and the next call retries.
  std::call_once(templateBuilt_[at], [&] { templates_[at] = buildBlankTemplate(id); });
  return templates_[at];
}

bool CCommon::isTemplateSize(size_t size) const {
  for (int i = 0; i < kTemplateCount; ++i) {
    if (blankTemplateSize(static_cast<TemplateId>(i)) == size) return true;
  }
  return false;
}

PlaceResult CCommon::place(int index, int modelCode, const std::string& fileName,
                           std::span<const uint8_t> bytes) {
  c_codeplug* s = slot(index);
  if (s == nullptr) return PlaceResult::Refused;
  // Only the MD390 and UV390 template sizes pass, and the model's family must have that size;
  // empty bytes skip both checks and just empty the slot.
  if (!bytes.empty()) {
    if (bytes.size() != blankTemplateSize(TemplateId::BlankMd390) &&
        bytes.size() != blankTemplateSize(TemplateId::BlankUv390)) {
      return PlaceResult::Refused;
    }
    // A model of the other family would make the section offsets run past the
    // buffer, so the pair has to agree.
    if (familyFileSize(modelFamily(modelCode)) != bytes.size()) return PlaceResult::Refused;
  }

  // The buffer is kept only for the same model, file name and identical bytes; otherwise the slot
  // is emptied, its memory released, and the bytes copied in below.
  const bool sameIdentity = !bytes.empty() && s->modelCode == modelCode && s->fileName == fileName &&
                            s->buffer.size() == bytes.size();
  const bool sameBytes = sameIdentity && std::equal(bytes.begin(), bytes.end(), s->buffer.begin());
  if (!sameBytes) {
    s->modelCode = kModelNone;
    s->fileName.clear();
    s->snapshot.clear();
    s->snapshot.shrink_to_fit();
    s->buffer.clear();
    s->buffer.shrink_to_fit();
  }
  if (!bytes.empty() && s->buffer.empty()) {
    s->modelCode = modelCode;
    s->fileName = fileName;
    s->buffer.assign(bytes.begin(), bytes.end());
  }
  // Placing is a save point: the snapshot becomes the buffer, so a placed codeplug is dirty only
  // when it has no file name.
  markClean(index);
  // Sections are rebuilt even when the bytes were kept; there are none for kModelNone.
  s->sections =
      (!bytes.empty() && modelCode != kModelNone) ? sectionTableForModel(modelCode) : SectionTable{};
  return PlaceResult::Placed;
}

// An empty slot is never dirty and an unnamed one always is; otherwise dirty means the bytes
// differ from the last snapshot.
bool CCommon::isDirty(int index) const {
  const c_codeplug* s = slot(index);
  if (s == nullptr || s->buffer.empty()) return false;
  if (s->fileName.empty() || s->snapshot.empty()) return true;
  return s->snapshot != s->buffer;
}

void CCommon::markClean(int index) {
  if (c_codeplug* s = slot(index)) s->snapshot = s->buffer;
}

bool CCommon::hasPasswords(int index) const {
  const c_codeplug* s = slot(index);
  return s != nullptr && codeplugHasPasswords(s->buffer);
}

LoadResult CCommon::load(int index, const std::string& path, bool showMessages, Prompt& prompt) {
  SilentPrompt silent;
  // Without showMessages, messages go to a local SilentPrompt; fail appends the path to each one.
  Prompt& out = showMessages ? prompt : static_cast<Prompt&>(silent);
  const auto fail = [&](LoadResult code, const std::string& message) {
    out.error(message + path);
    return code;
  };

  if (!validSlot(index)) return LoadResult::InvalidSlot;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return LoadResult::NoSuchFile;
  // A folder, a FIFO (whose open would wait for a writer) or a device is no
  // codeplug file.
  if (!std::filesystem::is_regular_file(path, error)) {
    return fail(LoadResult::CannotOpen, "Could not open the code plug file ..\n\n");
  }

  std::vector<uint8_t> buffer;
  try {
    const std::unique_ptr<std::istream> file = fileAccess_.open(path);
    if (!file || !file->good())
      return fail(LoadResult::CannotOpen, "Could not open the code plug file ..\n\n");
    // A failing device throws; a plain failed seek only sets the fail bit.
    file->exceptions(std::ios::badbit);
    if (!file->seekg(0, std::ios::end))
      return fail(LoadResult::CannotSeek, "Could not seek code plug file ..\n\n");
    // tellg gives -1 when the position cannot be read; an empty file gets its own message, so the
    // size check never sees 0.
    const std::streamoff end = file->tellg();
    if (end < 0 || !file->seekg(0, std::ios::beg))
      return fail(LoadResult::CannotSeek, "Could not seek code plug file ..\n\n");
    if (end == 0)
      return fail(LoadResult::CannotSeek, "Could not seek to the end of the code plug file ..\n\n");
    const auto size = static_cast<size_t>(end);
    if (!isTemplateSize(size)) return fail(LoadResult::WrongSize, "Code plug file size error ..\n\n");
    // A throw from allocate or a buffer of another size both count as out of memory.
    try {
      buffer = fileAccess_.allocate(size);
    } catch (const std::bad_alloc&) {
      return fail(LoadResult::OutOfMemory, "error: not enough memory ..\n\n");
    }
    if (buffer.size() != size) return fail(LoadResult::OutOfMemory, "error: not enough memory ..\n\n");
    try {
      // A short read shows in gcount; a device error raises badbit, which throws and is caught
      // just below.
      file->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(size));
      if (static_cast<size_t>(file->gcount()) != size)
        return fail(LoadResult::ReadFailed, "error: reading file ..\n\n");
    } catch (const std::exception&) {
      return fail(LoadResult::ReadFailed, "error: reading file ..\n\n");
    }
  } catch (const std::exception&) {
    return fail(LoadResult::CannotSeek, "Could not open/seek code plug file ..\n\n");
  }

  return acceptFileBytes(index, path, std::move(buffer), out);
}

LoadResult CCommon::acceptFileBytes(int index, const std::string& path, std::vector<uint8_t> buffer,
                                    Prompt& out) {
  // Repeated because loadBytes reaches this step without Load's size check.
  if (!isTemplateSize(buffer.size())) {
    out.error("Code plug file size error ..\n\n" + path);
    return LoadResult::WrongSize;
  }
  const std::string typeString = readTypeString(buffer);
  int modelCode = modelCodeForTypeString(typeString);
  if (modelCode == kModelNone) {
    // An unknown type beginning with TP660 in any letter case is taken only when a key callback is
    // set and reports both keys held; the message converts the type from CP1252.
    const bool tp660 = upperCased(typeString).starts_with("TP660");
    if (tp660 && ctrlAndAltHeld_ && ctrlAndAltHeld_()) {
      modelCode = kModelTp660;
    } else {
      out.error("Unknown codeplug type (" + cp1252ToUtf8(typeString) + ") ..\n\n" + path +
                "\n\nMD380, MD390, UV380, UV390, MD9600 & MD2017 only. ");
      return LoadResult::UnknownType;
    }
  }
  if (validateCodeplug(buffer) != ValidateResult::Valid) {
    out.error("Invalid code plug file .. \n\n" + path);
    return LoadResult::Invalid;
  }
  // place can still refuse a template size that is not the MD390 or UV390 one, or that differs
  // from the model's family size.
  if (place(index, modelCode, path, buffer) != PlaceResult::Placed) {
    out.error("Failed to set codeplug .. \n\n" + path);
    return LoadResult::SlotRefused;
  }
  // Normalisation runs after place marked the slot clean, so bytes it changes count as unsaved
  // edits; the slot is valid because place succeeded.
  normaliseLoadedCodeplug(*slot(index));
  return LoadResult::Loaded;
}

LoadResult CCommon::loadBytes(int index, const std::string& fileName, std::vector<uint8_t> bytes,
                              bool showMessages, Prompt& prompt) {
  if (!validSlot(index)) return LoadResult::InvalidSlot;
  SilentPrompt silent;
  return acceptFileBytes(index, fileName, std::move(bytes),
                         showMessages ? prompt : static_cast<Prompt&>(silent));
}

PlaceResult CCommon::newCodeplug(int index, int modelCode, Prompt& prompt) {
  const RadioModel* model = radioModel(modelCode);
  if (model == nullptr) {
    prompt.error("Unknown radio type.");
    return PlaceResult::Refused;
  }
  if (!validSlot(index)) return PlaceResult::Refused;
  const std::vector<uint8_t>& blank = blankTemplate(model->blankTemplate);
  std::vector<uint8_t> buffer;
  try {
    // Copied so that edits to the slot never alter the cached template.
    buffer = blank;
  } catch (const std::bad_alloc&) {
    prompt.error("Not enough memory.");
    return PlaceResult::Refused;
  }
  // With no file name, isDirty reports the new codeplug as dirty.
  return place(index, modelCode, std::string(), buffer);
}

SaveResult CCommon::save(int index, const std::string& path) {
  const auto failed = [](SaveError error) { return SaveResult{static_cast<int>(error)}; };
  c_codeplug* s = slot(index);
  if (s == nullptr) return failed(SaveError::InvalidSlot);
  if (s->buffer.empty()) return failed(SaveError::EmptySlot);
  // The CRC is refreshed in the slot's buffer before the path is checked, so it changes even when
  // nothing is written.
  updateTrailerCrc(s->buffer);
  const std::string target = trimmedPath(path);
  if (target.empty()) return failed(SaveError::EmptyPath);
  // Success returns the byte count; the snapshot is left alone, so marking the slot clean is up to
  // the caller.
  switch (fileAccess_.write(target, s->buffer)) {
    case WriteStatus::Ok: return SaveResult{static_cast<int>(s->buffer.size())};
    case WriteStatus::CannotCreate: return failed(SaveError::CannotCreate);
    case WriteStatus::ShortWrite: return failed(SaveError::ShortWrite);
  }
  return failed(SaveError::CannotCreate);
}

// -1 while the selected slot is invalid or empty; the call is qualified because a plain packDtmf
// inside a member would find this member first.
int CCommon::packDtmf(std::span<uint8_t> destination, std::string_view text, int maxDigits) const {
  const c_codeplug* s = slot(selectedSlot_);
  if (s == nullptr || s->buffer.empty()) return -1;
  return tamberlin::packDtmf(destination, text, maxDigits);
}

std::string CCommon::unpackDtmf(std::span<const uint8_t> bytes, int count) const {
  const c_codeplug* s = slot(selectedSlot_);
  if (s == nullptr || s->buffer.empty()) return {};
  return tamberlin::unpackDtmf(bytes, count);
}

}  // namespace tamberlin
