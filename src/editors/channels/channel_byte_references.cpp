/*
 * Keeps the one-byte list numbers in channel records pointing at the same records when a list's
 * records are inserted, moved or deleted, and counts or clears them when a record goes. Each
 * list-reference override is a visitor passed to forEachChannel. forEachChannel hands the visitor
 * each valid channel's byte as an int by reference and writes the byte back only when the visitor
 * returns true. The field's capacity marks numbers above it as pointing at nothing, and the
 * renumbering visitors leave those alone.
 */
#include "editors/channels/channel_byte_references.h"

#include <algorithm>

#include "codeplug/c_codeplug.h"

namespace tamberlin {

// Calls `visit(channel, number)` for every channel record; a true answer
// writes the changed number back.
template <typename Visit>
void ChannelByteReferences::forEachChannel(c_codeplug& slot, Visit visit) const {
  // Slots whose record is not valid are skipped, so only valid channel records are counted or
  // changed.
  for (int i = 0; i < slot.sections.channelCount; ++i) {
    ChannelRecord channel(slot.channel(i));
    if (!channel.valid()) continue;
    int number = channel.bytes()[field_.offset];
    if (visit(channel, number)) channel.bytes()[field_.offset] = static_cast<uint8_t>(number);
  }
}

std::vector<HolderCount> ChannelByteReferences::holders(c_codeplug& slot, int number) {
  int count = 0;
  // Only counts; returning false leaves every byte as it was.
  forEachChannel(slot, [&](const ChannelRecord& channel, int&) {
    if (field_.holds(channel, number)) ++count;
    return false;
  });
  return {{" channels ", count}};
}

void ChannelByteReferences::clearHolders(c_codeplug& slot, int number) {
  forEachChannel(slot, [&](const ChannelRecord& channel, int& n) {
    if (!field_.holds(channel, number)) return false;
    n = 0;
    return true;
  });
}

// `position` is 0-based, so the new record takes number position + 1 and that number and
// everything above it up to capacity moves up; 0 (none) never moves.
void ChannelByteReferences::renumberAfterInsert(c_codeplug& slot, int position) {
  forEachChannel(slot, [&](const ChannelRecord&, int& n) {
    if (n < position + 1 || n > field_.capacity) return false;
    ++n;
    return true;
  });
}

// Numbers above the deleted one close the gap; the deleted number itself is left as it is here.
void ChannelByteReferences::renumberAfterDelete(c_codeplug& slot, int number) {
  forEachChannel(slot, [&](const ChannelRecord&, int& n) {
    if (n <= number || n > field_.capacity) return false;
    --n;
    return true;
  });
}

// Example with from 1 and to 4: low is 2 and high is 5; number 2 becomes 5, and numbers 3 to 5
// drop to 2 to 4. Channels whose followsMoves answers false keep their number.
void ChannelByteReferences::renumberAfterMove(c_codeplug& slot, int from, int to) {
  const int low = std::min(from, to) + 1;
  const int high = std::max(from, to) + 1;
  forEachChannel(slot, [&](const ChannelRecord& channel, int& n) {
    if (!field_.followsMoves(channel)) return false;
    if (n == from + 1) {
      n = to + 1;
    } else if (n >= low && n <= high) {
      n += from < to ? -1 : 1;
    } else {
      return false;
    }
    return true;
  });
}

}  // namespace tamberlin
