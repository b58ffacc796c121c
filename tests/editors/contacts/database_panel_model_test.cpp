/*
 * Checks that deleting zero or one row returns no question, while two or more rows give a question
 * titled "Tamberlin" that names the count and the list, either the user database or the last heard
 * list.
 */
#include "editors/contacts/database_panel_model.h"

#include <gtest/gtest.h>

namespace tamberlin {
namespace {

TEST(DeleteRowsQuestion, AsksOnlyForMoreThanOneRowAndNamesTheCountAndTheList) {
  struct Case {
    DatabaseSource source;
    size_t rows;
    const char* text;  // nullptr: deleted without a question
  };
  // 21481 shows the count is printed in full, without grouping separators.
  const Case cases[] = {
      {DatabaseSource::Database, 0, nullptr},
      {DatabaseSource::Database, 1, nullptr},
      {DatabaseSource::LastHeard, 1, nullptr},
      {DatabaseSource::Database, 2, "Delete the 2 selected entries from the user database?"},
      {DatabaseSource::Database, 21481, "Delete the 21481 selected entries from the user database?"},
      {DatabaseSource::LastHeard, 7, "Delete the 7 selected entries from the last heard list?"},
  };
  for (const Case& c : cases) {
    const std::optional<DeleteRowsQuestion> question = deleteRowsQuestion(c.source, c.rows);
    if (c.text == nullptr) {
      EXPECT_FALSE(question) << c.rows;
      continue;
    }
    ASSERT_TRUE(question) << c.rows;
    EXPECT_EQ(question->text, c.text);
    EXPECT_EQ(question->title, "Tamberlin");
  }
}

}  // namespace
}  // namespace tamberlin
