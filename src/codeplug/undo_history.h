#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/list_section.h"

namespace tamberlin {

class c_codeplug;

// Records of one list that a step wrote, so the editor showing that list can
// select them once the step is undone or redone.
struct TouchedRecords {
  ListSectionId section = ListSectionId::Channels;
  std::vector<int> rows;  // 0-based
};

// Where the user is taken after undoing or redoing a step. Unset records are
// worked out from the bytes the step changed.
struct StepPlaces {
  std::optional<TouchedRecords> afterUndo;
  std::optional<TouchedRecords> afterRedo;
  int view = -1;  // the window's own mark of where the step was made; -1: none
};

// What an undo or redo did.
struct HistoryMove {
  bool moved = false;
  // The model, file name or size changed with it (a read from the radio,
  // Reload of a file that changed): every editor must start over.
  bool slotReplaced = false;
  std::optional<TouchedRecords> select;
  int view = -1;
};

// The undo and redo history of one slot. It keeps a shadow copy of the slot
// as it stood after the last step; each step holds only the byte ranges that
// changed since then (before and after), so hundreds of small edits cost a
// few kilobytes. Every command records itself here once it is done: the list
// operations name themselves, field edits are recorded after each input.
class UndoHistory {
 public:
  // Forgets every step: the slot as it is now is where its history starts
  // (New, Open, Close).
  void reset(const c_codeplug& slot);
  // Takes what changed outside any command (the checksum a save writes, the
  // name Save As gives) into the shadow without a step.
  void absorb(const c_codeplug& slot);

  // Records what changed since the last step as one step; false when nothing
  // did. Any redo steps are dropped.
  bool record(const c_codeplug& slot, std::string name, StepPlaces places = {});
  // The same for typing: while `key` stays that of the last step and nothing
  // else was recorded in between, the last step grows instead, so a word typed
  // into one field is undone as one step. Typing that ends where it began
  // leaves no step.
  bool recordTyping(const c_codeplug& slot, std::string name, std::string key, StepPlaces places = {});
  // The next typing starts a step of its own.
  void closeTyping() { typingOpen_ = false; }
  // Whether the slot differs from where the last step left it.
  bool hasPending(const c_codeplug& slot) const;

  // A command runs (and may ask questions, during which the window keeps
  // handling input): the per-input recording leaves the slot alone until the
  // command has recorded itself.
  void beginCommand() { ++commandDepth_; }
  void endCommand() {
    if (commandDepth_ > 0) --commandDepth_;
  }
  bool inCommand() const { return commandDepth_ > 0; }

  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ < steps_.size(); }
  // The names of the steps Undo and Redo would take back; empty when none.
  std::string undoName() const;
  std::string redoName() const;
  size_t stepCount() const { return steps_.size(); }

  // Changes not yet recorded become a step first, so undo takes back the
  // latest edit and redo then has nothing to do.
  HistoryMove undo(c_codeplug& slot);
  HistoryMove redo(c_codeplug& slot);

  // Bytes held: the shadow copy and every step.
  size_t memoryUse() const;
  // Changes with every step recorded, undone, redone or forgotten.
  uint64_t revision() const { return revision_; }

 private:
  // What a slot is besides its bytes.
  struct Identity {
    int modelCode = 0;
    std::string fileName;
    std::vector<uint8_t> snapshot;
    size_t size = 0;
    bool operator==(const Identity&) const = default;
  };
  // Bytes at `offset`: `oldLength` of them in the step's old bytes, `newLength`
  // in its new ones. The two differ only when the buffer changed size.
  struct Range {
    uint32_t offset = 0;
    uint32_t oldLength = 0;
    uint32_t newLength = 0;
  };
  struct Step {
    std::string name;
    std::vector<Range> ranges;
    std::vector<uint8_t> oldBytes;
    std::vector<uint8_t> newBytes;
    std::optional<Identity> identityBefore;  // set with identityAfter when the identity changed
    std::optional<Identity> identityAfter;
    StepPlaces places;
    std::string typingKey;
    size_t memoryUse() const;
  };

  static Identity identityOf(const c_codeplug& slot);
  static Step difference(const std::vector<uint8_t>& before, const Identity& beforeIdentity,
                         const c_codeplug& slot);
  static void apply(const Step& step, bool forward, c_codeplug& slot);
  static std::optional<TouchedRecords> touchedBy(const Step& step, const c_codeplug& slot);
  bool push(Step step, const c_codeplug& slot);
  void takeShadow(const c_codeplug& slot);
  void trim();

  std::vector<uint8_t> shadow_;
  Identity shadowIdentity_;
  std::vector<Step> steps_;
  size_t position_ = 0;  // steps before it are done, the rest can be redone
  bool typingOpen_ = false;
  int commandDepth_ = 0;
  uint64_t revision_ = 0;
};

// Brackets one user command on a slot (nullptr: none): the per-input
// recording waits, and the command becomes one step when it finishes (or, when
// finish is never called, under the name it was opened with).
class UndoCommand {
 public:
  UndoCommand(c_codeplug* slot, std::string name);
  ~UndoCommand();
  UndoCommand(const UndoCommand&) = delete;
  UndoCommand& operator=(const UndoCommand&) = delete;

  // With a `mergeKey`, a command like the last one extends its step (moves
  // one after another).
  void finish(std::string name, StepPlaces places = {}, std::string mergeKey = {});

 private:
  c_codeplug* slot_;
  std::string name_;
  bool finished_ = false;
};

// A step's name with a count: "Delete 3 channels", "Paste 1 contact".
std::string countedStepName(std::string_view verb, int count, std::string_view singular);

}  // namespace tamberlin
