#pragma once

#include "databases/record_set.h"

namespace tamberlin {

// Whoever keeps the program-wide copy of the user database (the codeplug
// manager): the database side publishes every new record set through it, and
// the programming window reads it from there.
class UserDatabaseHolder {
 public:
  virtual SharedRecords userDatabase() const = 0;
  virtual void setUserDatabase(SharedRecords records) = 0;

 protected:
  ~UserDatabaseHolder() = default;
};

}  // namespace tamberlin
