/*
 * Fills the channel side of a slot for the benches: names the first `channels` channels, then
 * initialises every zone and scan list and writes a channel number into each member position of
 * both zone banks and of every scan list.
 */
#pragma once

#include <string>

#include "codeplug/c_codeplug.h"
#include "editors/channels/channels_model.h"
#include "editors/scan_lists/scan_lists_model.h"
#include "editors/zones/zones_model.h"
#include "support/unicode.h"

namespace tamberlin::bench {

// `channels` channels, and every zone (both banks) and scan list full of
// distinct channel numbers taken from 1..memberRange.
inline void fillChannelSide(c_codeplug& slot, int channels, int memberRange = 3000) {
  for (int i = 0; i < channels; ++i) initialiseChannel(slot, i, utf8ToUtf16("Ch " + std::to_string(i + 1)));
  for (int z = 0; z < slot.sections.zoneCount; ++z) {
    initZoneRecords(slot.zone(z), slot.zoneExtension(z), u"Zone");
    // Both banks of a zone get the same numbers, since the value depends only on z and k.
    for (ZoneBank bank : {ZoneBank::A, ZoneBank::B}) {
      ZoneBankView view(slot, z, bank);
      for (int k = 0; k < view.size(); ++k)
        view.setMember(k, static_cast<uint16_t>((z * 12 + k) % memberRange + 1));
    }
  }
  for (int s = 0; s < slot.sections.scanListCount; ++s) {
    initScanListRecord(slot.scanList(s), u"Scan");
    for (int k = 0; k < kScanListMembers; ++k) {
      // Members shift by 12 per record and wrap at memberRange: scan list 3, member 4 gets (36 +
      // 4) % 3000 + 1 = 41.
      setScanListMember(slot.scanList(s), k, static_cast<uint16_t>((s * 12 + k) % memberRange + 1));
    }
  }
}

}  // namespace tamberlin::bench
