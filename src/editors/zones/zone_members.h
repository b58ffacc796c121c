#pragma once

#include <memory>

#include "codeplug/member_list.h"
#include "editors/zones/zones_model.h"

namespace tamberlin {

class c_codeplug;

// The member limit of each bank of the slot's zones: 16, or 64 for the UV
// family; 0 without a codeplug.
int zoneMemberLimit(const c_codeplug& slot);
// Whether the slot's zones have a bank B (the UV family).
bool zonesHaveBankB(const c_codeplug& slot);

// The channels of one bank of zone `index` as the member editor sees them; the
// candidates are the used channels. nullptr when the zone or bank does not exist.
std::unique_ptr<MemberList> zoneBankMembers(c_codeplug& slot, int index, ZoneBank bank);
const MemberListTexts& zoneMemberTexts();

// Bank B slot k = bank A slot k for every slot of the bank; nothing without a bank B.
void copyBankAToBankB(c_codeplug& slot, int index);

// In both banks of every zone, the slots from the first one that does not hold
// a used channel to the end of the bank become 0. Pasted zones may name
// channels this codeplug does not have.
void clearMembersBehindUnusedChannels(c_codeplug& slot);

}  // namespace tamberlin
