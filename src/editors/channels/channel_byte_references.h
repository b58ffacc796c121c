#pragma once

#include <cstddef>

#include "codeplug/list_engine.h"
#include "editors/channels/channel_record.h"

namespace tamberlin {

// A list whose records the channels select by a 1-based number kept in one
// byte of every channel record, 0 for none (the scan list, the RX group list).
struct ChannelByteField {
  size_t offset;  // the byte in the channel record
  int capacity;   // numbers above it point at nothing and are left alone
  // Whether a channel holding `number` makes the delete of that record ask,
  // and loses the number when it goes.
  bool (*holds)(const ChannelRecord& channel, int number);
  // Whether the channel's number follows a move of the records.
  bool (*followsMoves)(const ChannelRecord& channel);
};

// Keeps the numbers of every channel record of the channel capacity, used or
// not, pointing at the same records when records are inserted, moved or
// deleted.
class ChannelByteReferences final : public ListReferences {
 public:
  explicit ChannelByteReferences(ChannelByteField field) : field_(field) {}

  std::vector<HolderCount> holders(c_codeplug& slot, int number) override;
  void clearHolders(c_codeplug& slot, int number) override;
  void renumberAfterInsert(c_codeplug& slot, int position) override;
  void renumberAfterDelete(c_codeplug& slot, int number) override;
  void renumberAfterMove(c_codeplug& slot, int from, int to) override;

 private:
  template <typename Visit>
  void forEachChannel(c_codeplug& slot, Visit visit) const;

  ChannelByteField field_;
};

}  // namespace tamberlin
