/*
 * Exercises small list widgets on their own: the WideComboBox popup width, NameValidator,
 * ChoiceDelegate editing through a ListTableModel, ListView's command handling and the
 * missing-editor note. ChoiceList builds a model whose row count and cells come from a vector
 * through lambdas and whose column 1 writes back into that vector, so each test checks the edit in
 * the vector itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "ui/choice_delegate.h"
#include "ui/list_table_model.h"
#include "ui/list_view.h"
#include "ui/missing_editor_note.h"
#include "ui/name_delegate.h"
#include "ui/wide_combo_box.h"

namespace tamberlin {
namespace {

TEST(WideComboBox, OpensAsWideAsItsLongestItemPlusEight) {
  WideComboBox combo(nullptr);
  combo.addItems({"1", "Follow Admit Criteria "});
  const int longest = combo.view()->fontMetrics().horizontalAdvance("Follow Admit Criteria ");
  // The popup width is the text advance of the widest item plus 8; next to "1", the long item
  // decides it.
  EXPECT_EQ(combo.popupWidth(), longest + 8);
  // Adding maxVisibleItems more items makes sure there are more rows than the popup shows, so a
  // scroll bar's width is added on top.
  for (int i = 0; i < combo.maxVisibleItems(); ++i) combo.addItem("x");
  EXPECT_EQ(combo.popupWidth(), longest + 8 + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TEST(NameValidator, RefusesControlAndHighCharactersAndTheExtraOnes) {
  // The extra characters refused are the double quote and the bar.
  NameValidator validator(u"\"|", nullptr);
  int pos = 0;
  struct Case {
    QString text;
    QValidator::State state;
  };
  // Café fails because é lies above the plain ASCII range, and the tab fails as a control
  // character.
  const Case cases[] = {
      {"Repeater 1", QValidator::Acceptable}, {"A\"B", QValidator::Invalid},
      {"A|B", QValidator::Invalid},           {QString::fromUtf8("Caf\u00e9"), QValidator::Invalid},
      {"Tab\t", QValidator::Invalid},
  };
  for (Case c : cases) EXPECT_EQ(validator.validate(c.text, pos), c.state) << c.text.toStdString();
}

// A two-column list whose second column is a drop-down of three values.
struct ChoiceList {
  std::vector<int> values = {0, 1, 2};
  ListView view{nullptr};
  // Column 0 is built from the row number and column 1 shows values[row]. The lambdas capture
  // this, so a ChoiceList must stay where it was built and never be copied or moved.
  ListTableModel model{{"Name", "Type"},
                       [this] { return static_cast<int>(values.size()); },
                       [this](int row, int column) {
                         return column == 0 ? QString("Row %1").arg(row + 1) : QString::number(values[row]);
                       },
                       nullptr};
  ChoiceList() {
    // Only column 1 is editable; the setter stores the int and reports success.
    model.setEditable(1, [this](int row, int, const QVariant& value) {
      values[row] = value.toInt();
      return true;
    });
    view.setModel(&model);
    // Every row offers the same three choices, and the current one is read from values. The view
    // is the delegate's parent.
    view.setCellDelegate(1, new ChoiceDelegate(
                                [](int) {
                                  return std::vector<CellChoice>{{"Off", 0}, {"Low", 1}, {"High", 2}};
                                },
                                [this](int row) { return values[row]; }, &view));
    view.resize(300, 200);
    view.show();
  }
};

TEST(ChoiceDelegate, OpensOnTheCurrentValueAndWritesTheChoice) {
  ChoiceList list;
  // Row 1 holds 1, so the combo opens on Low.
  list.view.edit(list.model.index(1, 1));
  auto* combo = list.view.findChild<WideComboBox*>("InPlaceComboBox");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), "Low");
  combo->setCurrentIndex(2);
  // The activated signal is emitted by hand, as a user's pick would emit it, and the write is
  // checked only after events have run.
  emit combo->activated(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(list.values, (std::vector<int>{0, 2, 2}));
  EXPECT_EQ(list.model.index(1, 1).data().toString(), "2");
}

TEST(ListView, ScrollingCommitsTheOpenEditor) {
  ChoiceList list;
  // A hundred more rows make the list scroll, so the bar can move to its maximum. refresh tells
  // the view the count changed.
  for (int i = 0; i < 100; ++i) list.values.push_back(0);
  list.model.refresh();
  list.view.edit(list.model.index(0, 1));
  auto* combo = list.view.findChild<WideComboBox*>("InPlaceComboBox");
  ASSERT_NE(combo, nullptr);
  // The popup is closed so that scrolling is the only thing left to commit the changed index.
  combo->hidePopup();
  combo->setCurrentIndex(1);
  list.view.verticalScrollBar()->setValue(list.view.verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  EXPECT_EQ(list.values[0], 1);
}

// A list nobody gave commands (the member lists, the database lists) still
// takes Ctrl+A where it allows several rows, and Del only where someone
// deletes; the copy keys do nothing there, not even the view's own cell copy.
TEST(ListView, WithoutCommandsCtrlASelectsAllRowsOfAMultiSelectionList) {
  ChoiceList list;
  list.view.setFocus();
  QTest::keySequence(&list.view, QKeySequence::SelectAll);
  EXPECT_EQ(list.view.selectedRows(), (std::vector<int>{0, 1, 2}));
  // No command handlers are connected: Copy is off, and so is Delete until something listens to
  // deleteRequested.
  EXPECT_FALSE(list.view.commandAvailable(ListCommand::Copy));
  EXPECT_FALSE(list.view.commandAvailable(ListCommand::Delete));
  // Once a slot is connected, Delete becomes available and runCommand emits the signal once.
  int deletes = 0;
  QObject::connect(&list.view, &ListView::deleteRequested, [&deletes] { ++deletes; });
  EXPECT_TRUE(list.view.commandAvailable(ListCommand::Delete));
  list.view.runCommand(ListCommand::Delete);
  EXPECT_EQ(deletes, 1);

  // In single selection Ctrl+A is not offered and leaves the one selected row.
  list.view.setSelectionMode(QAbstractItemView::SingleSelection);
  list.view.selectRows({1});
  EXPECT_FALSE(list.view.commandAvailable(ListCommand::SelectAll));
  QTest::keySequence(&list.view, QKeySequence::SelectAll);
  EXPECT_EQ(list.view.selectedRows(), (std::vector<int>{1}));
}

TEST(MissingEditorNote, ATabWithoutItsEditorShowsOneCentredLine) {
  QWidget sheet;
  // The note must be the sheet's only child widget, one line long and centred.
  QLabel* note = showMissingEditorNote(&sheet);
  sheet.resize(600, 400);
  sheet.show();
  EXPECT_EQ(sheet.findChildren<QWidget*>().size(), 1);
  EXPECT_FALSE(note->text().isEmpty());
  EXPECT_FALSE(note->text().contains('\n'));
  EXPECT_EQ(note->alignment(), Qt::AlignCenter);
  // Compared after show, so the layout has placed the label.
  EXPECT_EQ(note->geometry().center().y(), sheet.rect().center().y());
}

}  // namespace
}  // namespace tamberlin
