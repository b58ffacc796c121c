/*
 * Exercises the file commands (New, Open, Reload, Close, Save, Save As) against real files in a
 * temporary directory, with a scripted prompt and file dialog that are told their next answer
 * beforehand and record everything shown or asked. Each test works mostly on slot 0 of a CCommon.
 * It checks the returned result together with the slot's buffer, model, file name and dirty flag,
 * and with the exact questions, icons, buttons and dialogs that appeared. Recent files, remembered
 * slot files and the codeplug directory are checked as side effects of the same commands.
 */
#include "session/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codeplug/radio_models.h"
#include "session/ccommon.h"
#include "session/recent_files.h"
#include "support/codeplug_fixtures.h"
#include "support/scripted_file_dialog.h"
#include "support/scripted_prompt.h"
#include "support/temp_dir.h"

namespace tamberlin {
namespace {

// The exact discard question, compared byte for byte, including the space before the question mark
// and after it.
const std::string kDiscard = "Unsaved code plug. \n\nDiscard it ? ";

// Each test gets a fresh temporary directory, a fresh CCommon and fresh scripted prompt and
// dialog.
class FileCommandsTest : public ::testing::Test {
 protected:
  // Slot 1 holds a codeplug loaded from a.rdt with one byte changed since.
  void loadEdited() {
    // A blank MD390 codeplug written as a.rdt; path keeps its full name for later reads and
    // removal.
    path = dir.write("a.rdt", test::blankCodeplug(common, kModelMd390));
    ASSERT_EQ(common.load(0, path, false, prompt), LoadResult::Loaded);
    // XOR with 0xFF changes the byte whatever it held, so the slot is certain to differ from the
    // file.
    slot().buffer[0x3000] ^= 0xFF;
    ASSERT_TRUE(common.isDirty(0));
  }
  // Assumes slot 0 exists; every test here works on that slot unless it names another.
  c_codeplug& slot() { return *common.slot(0); }

  test::TempDir dir;
  CCommon common;
  test::ScriptedPrompt prompt;
  test::ScriptedFileDialog files;
  // FileCommands holds on to common, prompt and files, so it must be declared after them; members
  // are constructed in declaration order.
  FileCommands commands{common, prompt, files};
  std::string path;
};

// New, Open, Reload and Close ask before they throw away unsaved work; only
// Yes goes on, and No leaves the slot exactly as it was without a dialog.
TEST_F(FileCommandsTest, UnsavedWorkIsOnlyDiscardedAfterYes) {
  // A file of another model, so a successful Open shows up as a change of model to UV390.
  const std::string other = dir.write("b.rdt", test::blankCodeplug(common, kModelUv390));
  struct Case {
    const char* name;
    std::function<FileCommandResult(FileCommands&)> run;
    // The model slot 0 must hold once the command has gone ahead after Yes; Close leaves no model.
    int modelAfterYes;
  };
  const Case cases[] = {
      {"New", [](FileCommands& c) { return c.newCodeplug([] { return kModelMd2017; }); }, kModelMd2017},
      {"Open", [](FileCommands& c) { return c.open(); }, kModelUv390},
      {"Reload", [](FileCommands& c) { return c.reload(); }, kModelMd390},
      {"Close", [](FileCommands& c) { return c.close(); }, kModelNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same edited MD390 slot, because the Yes half of the previous case
    // replaced or emptied it.
    loadEdited();
    // Resetting the prompt also clears the warning-beep setting, so the beep is switched on again
    // afterwards.
    prompt = {};
    prompt.setWarningBeep(true);
    files = {};
    // A copy of the edited bytes, to prove that No changes nothing and Yes does.
    const std::vector<uint8_t> edited = slot().buffer;

    // With No, the command stops before any file dialog and reports Cancelled.
    prompt.answerNext(PromptAnswer::No);
    EXPECT_EQ(c.run(commands), FileCommandResult::Cancelled);
    EXPECT_EQ(slot().buffer, edited);
    EXPECT_TRUE(files.asked.empty());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, kDiscard);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);
    // With the warning beep on, the question comes with exactly one beep, recorded as the pair
    // {440, 100}.
    EXPECT_EQ(prompt.beeps, (std::vector<std::pair<int, int>>{{440, 100}}));

    prompt.answerNext(PromptAnswer::Yes);
    // The chosen file is only needed by Open; New gets its model from the lambda instead.
    files.chooseNext(other);
    EXPECT_EQ(c.run(commands), FileCommandResult::Done);
    EXPECT_EQ(slot().modelCode, c.modelAfterYes);
    // Even Reload differs from the edited buffer, because it brings back the byte that was
    // flipped.
    EXPECT_NE(slot().buffer, edited);
    // The prompt was not reset between the two runs, so both discard questions are recorded.
    EXPECT_EQ(prompt.texts(), (std::vector<std::string>{kDiscard, kDiscard}));
  }
}

// Reload, Close and New ask nothing when no work would be lost.
TEST_F(FileCommandsTest, NothingUnsavedMeansNoQuestion) {
  loadEdited();
  // With the dirty flag cleared, Reload and Close go ahead at once.
  common.markClean(0);
  EXPECT_EQ(commands.reload(), FileCommandResult::Done);
  EXPECT_EQ(commands.close(), FileCommandResult::Done);
  // An empty slot has nothing to lose either.
  EXPECT_EQ(commands.newCodeplug([] { return kModelMd380; }), FileCommandResult::Done);
  EXPECT_TRUE(prompt.shown.empty());
  // A new codeplug has no name yet, so it counts as unsaved.
  EXPECT_EQ(commands.newCodeplug([] { return std::nullopt; }), FileCommandResult::Cancelled);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{kDiscard});
  EXPECT_EQ(slot().modelCode, kModelMd380);
}

// Reload uses the slot's own file name and never opens a dialog.
TEST_F(FileCommandsTest, ReloadReadsTheSlotsOwnFileAgain) {
  loadEdited();
  prompt.answerNext(PromptAnswer::Yes);
  EXPECT_EQ(commands.reload(), FileCommandResult::Done);
  // The buffer matches the file again, so the edit made by loadEdited is gone.
  EXPECT_EQ(slot().buffer, test::TempDir::read(path));
  EXPECT_EQ(slot().fileName, path);
  EXPECT_TRUE(files.asked.empty());

  // The file has gone meanwhile: the slot stays as it was.
  slot().buffer[0x3000] ^= 0xFF;
  std::filesystem::remove(path);
  // A fresh prompt, so the Yes below answers this Reload's question.
  prompt = {};
  prompt.answerNext(PromptAnswer::Yes);
  // A failed read is reported as Failed and keeps the old model, bytes and dirty flag.
  EXPECT_EQ(commands.reload(), FileCommandResult::Failed);
  EXPECT_EQ(slot().modelCode, kModelMd390);
  EXPECT_TRUE(common.isDirty(0));
}

// A codeplug with no file name is still unsaved, so the discard question comes first. Reload then
// has no file to read and fails without touching the slot.
TEST_F(FileCommandsTest, ReloadOfANeverSavedCodeplugAsksAndChangesNothing) {
  ASSERT_EQ(common.newCodeplug(0, kModelUv390, prompt), PlaceResult::Placed);
  const std::vector<uint8_t> before = slot().buffer;
  prompt.answerNext(PromptAnswer::Yes);
  EXPECT_EQ(commands.reload(), FileCommandResult::Failed);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{kDiscard});
  EXPECT_EQ(slot().buffer, before);
  EXPECT_EQ(slot().modelCode, kModelUv390);
}

// The ".rdt" suffix is compared without regard to case and only at the end of the name, so
// "UPPER.RDT" stays as it is while "mine.rdt.bak" gains the suffix.
TEST_F(FileCommandsTest, SaveAsAddsRdtWhereTheNameDoesNotEndInIt) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {
      {"plain", "plain.rdt"},
      {"mine.rdt", "mine.rdt"},
      {"UPPER.RDT", "UPPER.RDT"},
      {"mine.rdt.bak", "mine.rdt.bak.rdt"},
      {"two.rdt.rdt", "two.rdt.rdt.rdt"},  // only the first ".rdt" counts
  };
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  // Only the first dialog opens in /start; each save then moves the codeplug directory to the
  // folder of the saved file.
  commands.setCodeplugDirectory("/start");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // The dialog is preset with the slot's current name; on the first pass that is the empty name
    // of the new codeplug.
    const std::string before = slot().fileName;
    files.chooseNext(dir.file(c.chosen));
    EXPECT_EQ(commands.saveAs(), FileCommandResult::Done);
    const FileDialogRequest& asked = files.asked.back().request;
    EXPECT_TRUE(files.asked.back().save);
    EXPECT_EQ(asked.fileName, before);  // preset with the slot's name
    EXPECT_EQ(asked.defaultSuffix, "rdt");
    EXPECT_EQ(slot().fileName, dir.file(c.saved));
    EXPECT_EQ(test::TempDir::read(dir.file(c.saved)), slot().buffer);
    // A successful Save As clears the dirty flag and renames the slot.
    EXPECT_FALSE(common.isDirty(0));
    EXPECT_EQ(commands.codeplugDirectory(), dir.path().string());
  }
  EXPECT_EQ(files.asked.front().request.directory, "/start");
  // None of these names existed beforehand, so nothing was asked.
  EXPECT_TRUE(prompt.shown.empty());
}

// The program asks about replacing a file only when the suffix it added makes the name an existing
// one. A name the dialog returned whole was already checked by the dialog.
TEST_F(FileCommandsTest, SaveAsAsksOnlyAboutReplacingTheNameWithRdtAdded) {
  ASSERT_EQ(common.newCodeplug(0, kModelMd390, prompt), PlaceResult::Placed);
  const std::string existing = dir.write("old.bak.rdt", {1, 2, 3});

  // "old.bak" becomes old.bak.rdt, which exists, so the replace question names the full path with
  // the suffix.
  files.chooseNext(dir.file("old.bak"));
  prompt.answerNext(PromptAnswer::No);
  EXPECT_EQ(commands.saveAs(), FileCommandResult::Cancelled);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{existing + " already exists.\n\nReplace it ? "});
  // Answering No leaves the old file's three bytes, and the slot stays unnamed and dirty.
  EXPECT_EQ(test::TempDir::read(existing), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(slot().fileName, "");
  EXPECT_TRUE(common.isDirty(0));

  // The dialog itself asked about a name it was given whole.
  prompt = {};
  // The existing name chosen whole is written over without a second question.
  files.chooseNext(existing);
  EXPECT_EQ(commands.saveAs(), FileCommandResult::Done);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(test::TempDir::read(existing), slot().buffer);

  // A cancelled dialog returns Cancelled and keeps the name from the previous save.
  files.cancelNext();
  EXPECT_EQ(commands.saveAs(), FileCommandResult::Cancelled);
  EXPECT_EQ(slot().fileName, existing);
}

// With slot 0 empty, Save As only shows a message and returns Failed.
TEST_F(FileCommandsTest, SaveAsWithoutACodeplugSaysSoAndShowsNoDialog) {
  EXPECT_EQ(commands.saveAs(), FileCommandResult::Failed);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{"No codeplug to save"});
  EXPECT_TRUE(files.asked.empty());
}

// restoreRemembered takes one name per slot. A name whose file cannot be loaded leaves its slot
// empty but keeps the name, and no error is shown.
TEST_F(FileCommandsTest, ARememberedFileThatNoLongerLoadsKeepsItsName) {
  const std::string good = dir.write("good.rdt", test::blankCodeplug(common, kModelMd390));
  const std::string gone = dir.file("gone.rdt");
  commands.restoreRemembered({"", gone, good, ""});
  EXPECT_FALSE(common.slot(1)->holdsCodeplug());
  EXPECT_EQ(common.slot(1)->fileName, gone);
  EXPECT_EQ(common.slot(2)->modelCode, kModelMd390);
  EXPECT_TRUE(prompt.shown.empty());
}

// Save compares the file with what it was when this program last read or
// wrote it; only other bytes count as a change made elsewhere.
TEST_F(FileCommandsTest, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
  using namespace std::chrono_literals;
  // The two buffers differ in a single byte at 0x4000.
  const std::vector<uint8_t> blank = test::blankCodeplug(common, kModelMd390);
  std::vector<uint8_t> otherBytes = blank;
  otherBytes[0x4000] ^= 0xFF;
  // Moves the file's modification time two seconds on without changing its bytes.
  const auto later = [](const std::string& file) {
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 2s);
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> elsewhere;
    bool asks;
  };
  // A touched file with the same bytes does not ask, a deleted one does not ask, and a shorter
  // file asks even though its time was not moved.
  const Case cases[] = {
      {"untouched", [](const std::string&) {}, false},
      {"touched, same bytes", [&](const std::string& f) { later(f); }, false},
      {"other bytes",
       [&](const std::string& f) {
         // The same a.rdt as path, rewritten with other bytes of the same length.
         dir.write("a.rdt", otherBytes);
         later(f);
       },
       true},
      {"shorter",
       [&](const std::string&) {
         dir.write("a.rdt", {1, 2, 3});
       },
       true},
      {"deleted", [](const std::string& f) { std::filesystem::remove(f); }, false},
  };
  const std::string question =
      "\n\nhas been changed on disk since it was opened or saved here.\n\nOverwrite it with this codeplug ? ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh file each case, opened so that the program records what it read.
    path = dir.write("a.rdt", blank);
    ASSERT_EQ(commands.openFile(path), FileCommandResult::Done);
    // An edit, so that Save has something to write.
    slot().buffer[0x3000] ^= 0xFF;
    c.elsewhere(path);
    prompt = {};
    // What is on disk after the outside change, so that No can be shown to leave it alone.
    const std::vector<uint8_t> onDisk = test::TempDir::read(path);
    prompt.answerNext(PromptAnswer::No);
    if (c.asks) {
      EXPECT_EQ(commands.save(), FileCommandResult::Cancelled);
      ASSERT_EQ(prompt.texts(), std::vector<std::string>{path + question});
      EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
      EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);
      EXPECT_EQ(test::TempDir::read(path), onDisk);
      EXPECT_TRUE(common.isDirty(0));
      // Queued for the next Save, which then overwrites the file after asking again.
      prompt.answerNext(PromptAnswer::Yes);
    }
    EXPECT_EQ(commands.save(), FileCommandResult::Done);
    EXPECT_EQ(test::TempDir::read(path), slot().buffer);
    // Saved here: the next save has nothing to ask.
    prompt = {};
    EXPECT_EQ(commands.save(), FileCommandResult::Done);
    EXPECT_TRUE(prompt.shown.empty());
  }
}

// Opening a file that another slot already holds only selects that slot and shows an information
// message.
TEST_F(FileCommandsTest, AFileThatAnotherSlotHoldsSelectsThatSlot) {
  const std::string a = dir.write("a.rdt", test::blankCodeplug(common, kModelMd390));
  ASSERT_EQ(commands.openFile(a), FileCommandResult::Done);
  // Slot 2 is selected and given unsaved work; the message calls it codeplug 3.
  common.setSelectedSlot(2);
  ASSERT_EQ(common.newCodeplug(2, kModelUv390, prompt), PlaceResult::Placed);  // unsaved work in slot 3
  const std::vector<uint8_t> third = common.slot(2)->buffer;
  const std::string message = "\n\nis already open in codeplug 1, which is now selected.";

  // By another spelling of the same name, from a drop or the recent files: no question about slot 3's work.
  const std::string spelled = (dir.path() / "." / "a.rdt").string();
  EXPECT_EQ(commands.openFile(spelled), FileCommandResult::SelectedOtherSlot);
  EXPECT_EQ(prompt.texts(), std::vector<std::string>{spelled + message});
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
  EXPECT_EQ(common.selectedSlot(), 0);

  // Through the dialog, after its question.
  common.setSelectedSlot(2);
  prompt = {};
  // Through Open the discard question for slot 2 comes first. After Yes and the choice of a.rdt,
  // slot 2's unsaved bytes are still kept, because slot 0 is selected instead.
  prompt.answerNext(PromptAnswer::Yes);
  files.chooseNext(a);
  EXPECT_EQ(commands.open(), FileCommandResult::SelectedOtherSlot);
  EXPECT_EQ(prompt.texts(), (std::vector<std::string>{kDiscard, a + message}));
  EXPECT_EQ(common.selectedSlot(), 0);
  EXPECT_EQ(common.slot(2)->buffer, third);
  EXPECT_EQ(common.slot(0)->fileName, a);

  // The slot's own file opens again as before.
  prompt = {};
  // Slot 0 is selected now, so its own file loads into it again, with no question because it has
  // no unsaved work.
  EXPECT_EQ(commands.openFile(a), FileCommandResult::Done);
  EXPECT_TRUE(prompt.shown.empty());
}

// The recent list puts the newest first and takes files from Open, Save As and the jump to another
// slot. Files restored at start-up are left out.
TEST_F(FileCommandsTest, RecentFilesFollowOpenAndSave) {
  const std::string a = dir.write("a.rdt", test::blankCodeplug(common, kModelMd390));
  const std::string b = dir.write("b.rdt", test::blankCodeplug(common, kModelMd390));
  commands.restoreRemembered({a, "", "", ""});
  EXPECT_TRUE(commands.recentFiles().paths().empty()) << "start-up opens nothing new";
  // Slot 1 is selected so that b.rdt opens there and not over a.rdt in slot 0.
  common.setSelectedSlot(1);
  ASSERT_EQ(commands.openFile(b), FileCommandResult::Done);
  // Saved as c.rdt; the suffix is added before the name goes into the list.
  files.chooseNext(dir.file("c"));
  ASSERT_EQ(commands.saveAs(), FileCommandResult::Done);
  // Jumping to the slot that holds a.rdt still moves a.rdt to the front.
  ASSERT_EQ(commands.openFile(a), FileCommandResult::SelectedOtherSlot);
  EXPECT_EQ(commands.recentFiles().paths(), (std::vector<std::string>{a, dir.file("c.rdt"), b}));

  // entries() checks existence at the time of the call, so a file deleted after it was listed
  // shows as missing.
  std::filesystem::remove(b);
  const auto entries = commands.recentFiles().entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_TRUE(entries[0].exists);
  EXPECT_FALSE(entries[2].exists) << "a missing file is listed, to be shown disabled";
}

TEST(RecentFiles, KeepsTenEachOnceNewestFirst) {
  // Empty names are dropped, and "/x/./1.rdt" counts as "/x/1.rdt", so it only appears once, at
  // the first position.
  RecentFiles recent({"", "/x/1.rdt", "/x/2.rdt", "/x/./1.rdt"});
  EXPECT_EQ(recent.paths(), (std::vector<std::string>{"/x/1.rdt", "/x/2.rdt"}));
  // Ten more paths make twelve. Only the newest ten stay, so 1.rdt and 2.rdt fall off the end.
  for (int i = 3; i <= 12; ++i) recent.add("/x/" + std::to_string(i) + ".rdt");
  ASSERT_EQ(recent.paths().size(), RecentFiles::kLimit);
  EXPECT_EQ(recent.paths().front(), "/x/12.rdt");
  EXPECT_EQ(recent.paths().back(), "/x/3.rdt");
  // Adding a path already in the list moves it to the front without growing the list.
  recent.add("/x/5.rdt");
  EXPECT_EQ(recent.paths().front(), "/x/5.rdt");
  EXPECT_EQ(recent.paths().size(), RecentFiles::kLimit);
}

}  // namespace
}  // namespace tamberlin
