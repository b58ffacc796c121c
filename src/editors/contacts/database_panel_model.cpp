/*
 * Turns a database record into cell text for one of the six columns, works out which actions the
 * database side of the contacts window offers, and builds the question asked before a multi-row
 * delete. The three functions share no state and can be called in any order. Each panel flag is
 * false whenever `busy` is set.
 */
#include "editors/contacts/database_panel_model.h"

namespace tamberlin {

std::string databaseCellText(const DatabaseEntryView& record, DatabaseColumn column) {
  switch (column) {
    case DatabaseColumn::DmrId: return std::to_string(record.radioId());
    case DatabaseColumn::Callsign: return std::string(record.callSign());
    case DatabaseColumn::Name: return std::string(record.name());
    case DatabaseColumn::City: return std::string(record.city());
    case DatabaseColumn::State: return std::string(record.state());
    case DatabaseColumn::Country: return std::string(record.country());
  }
  // Reached only when `column` holds a value outside the six enumerators, for example an int cast
  // to the enum; the cell is then blank.
  return {};
}

DatabasePanelState databasePanelState(const DatabasePanelInput& input) {
  DatabasePanelState state;
  // While a parse replaces the lists on a worker, nothing may read or change them.
  if (input.busy) return state;
  // Example: a codeplug is loaded, 0 contacts are free and 3 rows are selected from the last heard
  // list; this gives deleteItem true, addToContacts false and deleteButton false. selectAllItem is
  // never set, so it stays false.
  const bool selected = input.selectedRows > 0;
  state.addToContacts = input.hasCodeplug && input.freeContacts > 0 && selected;
  state.deleteButton = selected && input.source == DatabaseSource::Database;
  state.deleteItem = selected;
  state.unselectAllItem = selected;
  state.clearItem = input.shownListSize > 0;
  state.import = true;
  state.browse = true;
  return state;
}

std::optional<DeleteRowsQuestion> deleteRowsQuestion(DatabaseSource source, size_t selectedRows) {
  // Example: 5 rows of the last heard list give the text "Delete the 5 selected entries from the
  // last heard list?".
  if (selectedRows <= 1) return std::nullopt;
  const char* list = source == DatabaseSource::Database ? "the user database" : "the last heard list";
  return DeleteRowsQuestion{kDeleteRowsTitle, "Delete the " + std::to_string(selectedRows) +
                                                  " selected entries from " + list + "?"};
}

}  // namespace tamberlin
