#include "editors/groups/group_list_references.h"

#include "editors/channels/channel_byte_references.h"
#include "editors/groups/groups_model.h"

namespace tamberlin {

ListReferences& groupListReferences() {
  static ChannelByteReferences references({
      ChannelRecord::kRxGroupList,
      kGroupListCapacity,
      // Only digital channels listen to a group list, so only they make the
      // delete ask and lose the number.
      [](const ChannelRecord& channel, int number) {
        return channel.isDigital() && channel.rxGroupList() == number;
      },
      // Channels whose name starts with 0x0000 keep their number on a move.
      [](const ChannelRecord& channel) { return channel.name()[0] != 0 || channel.name()[1] != 0; },
  });
  return references;
}

}  // namespace tamberlin
