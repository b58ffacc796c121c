/*
 * Builds a new codeplug of another radio model from a slot's codeplug, starting from the target
 * model's blank template, and records what could not be carried. convertCodeplug works on a
 * private copy of the source. It first cuts that copy's channel and contact lists down to the
 * target's counts through the list engine's tail delete, so references elsewhere are cleared just
 * as a delete clears them. It then copies lists, channels, radio-wide settings and buttons into
 * the template, each record cut to whichever side is smaller. Every step adds to one shared
 * LossReport, which groups losses by their text in the order they are first found, so the report
 * follows the order of the calls in convertCodeplug.
 */
#include "session/convert_codeplug.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "codeplug/band_range.h"
#include "codeplug/bcd_frequency.h"
#include "codeplug/c_codeplug.h"
#include "codeplug/codeplug_layout.h"
#include "codeplug/list_engine.h"
#include "codeplug/list_section.h"
#include "codeplug/radio_models.h"
#include "codeplug/section_table.h"
#include "codeplug/text_field.h"
#include "editors/buttons/buttons_model.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_record.h"
#include "editors/channels/channels_model.h"
#include "editors/contacts/contacts_model.h"
#include "editors/dtmf/dtmf_model.h"
#include "editors/general/general_model.h"
#include "editors/gps/gps_model.h"
#include "editors/scan_lists/scan_list_settings.h"
#include "editors/vfo/vfo_model.h"
#include "editors/voice_encryption/voice_encryption_model.h"
#include "editors/zones/zones_model.h"
#include "session/load_normalization.h"
#include "support/unicode.h"

namespace tamberlin {

namespace {

// Copies as many bytes as both spans hold. A larger source record is cut to the target's size, and
// a smaller one leaves the target's remaining bytes as the template has them. For example, 48
// bytes into a 32-byte record copies 32. An empty span on either side copies nothing.
void copyInto(std::span<const uint8_t> from, std::span<uint8_t> to) {
  if (from.empty() || to.empty()) return;
  std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

// Wraps a buffer it takes over with the section table of `modelCode`, so every offset and count
// used on the slot follows that model.
c_codeplug makeSlot(int modelCode, std::vector<uint8_t> bytes) {
  c_codeplug slot;
  slot.modelCode = modelCode;
  slot.buffer = std::move(bytes);
  slot.sections = sectionTableForModel(modelCode);
  return slot;
}

// Reads the name field of record `index` in the given list section and returns it as UTF-8. When
// listRecord yields no bytes for that index, it returns an empty string.
std::string recordName(const c_codeplug& slot, ListSectionId id, int index) {
  const ListSectionLayout layout = listSectionLayout(slot.sections, id);
  const std::span<const uint8_t> record = listRecord(slot, layout, index);
  if (record.empty()) return {};
  return utf16ToUtf8(decodeTextField(record.subspan(layout.nameOffset), layout.nameUnits, index + 1));
}

// Collects the losses of one kind at a time, in the order they are found.
class LossReport {
 public:
  // Looks for the entry whose text equals `what` and appends a zero-count entry when there is
  // none, so kinds keep the order in which they were first added. `count` is always added in full,
  // but a name is kept only when it is non-empty and fewer than kCarryLossNames names are stored.
  // For example, five channels of one kind give count 5 with the first three names.
  void add(const std::string& what, const std::string& name, int count = 1) {
    auto kind =
        std::find_if(losses_.begin(), losses_.end(), [&](const CarryLoss& l) { return l.what == what; });
    if (kind == losses_.end()) {
      losses_.push_back({what, 0, {}});
      // push_back may have moved the vector's storage, so the iterator is taken again from end()
      // rather than kept from before the push.
      kind = losses_.end() - 1;
    }
    kind->count += count;
    if (!name.empty() && kind->names.size() < kCarryLossNames) kind->names.push_back(name);
  }
  // Hands the collected entries to the caller by moving them out of the report.
  std::vector<CarryLoss> take() { return std::move(losses_); }

 private:
  std::vector<CarryLoss> losses_;
};

// The records beyond the target's list go the way a delete takes them, so
// zones, scan lists and the rest stop naming them and keep naming the others.
void dropTail(c_codeplug& work, const ListSection& section, ListSectionId id, int keep, const char* kind,
              LossReport& report) {
  ListEngine engine(work, section);
  // The used count is read before the delete, so the names of the records about to go can still be
  // read in the loop below.
  const int used = engine.used();
  // Returns early only when neither the used records nor the list's capacity reach past `keep`. If
  // the capacity is larger, the tail delete still runs even when every used record fits, and the
  // first loop then reports nothing.
  if (used <= keep && section.layout.capacity <= keep) return;
  const std::string limit = std::to_string(keep);
  // Each used record from index `keep` onwards is reported under one kind. For example, keep 1000
  // and used 1024 give "Channels beyond 1000" with count 24 and the first three names.
  for (int i = keep; i < used; ++i) {
    report.add(std::string(kind) + " beyond " + limit, recordName(work, id, i));
  }
  // deleteTail yields one count per holder of references to the deleted records; holders with no
  // cleared references are skipped.
  for (const HolderCount& holder : engine.deleteTail(keep)) {
    if (holder.count == 0) continue;
    std::string where = holder.plural;
    where.erase(0, where.find_first_not_of(' '));
    where.erase(where.find_last_not_of(' ') + 1);
    std::string lowerKind(kind);
    // Only the first letter is lowered, so "Channels" reads "channels" inside the sentence. This
    // indexing relies on `kind` being non-empty.
    lowerKind[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowerKind[0])));
    // No name is given, so the holder's whole count is added to its entry at once.
    report.add("References to " + lowerKind + " beyond " + limit + " cleared in " + where, {}, holder.count);
  }
}

// Counts a zone bank's leading members up to the first zero or the first number above the slot's
// channel count. A gap ends the count, and later members are not looked at.
int bankMembers(c_codeplug& slot, int zone, ZoneBank bank) {
  const ZoneBankView view(slot, zone, bank);
  int count = 0;
  while (count < view.size() && view.member(count) != 0 && view.member(count) <= slot.sections.channelCount)
    ++count;
  return count;
}

void reportZoneBanks(c_codeplug& work, const c_codeplug& target, LossReport& report) {
  // Only reports, and only when the source allows more channels per zone than the target; the zone
  // records themselves are copied later by copyLists, cut to the target's record size.
  if (work.sections.channelsPerZone <= target.sections.channelsPerZone) return;
  const int fits = target.sections.channelsPerZone;
  const int used = usedCount(work, listSectionLayout(work.sections, ListSectionId::Zones));
  for (int i = 0; i < used; ++i) {
    const std::string name = recordName(work, ListSectionId::Zones, i);
    const int bankA = bankMembers(work, i, ZoneBank::A);
    if (bankA > fits) report.add("Zones with more than " + std::to_string(fits) + " channels", name);
    // A target whose section table has a zoneExtension of 0 is treated as having no bank B, so any
    // zone with a bank B member is reported.
    if (target.sections.zoneExtension == 0 && bankMembers(work, i, ZoneBank::B) > 0)
      report.add("Zones with channels in bank B", name);
  }
}

// The fixed-count lists use the shared constants for both sides, while contacts, group lists,
// zones and scan lists loop over the target's counts.
void copyLists(c_codeplug& work, c_codeplug& target) {
  for (int i = 0; i < kTextMessageCount; ++i) copyInto(work.textMessage(i), target.textMessage(i));
  for (int k = 0; k < kBasicKeyCount; ++k) copyInto(basicKey(work, k), basicKey(target, k));
  for (int k = 0; k < kEnhancedKeyCount; ++k) copyInto(enhancedKey(work, k), enhancedKey(target, k));
  copyInto(work.bytes(work.sections.emergency, kEmergencyHeaderSize),
           target.bytes(target.sections.emergency, kEmergencyHeaderSize));
  for (int i = 0; i < kEmergencySystemCount; ++i)
    copyInto(work.emergencySystem(i), target.emergencySystem(i));
  for (int i = 0; i < target.sections.contactCount; ++i) copyInto(work.contact(i), target.contact(i));
  for (int i = 0; i < target.sections.groupListCount; ++i) copyInto(work.groupList(i), target.groupList(i));
  // Each zone's extension record is copied with it; if either span is empty, copyInto copies
  // nothing.
  for (int i = 0; i < target.sections.zoneCount; ++i) {
    copyInto(work.zone(i), target.zone(i));
    copyInto(work.zoneExtension(i), target.zoneExtension(i));
  }
  for (int i = 0; i < target.sections.scanListCount; ++i) copyInto(work.scanList(i), target.scanList(i));
  for (int k = 0; k < kDtmfSystemCount; ++k) copyInto(dtmfSystem(work, k), dtmfSystem(target, k));
  for (int k = 0; k < kDtmfEncodeCount; ++k) copyInto(dtmfEncodeEntry(work, k), dtmfEncodeEntry(target, k));
  for (int k = 0; k < kDtmfDecodeCount; ++k) copyInto(dtmfDecodeEntry(work, k), dtmfDecodeEntry(target, k));
  for (int k = 0; k < kGpsSystemCount; ++k) copyInto(gpsSystem(work, k), gpsSystem(target, k));
  for (int k = 0; k < kVfoCount; ++k) copyInto(vfoRecord(work, k), vfoRecord(target, k));
}

// Priority and tx designated channels are not renumbered by channel deletes;
// one naming a channel the target cannot hold falls back to "None" / "Last
// Active Channel".
void clearScanListChannelsBeyond(c_codeplug& target, LossReport& report) {
  // Reads the scan lists already copied into the target, with the used count taken from the
  // target's own layout.
  const int used = usedCount(target, listSectionLayout(target.sections, ListSectionId::ScanLists));
  for (int i = 0; i < used; ++i) {
    const std::span<uint8_t> list = target.scanList(i);
    for (ScanListSetting setting : {ScanListSetting::PriorityChannel1, ScanListSetting::PriorityChannel2,
                                    ScanListSetting::TxDesignatedChannel}) {
      // A setting that cannot be read is taken as no channel, so it is left alone.
      const int value = scanListSetting(list, setting).value_or(kScanNoChannel);
      // The selected-channel and no-channel markers are kept, as is any channel number the target
      // holds. For example, with 1000 channels a priority channel of 1024 is reset to no channel
      // and reported.
      if (value == kScanSelectedChannel || value == kScanNoChannel || value <= target.sections.channelCount)
        continue;
      setScanListSetting(list, setting, kScanNoChannel);
      report.add("Scan list priority or tx channels beyond " + std::to_string(target.sections.channelCount) +
                     " cleared",
                 recordName(target, ListSectionId::ScanLists, i));
    }
  }
}

// Maps each loss from convertChannelFamily to the report text it is grouped under; a value not
// listed yields an empty text.
const char* carryLossText(ChannelCarryLoss loss) {
  switch (loss) {
    case ChannelCarryLoss::MidPower: return "Channels at Mid power (now High)";
    case ChannelCarryLoss::SquelchLevel: return "Channels with a squelch level of their own (now Normal)";
    case ChannelCarryLoss::HardSquelch: return "Channels with Hard squelch (now level 1)";
    case ChannelCarryLoss::TailReversal: return "Channels with tail reversal 240 deg or Silent (now 180 deg)";
    case ChannelCarryLoss::NonQtTurnOff: return "Channels with a Non-QT/DQT turn-off frequency (not carried)";
    case ChannelCarryLoss::Dcdm: return "Channels with the DCDM switch on (not carried)";
    case ChannelCarryLoss::TxInterrupt: return "Channels with in-call criteria Tx Interrupt (now Always)";
  }
  return "";
}

// Checks a frequency against the band A range named by the target's band index byte, with both
// ends inclusive. Only the UV family also checks band B.
bool insideBands(int hz, const c_codeplug& target) {
  const BandRangeHz a = bandRangeHz(target.buffer[layout::kBandAIndex]);
  if (hz >= a.low && hz <= a.high) return true;
  if (modelFamily(target.modelCode) != ModelFamily::Uv) return false;
  const BandRangeHz b = bandRangeHz(target.buffer[layout::kBandBIndex]);
  return hz >= b.low && hz <= b.high;
}

// Turns the MHz value into whole hertz by rounding rather than truncating, so 145.5 MHz gives
// 145500000 even if the product comes out just below it.
int frequencyHz(std::span<const uint8_t> bytes) {
  return static_cast<int>(std::lround(decodeBcdFrequencyMhz(bytes) * 1e6));
}

void copyChannels(c_codeplug& work, c_codeplug& target, LossReport& report) {
  const ModelFamily from = modelFamily(work.modelCode);
  const ModelFamily to = modelFamily(target.modelCode);
  const int used = usedCount(work, listSectionLayout(work.sections, ListSectionId::Channels));
  // Free records keep the target template's blank channel.
  for (int i = 0; i < std::min(used, target.sections.channelCount); ++i) {
    copyInto(work.channel(i), target.channel(i));
    const ChannelRecord channel(target.channel(i));
    const std::string name = recordName(target, ListSectionId::Channels, i);
    // Each loss found by the family conversion is added under its own text with the channel's
    // name.
    for (ChannelCarryLoss loss : convertChannelFamily(channel.bytes(), from, to))
      report.add(carryLossText(loss), name);
    const int rx = frequencyHz(channel.rxFrequency());
    const int tx = frequencyHz(channel.txFrequency());
    // A zero frequency is not checked. A channel is reported once when its rx, its tx or both fall
    // outside the target's bands, and it is kept unchanged.
    if ((rx != 0 && !insideBands(rx, target)) || (tx != 0 && !insideBands(tx, target)))
      report.add("Channels outside this radio's bands (kept as they are)", name);
  }
}

// Compares two spans byte by byte under a mask, and only over the length of the shorter span.
bool sameBits(std::span<const uint8_t> a, std::span<const uint8_t> b, uint8_t mask) {
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
    if ((a[k] & mask) != (b[k] & mask)) return false;
  }
  return true;
}

void copySettings(c_codeplug& work, c_codeplug& target, LossReport& report) {
  using namespace general_layout;
  const size_t size = kBlockEnd - kBlock;
  // Keeps the template's own block before the source's block overwrites it, so masked bits can be
  // put back from it afterwards.
  const std::vector<uint8_t> blank(target.buffer.begin() + kBlock, target.buffer.begin() + kBlockEnd);
  copyInto(work.bytes(kBlock, size), target.bytes(kBlock, size));
  const ModelFamily from = modelFamily(work.modelCode);
  const ModelFamily to = modelFamily(target.modelCode);
  // Between models of one family, the copied block stands as it is.
  if (from == to) return;
  for (const FamilyOnlySetting& setting : familyOnlySettings()) {
    // Either the target has no such setting or the source had none to give:
    // the target's bytes stay as its template has them.
    const std::span<uint8_t> bytes = target.bytes(setting.offset, setting.size);
    // Each byte keeps the copied bits outside the mask and takes the template's bits inside it.
    // For example, mask 0x0F, copied 0xAB and template 0x35 give 0xA5.
    for (size_t k = 0; k < bytes.size(); ++k) {
      const uint8_t original = blank[setting.offset - kBlock + k];
      bytes[k] = static_cast<uint8_t>((bytes[k] & ~setting.mask) | (original & setting.mask));
    }
    // Reported only when the setting belongs to the source's family and the source's masked bits
    // differ from what the result now holds.
    if (setting.family == from && !sameBits(work.bytes(setting.offset, setting.size), bytes, setting.mask)) {
      std::string label(setting.label);
      label.erase(label.find_last_not_of(' ') + 1);
      report.add("Settings this radio does not have", label);
    }
  }
}

void copyButtons(c_codeplug& work, c_codeplug& target, LossReport& report) {
  using namespace buttons_layout;
  const std::span<uint8_t> from = buttonsBlock(work);
  const std::span<uint8_t> to = buttonsBlock(target);
  // The long-press duration and everything from the one-touch offset to the block's end are copied
  // as raw bytes before the per-key checks.
  if (from.empty() || to.empty()) return;
  to[kLongPressDuration] = from[kLongPressDuration];
  std::copy(from.begin() + kOneTouch, from.end(), to.begin() + kOneTouch);
  const KeyPanel* source = keyPanelForModel(work.modelCode);
  const KeyPanel* destination = keyPanelForModel(target.modelCode);
  // Without a key panel for either model, the per-key step below is skipped.
  if (source == nullptr || destination == nullptr) return;
  // A key keeps its function when the other radio has a key in the same
  // place offering it.
  auto offered = [&](const ChoiceSetting& box) {
    // Only the first destination press field found at the same byte offset is checked. The
    // source's code at that offset must appear among that field's items.
    for (const ProgrammableKey& key : destination->keys) {
      for (const ChoiceSetting* there : {&key.shortPress, &key.longPress}) {
        if (there->field.bits.offset != box.field.bits.offset) continue;
        const uint8_t code = work.buffer[box.field.bits.offset];
        const auto& items = there->field.items;
        return std::any_of(items.begin(), items.end(),
                           [&](const ChoiceItem& item) { return item.value == code; });
      }
    }
    return false;
  };
  for (const ProgrammableKey& key : source->keys) {
    for (const auto& [box, press] :
         {std::pair{&key.shortPress, " short press"}, std::pair{&key.longPress, " long press"}}) {
      const size_t offset = box->field.bits.offset;
      const uint8_t code = work.buffer[offset];
      // An offered code is written at the same offset in the target. A non-zero code that is not
      // offered is reported with the key's label and which press it was, while a zero code is not
      // reported.
      if (offered(*box)) {
        target.buffer[offset] = code;
      } else if (code != 0) {
        std::string label(key.label);
        label.erase(label.find_last_not_of(' ') + 1);
        report.add("Button functions not carried", label + press);
      }
    }
  }
}

}  // namespace

ConvertResult convertCodeplug(const c_codeplug& source, int targetModel, std::span<const uint8_t> blank,
                              Conversion& out) {
  // Every refusal returns before any work is done, so `out` is written only on success.
  if (!source.holdsCodeplug() || modelFamily(source.modelCode) == ModelFamily::None)
    return ConvertResult::EmptySource;
  const RadioModel* model = radioModel(targetModel);
  if (model == nullptr) return ConvertResult::UnknownModel;
  if (blank.size() != model->fileSize) return ConvertResult::WrongTemplate;

  // The source's own copy takes the deletes; the source stays untouched.
  c_codeplug work = makeSlot(source.modelCode, source.buffer);
  c_codeplug target = makeSlot(targetModel, std::vector<uint8_t>(blank.begin(), blank.end()));
  LossReport report;

  // Channels and contacts are cut first, so every later copy sees lists that fit and references
  // that have already been cleared.
  dropTail(work, channelListSection(work), ListSectionId::Channels, target.sections.channelCount, "Channels",
           report);
  dropTail(work, contactListSection(work), ListSectionId::Contacts, target.sections.contactCount, "Contacts",
           report);
  // Must run before copyLists, while the work copy still holds the zones at their full size.
  reportZoneBanks(work, target, report);
  copyLists(work, target);
  // Must follow copyLists, because it reads and edits the scan lists in the target.
  clearScanListChannelsBeyond(target, report);
  copyChannels(work, target, report);
  // When the target has fewer VFO records than the source, both VFO names are reported.
  if (work.sections.vfoCount > target.sections.vfoCount) {
    for (const char* vfo : {"VFO A", "VFO B"}) report.add("VFO settings (this radio has no VFO)", vfo);
  }
  copySettings(work, target, report);
  copyButtons(work, target, report);
  // Whatever the source slot held unnormalised is settled here, so the new
  // codeplug loads without a change.
  normaliseLoadedCodeplug(target);

  // `out` is filled only here, with the target's buffer moved into it.
  out.modelCode = targetModel;
  out.bytes = std::move(target.buffer);
  out.losses = report.take();
  return ConvertResult::Converted;
}

std::vector<std::string> conversionReportLines(const std::vector<CarryLoss>& losses) {
  // With no losses, the report is a single line.
  if (losses.empty()) return {"Everything was carried."};
  std::vector<std::string> lines;
  for (const CarryLoss& loss : losses) {
    std::string line = loss.what + ": " + std::to_string(loss.count);
    if (!loss.names.empty()) {
      line += " (";
      // Names are quoted and separated by commas; ", ..." follows when the count exceeds the names
      // kept, for example count 5 with three names.
      for (size_t k = 0; k < loss.names.size(); ++k) line += (k ? ", \"" : "\"") + loss.names[k] + "\"";
      if (static_cast<int>(loss.names.size()) < loss.count) line += ", ...";
      line += ")";
    }
    lines.push_back(line);
  }
  return lines;
}

std::string conversionReportText(const std::vector<CarryLoss>& losses) {
  std::string text;
  // Every line, the last included, ends with a newline.
  for (const std::string& line : conversionReportLines(losses)) text += line + "\n";
  return text;
}

}  // namespace tamberlin
