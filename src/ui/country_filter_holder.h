#pragma once

#include <QString>

namespace tamberlin {

// The editor that owns the user database's country filter (the contacts
// editor) implements this, so the main window can keep the filter, and the
// folder of the last database import, between runs.
class CountryFilterHolder {
 public:
  virtual ~CountryFilterHolder() = default;
  virtual QString countryFilter() const = 0;
  virtual void setCountryFilter(const QString& country) = 0;
  virtual QString importFolder() const { return {}; }
  virtual void setImportFolder(const QString&) {}
};

}  // namespace tamberlin
