/*
 * Builds, on first call, the one shared reference keeper that ties each channel's scan list byte
 * to scan list numbers, so list inserts, moves and deletes renumber the channels that point at
 * them.
 */
#include "editors/scan_lists/scan_list_references.h"

#include "codeplug/text_field.h"
#include "editors/channels/channel_byte_references.h"
#include "editors/scan_lists/scan_lists_model.h"

namespace tamberlin {

ListReferences& scanListReferences() {
  static ChannelByteReferences references({
      ChannelRecord::kScanList,
      kScanListCapacity,
      [](const ChannelRecord& channel, int number) { return channel.scanList() == number; },
      // A move renumbers the channels in use only.
      [](const ChannelRecord& channel) { return !textFieldIsEmpty(channel.name()); },
  });
  return references;
}

}  // namespace tamberlin
