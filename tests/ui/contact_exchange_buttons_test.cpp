/*
 * Tests the import and export buttons of the digital contacts form. SetUp makes an MD390 codeplug
 * with contacts K1 to K3, builds database services from a temporary folder, a scripted HTTP client
 * on a fake clock and the scripted file dialog, and then shows the form. The test queues file
 * choices, clicks the buttons, and checks the dialog requests, the icon and text of each prompt,
 * and the row count. Members are built in the order they are declared, so the clock comes before
 * the HTTP client that takes it, and everything services uses comes before it.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "codeplug/c_codeplug.h"
#include "databases/http/scripted_http.h"
#include "editors/contacts/contacts_form.h"
#include "editors/contacts/contacts_model.h"
#include "session/ccommon.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"
#include "support/unicode.h"
#include "ui/database_services.h"
#include "ui/list_view.h"

namespace tamberlin {
namespace {

// The contacts window with three contacts and a file dialog that answers
// from a script.
class ContactExchangeButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    SilentPrompt silent;
    ASSERT_EQ(common.newCodeplug(0, kModelMd390, silent), PlaceResult::Placed);
    for (int i = 0; i < 3; ++i)
      initialiseContact(*common.slot(0), i, utf8ToUtf16("K" + std::to_string(i + 1)));
    // services is built here rather than at declaration so it can take the folder path and the
    // members declared before it.
    services.emplace(DatabaseServices{dir.path(), {}, http, clock, files});
    form = std::make_unique<TDigitalContactsForm>(EditorContext{common, prompt, &*services}, nullptr);
    form->show();
    // Processing events lets the shown form settle before the buttons are checked.
    QCoreApplication::processEvents();
  }
  QPushButton* button(const char* name) { return form->findChild<QPushButton*>(name); }
  int rows() { return form->findChild<ListView*>("ListView")->model()->rowCount(); }

  test::TempDir dir;
  CCommon common;
  test::ScriptedPrompt prompt;
  FakeClock clock;
  test::ScriptedHttpClient http{clock};
  test::ScriptedFileDialog files;
  std::optional<DatabaseServices> services;
  std::unique_ptr<TDigitalContactsForm> form;
};

TEST_F(ContactExchangeButtons, ExportThenImportReportsTheCounts) {
  ASSERT_TRUE(button("ImportButton")->isEnabled());
  ASSERT_TRUE(button("ExportButton")->isEnabled());
  const std::string path = dir.file("contacts.csv");
  files.chooseNext(path);
  QTest::mouseClick(button("ExportButton"), Qt::LeftButton);
  ASSERT_EQ(files.asked.size(), 1u);
  EXPECT_TRUE(files.asked[0].save);
  EXPECT_EQ(files.asked[0].request.defaultSuffix, "csv");
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompt.shown[0].text, "Exported 3 contacts too .. \n\n" + path);

  // A one-line file holding a single contact record, so a successful import reports 1 contact and
  // the list grows from 3 rows to 4.
  const std::string more = dir.write("more.csv", {'7', ',', 'N', 'e', 'w', ',', 'G', 'r', 'o', 'u',
                                                  'p', ' ', 'c', 'a', 'l', 'l', ',', 'N', 'o', '\n'});
  files.chooseNext(more);
  QTest::mouseClick(button("ImportButton"), Qt::LeftButton);
  EXPECT_EQ(prompt.shown.back().icon, PromptIcon::Information);
  EXPECT_EQ(prompt.shown.back().text, "Imported 1 contacts from .. \n\n" + more);
  EXPECT_EQ(rows(), 4);

  // A file that does not exist gives an error prompt that names the path.
  files.chooseNext(dir.file("missing.txt"));
  QTest::mouseClick(button("ImportButton"), Qt::LeftButton);
  EXPECT_EQ(prompt.texts().back(), "Failed to import contacts from .. \n\n" + dir.file("missing.txt"));
  EXPECT_EQ(prompt.shown.back().icon, PromptIcon::Error);
}

}  // namespace
}  // namespace tamberlin
