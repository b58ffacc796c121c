/*
 * Keeps reversible steps of the edits made to a slot's buffer. A shadow copy of the buffer and the
 * slot's identity is taken after every change to the history. record and recordTyping compare the
 * slot against that shadow and save the changed byte ranges with their old and new bytes. push
 * drops any redo steps, appends the new one, trims old steps and retakes the shadow. undo and redo
 * first save any unrecorded change as "Edit", then write one step's bytes (and its identity, if it
 * changed) backwards or forwards. UndoCommand brackets a command with beginCommand/endCommand and
 * records it when finished or destroyed.
 */
#include "codeplug/undo_history.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "codeplug/c_codeplug.h"
#include "codeplug/radio_models.h"
#include "codeplug/section_table.h"

namespace tamberlin {

namespace {

// Changed bytes this close together are kept as one range: a range costs more
// than a few unchanged bytes.
constexpr size_t kJoinGap = 16;
// Unchanged 64-byte blocks are skipped with a single memcmp.
constexpr size_t kCompareBlock = 64;
// The oldest steps go once either limit is passed.
constexpr size_t kMaxSteps = 1000;
// 64 MiB of estimated step memory.
constexpr size_t kMaxStepBytes = 64u << 20;
// More selected rows than this would only slow the list down.
constexpr size_t kMaxTouchedRows = 5000;

}  // namespace

// A change to any of these four values (model, file name, snapshot, size) counts as a pending
// change, even when the bytes are equal.
UndoHistory::Identity UndoHistory::identityOf(const c_codeplug& slot) {
  return {slot.modelCode, slot.fileName, slot.snapshot, slot.buffer.size()};
}

// Estimates heap use from capacities, not sizes, including the strings of any stored identities.
size_t UndoHistory::Step::memoryUse() const {
  size_t bytes = sizeof(Step) + name.capacity() + typingKey.capacity() + ranges.capacity() * sizeof(Range) +
                 oldBytes.capacity() + newBytes.capacity();
  for (const auto* identity : {&identityBefore, &identityAfter}) {
    if (*identity) bytes += (*identity)->snapshot.capacity() + (*identity)->fileName.capacity();
  }
  return bytes;
}

UndoHistory::Step UndoHistory::difference(const std::vector<uint8_t>& before, const Identity& beforeIdentity,
                                          const c_codeplug& slot) {
  Step step;
  const std::vector<uint8_t>& after = slot.buffer;
  const Identity afterIdentity = identityOf(slot);
  // Identities are stored only when they differ. Their presence marks a step that swapped the
  // codeplug, model or file; touchedBy and the typing merge treat such steps apart.
  if (!(beforeIdentity == afterIdentity)) {
    step.identityBefore = beforeIdentity;
    step.identityAfter = afterIdentity;
  }
  if (before.size() != after.size()) {
    // A codeplug of another size replaced the old one: both are kept whole.
    step.ranges.push_back({0, static_cast<uint32_t>(before.size()), static_cast<uint32_t>(after.size())});
    step.oldBytes = before;
    step.newBytes = after;
    return step;
  }
  const size_t size = after.size();
  size_t i = 0;
  while (i < size) {
    // The fast path needs a whole block inside the buffer; the last bytes are compared one by one.
    if (i + kCompareBlock <= size && std::memcmp(&before[i], &after[i], kCompareBlock) == 0) {
      i += kCompareBlock;
      continue;
    }
    if (before[i] == after[i]) {
      ++i;
      continue;
    }
    const size_t start = i;
    size_t end = i + 1;
    // A range grows while the next differing byte lies within kJoinGap of its end. With changes at
    // 10 and 20, end becomes 21, giving one 11-byte range. With changes at 10 and 30, the scan
    // stops at 27, giving two ranges.
    for (size_t j = end; j < size && j - end < kJoinGap; ++j) {
      if (before[j] != after[j]) end = j + 1;
    }
    const auto length = static_cast<uint32_t>(end - start);
    step.ranges.push_back({static_cast<uint32_t>(start), length, length});
    step.oldBytes.insert(step.oldBytes.end(), before.begin() + static_cast<std::ptrdiff_t>(start),
                         before.begin() + static_cast<std::ptrdiff_t>(end));
    step.newBytes.insert(step.newBytes.end(), after.begin() + static_cast<std::ptrdiff_t>(start),
                         after.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  // Frees the growth slack left by the inserts, so memoryUse and trim count close to real sizes.
  step.oldBytes.shrink_to_fit();
  step.newBytes.shrink_to_fit();
  step.ranges.shrink_to_fit();
  return step;
}

void UndoHistory::apply(const Step& step, bool forward, c_codeplug& slot) {
  const std::optional<Identity>& identity = forward ? step.identityAfter : step.identityBefore;
  if (identity) {
    // The identity is restored before the bytes, so the buffer has the step's size when the ranges
    // are copied in. The section table is rebuilt from the model, or left empty when there is no
    // model or no data.
    slot.buffer.resize(identity->size);
    slot.modelCode = identity->modelCode;
    slot.fileName = identity->fileName;
    slot.snapshot = identity->snapshot;
    slot.sections = (identity->size > 0 && slot.modelCode != kModelNone)
                        ? sectionTableForModel(slot.modelCode)
                        : SectionTable{};
  }
  const std::vector<uint8_t>& bytes = forward ? step.newBytes : step.oldBytes;
  size_t at = 0;
  for (const Range& range : step.ranges) {
    const size_t length = forward ? range.newLength : range.oldLength;
    // A range that does not fit is skipped, but `at` still advances so later ranges stay aligned
    // with their bytes.
    if (range.offset + length <= slot.buffer.size() && at + length <= bytes.size()) {
      std::memcpy(slot.buffer.data() + range.offset, bytes.data() + at, length);
    }
    at += length;
  }
  // Releases memory kept from a larger earlier buffer.
  if (identity) slot.buffer.shrink_to_fit();
}

// The records of the first list section the step wrote into.
std::optional<TouchedRecords> UndoHistory::touchedBy(const Step& step, const c_codeplug& slot) {
  // Steps that changed the identity select nothing.
  if (step.identityBefore) return std::nullopt;
  const auto layouts = listSectionLayouts(slot.sections);
  const ListSectionLayout* hit = nullptr;
  std::set<int> rows;
  for (const Range& range : step.ranges) {
    for (const ListSectionLayout& layout : layouts) {
      // Layouts with offset 0 or record size 0 are skipped.
      if (layout.offset == 0 || layout.recordSize == 0) continue;
      const size_t end = layout.offset + layout.recordSize * static_cast<size_t>(layout.capacity);
      if (range.offset + range.newLength <= layout.offset || range.offset >= end) continue;
      // Only the first section hit is used; ranges in other sections are ignored.
      if (hit != nullptr && hit->id != layout.id) continue;
      hit = &layout;
      // Offset 1000, record size 64 and a range of 100 bytes at 1100 give first (1100-1000)/64 = 1
      // and last (1199-1000)/64 = 3, so rows 1 to 3.
      const size_t first =
          (std::max<size_t>(range.offset, layout.offset) - layout.offset) / layout.recordSize;
      const size_t last =
          (std::min<size_t>(range.offset + range.newLength, end) - 1 - layout.offset) / layout.recordSize;
      for (size_t row = first; row <= last && rows.size() < kMaxTouchedRows; ++row)
        rows.insert(static_cast<int>(row));
    }
  }
  if (hit == nullptr) return std::nullopt;
  // The set yields the rows in ascending order with no duplicates.
  return TouchedRecords{hit->id, std::vector<int>(rows.begin(), rows.end())};
}

// The shadow is the baseline that hasPending and difference compare against.
void UndoHistory::takeShadow(const c_codeplug& slot) {
  shadow_ = slot.buffer;
  shadow_.shrink_to_fit();
  shadowIdentity_ = identityOf(slot);
}

// Drops every step, so nothing before this point can be undone.
void UndoHistory::reset(const c_codeplug& slot) {
  steps_.clear();
  steps_.shrink_to_fit();
  position_ = 0;
  typingOpen_ = false;
  commandDepth_ = 0;
  takeShadow(slot);
  ++revision_;
}

// Accepts the current state as the baseline without a step, so changes up to now can no longer be
// undone on their own. It also ends any typing merge.
void UndoHistory::absorb(const c_codeplug& slot) {
  takeShadow(slot);
  typingOpen_ = false;
}

bool UndoHistory::hasPending(const c_codeplug& slot) const {
  return shadow_ != slot.buffer || !(shadowIdentity_ == identityOf(slot));
}

bool UndoHistory::push(Step step, const c_codeplug& slot) {
  // Drops the redo steps above the current position.
  steps_.resize(position_);
  steps_.push_back(std::move(step));
  position_ = steps_.size();
  trim();
  takeShadow(slot);
  ++revision_;
  return true;
}

void UndoHistory::trim() {
  size_t bytes = 0;
  for (const Step& step : steps_) bytes += step.memoryUse();
  size_t drop = 0;
  // Drops the oldest steps while there are more than kMaxSteps or the estimate is over
  // kMaxStepBytes, but always keeps at least one step.
  while (steps_.size() - drop > 1 && (steps_.size() - drop > kMaxSteps || bytes > kMaxStepBytes)) {
    bytes -= steps_[drop].memoryUse();
    ++drop;
  }
  if (drop == 0) return;
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
  // The position moves down with the dropped steps and never goes below 0.
  position_ -= std::min(position_, drop);
}

bool UndoHistory::record(const c_codeplug& slot, std::string name, StepPlaces places) {
  // A plain record always ends a typing run, even when nothing changed and false is returned.
  typingOpen_ = false;
  if (!hasPending(slot)) return false;
  Step step = difference(shadow_, shadowIdentity_, slot);
  step.name = std::move(name);
  step.places = std::move(places);
  return push(std::move(step), slot);
}

bool UndoHistory::recordTyping(const c_codeplug& slot, std::string name, std::string key, StepPlaces places) {
  if (!hasPending(slot)) return false;
  // Merging needs an open run, the same non-empty key, no redo steps, and no identity change in
  // the last step or since the shadow was taken.
  const bool extend = typingOpen_ && !key.empty() && position_ > 0 && position_ == steps_.size() &&
                      steps_.back().typingKey == key && !steps_.back().identityBefore &&
                      shadowIdentity_ == identityOf(slot);
  if (!extend) {
    Step step = difference(shadow_, shadowIdentity_, slot);
    step.name = std::move(name);
    step.places = std::move(places);
    step.typingKey = std::move(key);
    push(std::move(step), slot);
    typingOpen_ = true;
    return true;
  }
  // The bytes as they were before the last step, compared with now.
  c_codeplug before;
  before.buffer = shadow_;
  apply(steps_.back(), false, before);
  Step merged = difference(before.buffer, shadowIdentity_, slot);
  merged.name = std::move(steps_.back().name);
  merged.places = std::move(steps_.back().places);
  if (places.afterRedo) merged.places.afterRedo = std::move(places.afterRedo);
  merged.typingKey = std::move(key);
  steps_.pop_back();
  position_ = steps_.size();
  if (!merged.ranges.empty()) steps_.push_back(std::move(merged));
  position_ = steps_.size();
  takeShadow(slot);
  ++revision_;
  return true;
}

std::string UndoHistory::undoName() const { return canUndo() ? steps_[position_ - 1].name : std::string(); }

std::string UndoHistory::redoName() const { return canRedo() ? steps_[position_].name : std::string(); }

HistoryMove UndoHistory::undo(c_codeplug& slot) {
  // An unrecorded change is saved first, so undo reverts it instead of losing it.
  if (hasPending(slot)) record(slot, "Edit");
  if (!canUndo()) return {};
  const Step& step = steps_[--position_];
  apply(step, false, slot);
  takeShadow(slot);
  typingOpen_ = false;
  ++revision_;
  HistoryMove move{true, step.identityBefore.has_value(), step.places.afterUndo, step.places.view};
  // If the step names nothing to select, the records it wrote are selected, read with the section
  // table as it stands after the step.
  if (!move.select) move.select = touchedBy(step, slot);
  return move;
}

HistoryMove UndoHistory::redo(c_codeplug& slot) {
  if (hasPending(slot)) record(slot, "Edit");
  if (!canRedo()) return {};
  const Step& step = steps_[position_++];
  apply(step, true, slot);
  takeShadow(slot);
  typingOpen_ = false;
  ++revision_;
  HistoryMove move{true, step.identityBefore.has_value(), step.places.afterRedo, step.places.view};
  if (!move.select) move.select = touchedBy(step, slot);
  return move;
}

size_t UndoHistory::memoryUse() const {
  size_t bytes = sizeof(*this) + shadow_.capacity() + shadowIdentity_.snapshot.capacity() +
                 steps_.capacity() * sizeof(Step);
  // Steps were already counted by sizeof(Step) through steps_.capacity(), so only their heap parts
  // are added.
  for (const Step& step : steps_) bytes += step.memoryUse() - sizeof(Step);
  return bytes;
}

// A null slot makes the whole command do nothing.
UndoCommand::UndoCommand(c_codeplug* slot, std::string name) : slot_(slot), name_(std::move(name)) {
  if (slot_ != nullptr) slot_->history.beginCommand();
}

UndoCommand::~UndoCommand() {
  // A command left unfinished, as on an early return, is still recorded under its name.
  if (!finished_) finish(std::move(name_));
}

void UndoCommand::finish(std::string name, StepPlaces places, std::string mergeKey) {
  // Later calls after the first finish are ignored.
  if (finished_ || slot_ == nullptr) return;
  finished_ = true;
  slot_->history.endCommand();
  if (mergeKey.empty()) {
    slot_->history.record(*slot_, std::move(name), std::move(places));
  } else {
    slot_->history.recordTyping(*slot_, std::move(name), std::move(mergeKey), std::move(places));
  }
}

// ("Delete", 3, "channel") gives "Delete 3 channels", and a count of 1 gives "Delete 1 channel".
std::string countedStepName(std::string_view verb, int count, std::string_view singular) {
  return std::string(verb) + " " + std::to_string(count) + " " + std::string(singular) +
         (count == 1 ? "" : "s");
}

}  // namespace tamberlin
