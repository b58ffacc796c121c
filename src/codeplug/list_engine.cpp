/*
 * Edits a list section of a codeplug slot as an array of fixed-size records, with an optional
 * parallel companion array moved in step. Insert, delete and move shift or rotate both arrays, and
 * the section's reference hooks clear or renumber what other records hold. Deletions end in
 * tidyFreeRecords, which makes every unnamed record match one freshly initialised blank. Free
 * functions build the counter, menu and question texts, and check name characters and scroll
 * positions.
 */
#include "codeplug/list_engine.h"

#include <algorithm>
#include <cstring>

#include "codeplug/c_codeplug.h"
#include "codeplug/clipboard_block.h"
#include "codeplug/text_field.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

// Sorting first lets unique drop duplicates, so a row given twice is handled once.
std::vector<int> sortedUnique(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Moves the record at `from` to `to` inside one array of equal-sized records,
// the records between shifting by one place.
void rotateRecords(std::span<uint8_t> records, size_t size, int from, int to) {
  // Indexes are record numbers, and each iterator sits size * index bytes into the span.
  auto at = [&](int index) { return records.begin() + static_cast<std::ptrdiff_t>(size * index); };
  if (from < to) {
    // Moving record 1 to 3 rotates records 1..3 so that record 2 comes first, giving 0,2,3,1.
    std::rotate(at(from), at(from + 1), at(to + 1));
  } else {
    // Moving record 3 to 1 rotates records 1..3 so that record 3 comes first, giving 0,3,1,2.
    std::rotate(at(to), at(from), at(from + 1));
  }
}

}  // namespace

bool ListEngine::holdsList() const {
  // Besides a nonzero offset and capacity, the whole record array must lie inside the buffer, so
  // the whole-array spans the editing methods take are not empty.
  return slot_.holdsCodeplug() && section_.layout.offset != 0 && section_.layout.capacity > 0 &&
         !slot_.bytes(section_.layout.offset, section_.layout.recordSize * capacity()).empty();
}

int ListEngine::used() const { return holdsList() ? usedCount(slot_, section_.layout) : 0; }

std::span<uint8_t> ListEngine::record(int index) const { return listRecord(slot_, section_.layout, index); }

std::span<uint8_t> ListEngine::companion(int index) const {
  // Companions are indexed against capacity rather than used; companionSize 0 means the section
  // has none.
  if (section_.companionSize == 0 || index < 0 || index >= capacity()) return {};
  return slot_.bytes(section_.companionOffset + section_.companionSize * static_cast<size_t>(index),
                     section_.companionSize);
}

std::u16string ListEngine::displayName(int index) const {
  const std::span<uint8_t> r = record(index);
  if (r.empty()) return {};
  return decodeTextField(r.subspan(section_.layout.nameOffset), section_.layout.nameUnits, index + 1);
}

// Records from..to-1 move one place towards the end; record `to` is lost.
void ListEngine::shiftTowardsEnd(int from, int to) {
  if (from >= to) return;
  const size_t size = section_.layout.recordSize;
  std::span<uint8_t> all = slot_.bytes(section_.layout.offset, size * capacity());
  // memmove is used because the ranges overlap: with from 2 and to 5, records 2..4 land on 3..5.
  std::memmove(all.data() + size * (from + 1), all.data() + size * from, size * (to - from));
  if (section_.companionSize == 0) return;
  const size_t csize = section_.companionSize;
  std::span<uint8_t> companions = slot_.bytes(section_.companionOffset, csize * capacity());
  // The companion array is checked on its own, because holdsList only proves that the record array
  // lies in the buffer.
  if (companions.empty()) return;
  std::memmove(companions.data() + csize * (from + 1), companions.data() + csize * from, csize * (to - from));
}

// Records from+1..to move one place towards the start; record `from` is lost.
void ListEngine::shiftTowardsStart(int from, int to) {
  if (from >= to) return;
  const size_t size = section_.layout.recordSize;
  std::span<uint8_t> all = slot_.bytes(section_.layout.offset, size * capacity());
  // With from 2 and to 5, records 3..5 land on 2..4, and record 5 keeps its old bytes until the
  // caller initialises it.
  std::memmove(all.data() + size * from, all.data() + size * (from + 1), size * (to - from));
  if (section_.companionSize == 0) return;
  const size_t csize = section_.companionSize;
  std::span<uint8_t> companions = slot_.bytes(section_.companionOffset, csize * capacity());
  if (companions.empty()) return;
  std::memmove(companions.data() + csize * from, companions.data() + csize * (from + 1), csize * (to - from));
}

void ListEngine::rotate(int from, int to) {
  rotateRecords(slot_.bytes(section_.layout.offset, section_.layout.recordSize * capacity()),
                section_.layout.recordSize, from, to);
  if (section_.companionSize == 0) return;
  std::span<uint8_t> companions = slot_.bytes(section_.companionOffset, section_.companionSize * capacity());
  if (!companions.empty()) rotateRecords(companions, section_.companionSize, from, to);
}

int ListEngine::insert(int position) {
  // The kInsert codes are returned in place of a position.
  if (!holdsList()) return kInsertNoList;
  const int end = used();
  if (end >= capacity()) return kInsertListFull;
  // A position past the end appends; inserting there would leave a gap.
  if (position < 0 || position > end) {
    position = end;
  } else {
    // At the end too: a reference left pointing just past the last record
    // must not come to name the new one.
    if (section_.references) section_.references->renumberAfterInsert(slot_, position);
    // Shifting up to capacity - 1 drops that last record, which lies past the used ones because
    // end < capacity.
    if (position < end) shiftTowardsEnd(position, capacity() - 1);
  }
  // The record is written last, once references and records have made room; a position outside
  // 0..end gets neither renumbering nor a shift.
  section_.initialise(slot_, position, section_.newName);
  return position;
}

DeleteResult ListEngine::removeRecord(int number, bool ask, Prompt& prompt, bool tidy) {
  // number is 1-based and checked against capacity, not used.
  if (!holdsList() || number < 1 || number > capacity()) return DeleteResult::Invalid;
  if (section_.references) {
    const std::vector<HolderCount> holders = section_.references->holders(slot_, number);
    const bool referred =
        std::any_of(holders.begin(), holders.end(), [](const HolderCount& h) { return h.count > 0; });
    // With ask false, or no holder counting above 0, the record goes without a question; its
    // holders are cleared either way.
    if (ask && referred) {
      const std::string text = deleteQuestion(displayName(number - 1), holders, section_.singular);
      if (prompt.show(section_.questionIcon, text, PromptButtons::YesNo, PromptAnswer::No) !=
          PromptAnswer::Yes) {
        return DeleteResult::Declined;
      }
    }
    // Holders are cleared while number still names the record being deleted; renumberAfterDelete
    // runs only after the records have moved.
    section_.references->clearHolders(slot_, number);
  }
  shiftTowardsStart(number - 1, capacity() - 1);
  // The last record, left duplicated by the shift, is initialised as a blank with an empty name.
  section_.initialise(slot_, capacity() - 1, u"");
  if (section_.references) section_.references->renumberAfterDelete(slot_, number);
  // deleteSelection passes false and tidies once after its loop.
  if (tidy) tidyFreeRecords();
  return DeleteResult::Deleted;
}

DeleteResult ListEngine::deleteRecord(int number, bool ask, Prompt& prompt) {
  return removeRecord(number, ask, prompt, true);
}

std::vector<HolderCount> ListEngine::deleteTail(int keep) {
  std::vector<HolderCount> cleared;
  if (!holdsList()) return cleared;
  keep = std::clamp(keep, 0, capacity());
  // Numbers count down from capacity to keep + 1: keep 3 with capacity 5 clears 5, then 4.
  for (int number = capacity(); number > keep; --number) {
    if (section_.references) {
      for (const HolderCount& holder : section_.references->holders(slot_, number)) {
        // Counts are merged by their plural text, so each kind of holder appears once in the
        // returned totals.
        auto same = std::find_if(cleared.begin(), cleared.end(),
                                 [&](const HolderCount& h) { return h.plural == holder.plural; });
        if (same == cleared.end()) {
          cleared.push_back(holder);
        } else {
          same->count += holder.count;
        }
      }
      section_.references->clearHolders(slot_, number);
    }
    // Every record behind this one is gone already, so closing the gap would
    // move only blank records: blanking this one is the same.
    section_.initialise(slot_, number - 1, u"");
    if (section_.references) section_.references->renumberAfterDelete(slot_, number);
  }
  tidyFreeRecords();
  return cleared;
}

// Every unnamed record becomes the blank record, and an emptied list gets its
// one record back. Blank records are all alike, so one is built and the others
// compared with it.
void ListEngine::tidyFreeRecords() {
  // This holds the index of the first unnamed record once it has been initialised as the model for
  // the others.
  int blank = -1;
  for (int i = 0; i < capacity() - 1; ++i) {
    const std::span<uint8_t> r = record(i);
    if (r.empty() || !textFieldIsEmpty(r.subspan(section_.layout.nameOffset))) continue;
    if (blank < 0) {
      section_.initialise(slot_, i, u"");
      blank = i;
      continue;
    }
    const std::span<uint8_t> model = record(blank);
    if (!std::equal(r.begin(), r.end(), model.begin())) std::copy(model.begin(), model.end(), r.begin());
    const std::span<uint8_t> c = companion(i);
    const std::span<uint8_t> cmodel = companion(blank);
    // The companion is compared and copied too, so a blank record's companion matches the model's.
    if (!c.empty() && !std::equal(c.begin(), c.end(), cmodel.begin()))
      std::copy(cmodel.begin(), cmodel.end(), c.begin());
  }
  // With a non-empty lastName, a list left with no used record gets record 0 back under that name.
  if (!section_.lastName.empty() && used() == 0) section_.initialise(slot_, 0, section_.lastName);
}

ListEngine::SelectionDeleteResult ListEngine::deleteSelection(std::vector<int> rows, bool stopOnDecline,
                                                              Prompt& prompt) {
  SelectionDeleteResult result;
  if (!holdsList()) return result;
  rows = sortedUnique(std::move(rows));
  const int end = used();
  while (!rows.empty() && rows.back() >= end) rows.pop_back();
  while (!rows.empty() && rows.front() < 0) rows.erase(rows.begin());
  // Rows at or past used, and rows below 0, have been dropped, so only used records are removed.
  if (rows.empty()) return result;
  // Records behind the list are tidied once at the end: nothing a later
  // question or fix-up reads lies there.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    // Deleting from the highest row down keeps the lower row numbers valid, because each removal
    // shifts only the records behind it.
    const DeleteResult code = removeRecord(*row + 1, true, prompt, false);
    if (code == DeleteResult::Deleted) ++result.deleted;
    // Without stopOnDecline, a declined record is skipped and the rest are still deleted.
    if (code == DeleteResult::Declined && stopOnDecline) break;
  }
  tidyFreeRecords();
  const int left = used();
  // The selection goes to the highest requested row, or to the last used one: rows 4 and 7 with 5
  // records left select row 4.
  result.selectRow = left == 0 ? -1 : std::min(rows.back(), left - 1);
  return result;
}

int ListEngine::moveRecord(int index, int distance) {
  const int end = used();
  if (index < 0 || index >= end) return index;
  // Never past the last used record: a record behind a free one is lost.
  const int target = std::clamp(index - distance, 0, end - 1);
  if (target == index) return index;
  rotate(index, target);
  // References are renumbered after the rotation, given both the old and the new place.
  if (section_.references) section_.references->renumberAfterMove(slot_, index, target);
  return target;
}

std::vector<int> ListEngine::moveSelection(std::vector<int> rows, int distance) {
  rows = sortedUnique(std::move(rows));
  const int end = used();
  std::erase_if(rows, [end](int row) { return row < 0 || row >= end; });
  if (rows.empty() || distance == 0) return rows;
  if (distance > 0) {
    // The distance is capped by the top row so the rows keep their spacing: rows 1 and 4 moved by
    // 3 both move by 1, to 0 and 3.
    const int k = std::min(distance, rows.front());
    if (k == 0) return rows;
    for (int& row : rows) row = moveRecord(row, k);
  } else {
    const int k = std::min(-distance, end - 1 - rows.back());
    if (k == 0) return rows;
    // Going from the highest row down means a row that has already moved never lies between a
    // later row and its target.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) *row = moveRecord(*row, -k);
  }
  return rows;
}

bool ListEngine::rename(int index, std::u16string_view text) {
  const std::span<uint8_t> r = record(index);
  // Surrounding space is trimmed, and a name that is empty after trimming is refused.
  const std::u16string name = trimmed(text);
  if (r.empty() || name.empty()) return false;
  encodeTextField(r.subspan(section_.layout.nameOffset), section_.layout.nameUnits, name);
  return true;
}

std::vector<uint8_t> ListEngine::copyBlock(const std::vector<int>& rows) const {
  std::vector<uint8_t> records;
  int count = 0;
  const int end = used();
  for (int row : sortedUnique(rows)) {
    const std::span<uint8_t> r = record(row);
    // Free records are skipped, so count covers used rows only.
    if (r.empty() || row >= end) continue;
    records.insert(records.end(), r.begin(), r.end());
    const std::span<uint8_t> c = companion(row);
    // Each entry is a record followed by its companion, when the section has one.
    records.insert(records.end(), c.begin(), c.end());
    ++count;
  }
  return encodeClipboardBlock(clipboardFormatNumber(section_.formatName), slot_.modelCode, count, records);
}

ListEngine::PasteResult ListEngine::paste(std::span<const uint8_t> block, Prompt& prompt) {
  PasteResult result;
  if (!holdsList()) return result;
  // Byte 8 of the header is taken as the block's model, or 0 for a block shorter than the header;
  // blockCompanionSize gives that model's companion size.
  const int sourceModel = block.size() >= kClipboardHeaderSize ? block[8] : 0;
  const size_t blockCompanion =
      section_.blockCompanionSize ? section_.blockCompanionSize(sourceModel) : section_.companionSize;
  const size_t recordSize = section_.layout.recordSize;
  const size_t entrySize = recordSize + blockCompanion;
  const auto view = decodeClipboardBlock(block, clipboardFormatNumber(section_.formatName), entrySize);
  if (!view) {
    prompt.error("Error: incorrect clipboard format. ");
    return result;
  }
  const int first = used();
  // Pasted records go after the last used one, and room is what remains up to capacity.
  const int room = capacity() - first;
  if (room <= 0) {
    prompt.error("Error: no free space. ");
    return result;
  }
  // A block larger than the room is cut rather than refused: 5 records with 3 free paste 3.
  const int count = std::min(view->count, room);
  for (int i = 0; i < count; ++i) {
    const auto entry = view->records.subspan(entrySize * static_cast<size_t>(i), entrySize);
    const std::span<uint8_t> r = record(first + i);
    std::copy(entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(recordSize), r.begin());
    const std::span<uint8_t> c = companion(first + i);
    if (c.empty()) continue;
    // A block from the other model family carries a companion of another
    // size, or none at all.
    const auto part = entry.subspan(recordSize, std::min(blockCompanion, c.size()));
    // The companion takes the block's bytes up to its own size and zero-fills the rest: 8 bytes
    // into a 12-byte companion leave 4 zeros.
    std::fill(std::copy(part.begin(), part.end(), c.begin()), c.end(), uint8_t{0});
  }
  result.first = first;
  result.count = count;
  if (section_.afterPaste) section_.afterPaste(slot_, first, count);
  return result;
}

std::string listCounterText(const ListSection& section, bool hasCodeplug, int used, int selected) {
  const std::string capacity = std::to_string(section.layout.capacity);
  // Without a codeplug, only the capacity is shown.
  if (!hasCodeplug) return std::string(section.upToText) + capacity + ". ";
  std::string text = std::string(section.counterText) + std::to_string(used) + " of " + capacity + " ";
  // A selection of 0 adds nothing to the text.
  if (selected > 0) text += " " + std::to_string(selected) + " selected ";
  return text;
}

std::string memberCounterText(std::string_view counterText, std::string_view upToText, bool oneSelected,
                              int members, int capacity) {
  if (!oneSelected) return std::string(upToText) + std::to_string(capacity) + " ";
  return std::string(counterText) + std::to_string(members) + " of " + std::to_string(capacity) + " ";
}

ListMenuState listMenuState(bool hasCodeplug, int used, int capacity, int selected, bool clipboardHasFormat) {
  ListMenuState state;
  if (!hasCodeplug) return state;
  // Add, insert and paste need a free record, while copy and delete need a selection.
  const bool room = used < capacity;
  state.copy = selected > 0;
  state.paste = clipboardHasFormat && room;
  state.add = room;
  state.insert = room;
  state.remove = selected > 0;
  state.selectAll = selected < used;
  state.unselectAll = selected > 0;
  return state;
}

std::string deleteQuestion(std::u16string_view shownName, const std::vector<HolderCount>& holders,
                           std::string_view singular) {
  // Only holders with a nonzero count get a line.
  std::string text = "\"" + utf16ToUtf8(shownName) + "\" is used in .. \n";
  for (const HolderCount& holder : holders) {
    if (holder.count > 0) text += "\n" + std::to_string(holder.count) + holder.plural;
  }
  text += "\n\nDelete the " + std::string(singular) + " ? ";
  return text;
}

bool nameCharacterAccepted(char16_t c, std::u16string_view alsoRefused) {
  // Backspace always passes, so the edit box can still erase.
  if (c == u'\b') return true;
  // The test looks at the low byte for control codes and at bit 7 for high bytes, so U+0141
  // passes: its low byte is 0x41.
  if ((c & 0xFF) < 0x20 || (c & 0x80) != 0) return false;
  return alsoRefused.find(c) == std::u16string_view::npos;
}

std::optional<int> scrollTopRow(int number, int itemCount, int visibleRows) {
  if (itemCount <= 0) return std::nullopt;
  // Puts the numbered row at the top unless that would scroll past the end: number 40, 50 items
  // and 20 visible give top 30; a short list gives 0.
  const int top = std::min(number - 1, itemCount - std::max(visibleRows, 1));
  return std::max(top, 0);
}

bool MoveRepeat::tick() {
  // A countdown at 0 or below is idle and never fires.
  if (countdown_ <= 0) return false;
  if (--countdown_ > 0) return false;
  // After firing, the countdown reloads, so a held key fires once every kRepeatDelay ticks.
  countdown_ = kRepeatDelay;
  return true;
}

}  // namespace tamberlin
