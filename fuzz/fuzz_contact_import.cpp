// A contact file of either format over hostile text, imported into a
// codeplug that already holds contacts. Whatever the file says, no contact
// that was there moves or goes, the list stays contiguous and within its
// capacity, and every record written holds a 24-bit ID and the flags the
// importer writes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "codeplug/c_codeplug.h"
#include "codeplug/list_engine.h"
#include "codeplug/radio_models.h"
#include "editors/contacts/contact_record.h"
#include "editors/contacts/contacts_model.h"
#include "exchange/contact_exchange.h"
#include "fuzz_invariant.h"
#include "session/ccommon.h"
#include "support/prompt.h"
#include "support/unicode.h"

namespace {

using namespace tamberlin;

using fuzz::check;

constexpr int kExisting = 4;

struct Fixture {
  Fixture() {
    SilentPrompt silent;
    common.newCodeplug(0, kModelMd390, silent);
    c_codeplug& slot = *common.slot(0);
    for (int i = 0; i < kExisting; ++i) {
      initialiseContact(slot, i, utf8ToUtf16("K" + std::to_string(i)));
      t_contact_entry(slot.contact(i)).setCallId(static_cast<uint32_t>(100 + i));
    }
    blank = slot.buffer;
  }
  CCommon common;
  std::vector<uint8_t> blank;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size == 0) return 0;
  c_codeplug& slot = *fixture.common.slot(0);
  slot.buffer = fixture.blank;
  const ContactFileFormat format =
      (data[0] & 1) ? ContactFileFormat::Sectioned : ContactFileFormat::CommaSeparated;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  SilentPrompt silent;
  const ContactImportOutcome outcome = importContactStream(&slot, in, format, "fuzz", silent);

  const ListSection section = contactListSection(slot);
  const ListEngine list(slot, section);
  const int used = list.used();
  check(used >= kExisting && used <= list.capacity(), "used count");
  check(outcome.count >= used - kExisting, "every append counted");
  for (int i = 0; i < kExisting; ++i) {
    check(t_contact_entry(slot.contact(i)).callId() == static_cast<uint32_t>(100 + i),
          "contacts stay in place");
  }
  for (int i = used; i < list.capacity(); ++i) {
    check(slot.contact(i)[t_contact_entry::kName] == 0xFF || slot.contact(i)[t_contact_entry::kName] == 0,
          "nothing written past the list");
  }
  for (int i = kExisting; i < used; ++i) {
    check((slot.contact(i)[t_contact_entry::kFlags] & 0xD8) == 0xC0, "flags as written");
  }
  check(slot.buffer.size() == fixture.blank.size(), "buffer size");
  return 0;
}
