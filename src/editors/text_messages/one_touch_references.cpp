/*
 * Keeps one-touch buttons that send a text message pointing at the same message when messages are
 * inserted or deleted. Each entry holds its message number in byte 1. Only entries whose
 * oneTouchMessage is nonzero are visited, and the ListReferences overrides count, clear or shift
 * those numbers.
 */
#include "editors/text_messages/one_touch_references.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"
#include "codeplug/section_table.h"
#include "editors/buttons/buttons_model.h"

namespace tamberlin {

namespace {

// Visits only entries that send text with a nonzero message number.
template <typename Visit>
void forEachMessageEntry(c_codeplug& slot, Visit visit) {
  for (int k = 0; k < buttons_layout::kOneTouchCount; ++k) {
    const std::span<uint8_t> entry = oneTouchEntry(slot, k);
    if (oneTouchMessage(entry) != 0) visit(entry);
  }
}

class TextMessageReferences final : public ListReferences {
 public:
  // A single holder count, 0 when no button uses the message.
  std::vector<HolderCount> holders(c_codeplug& slot, int number) override {
    int count = 0;
    forEachMessageEntry(slot, [&](std::span<uint8_t> entry) { count += entry[1] == number; });
    return {{" one touch button accesses ", count}};
  }

  void clearHolders(c_codeplug& slot, int number) override {
    forEachMessageEntry(slot, [&](std::span<uint8_t> entry) {
      // The whole entry is zeroed, not only its message byte.
      if (entry[1] == number) std::fill(entry.begin(), entry.end(), uint8_t{0});
    });
  }

  void renumberAfterInsert(c_codeplug& slot, int position) override {
    forEachMessageEntry(slot, [&](std::span<uint8_t> entry) {
      // Numbers from position + 1 up to the message count shift up. Inserting at 0-based position
      // 2 turns 3 into 4 and leaves 2.
      if (entry[1] >= position + 1 && entry[1] <= kTextMessageCount) ++entry[1];
    });
  }

  void renumberAfterDelete(c_codeplug& slot, int number) override {
    forEachMessageEntry(slot, [&](std::span<uint8_t> entry) {
      // Higher numbers drop by one, so deleting 2 turns 5 into 4.
      if (entry[1] > number && entry[1] <= kTextMessageCount) --entry[1];
    });
  }

  // Messages are never moved.
  void renumberAfterMove(c_codeplug&, int, int) override {}
};

}  // namespace

// 0 for an entry that does not send text.
int oneTouchMessage(std::span<const uint8_t> entry) { return oneTouchSendsText(entry) ? entry[1] : 0; }

ListReferences& textMessageReferences() {
  static TextMessageReferences references;
  return references;
}

}  // namespace tamberlin
