#pragma once

#include "databases/record_set.h"
#include "radio/user_database_image.h"

namespace tamberlin {

// The user database the codeplug manager holds, as the users the radio's
// flash image is built from, in the list's order. Keeps the set alive.
class RecordSetUsers final : public RadioUserList {
 public:
  explicit RecordSetUsers(SharedRecords records) : records_(std::move(records)) {}

  size_t size() const override { return records_ ? records_->size() : 0; }
  void release() override { records_.reset(); }
  RadioUser user(size_t index) const override {
    const DatabaseEntryView r = (*records_)[index];
    return {r.radioId(), r.callSign(), r.name(), r.city(), r.state(), r.country()};
  }

 private:
  SharedRecords records_;
};

}  // namespace tamberlin
