#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/list_view.h"

// Driving the in-place editors of a list the way a user does.
namespace tamberlin::test {

// A double-click edits the item the first click pressed.
inline void doubleClickCell(ListView* list, int row, int column) {
  const QPoint centre = list->visualRect(list->model()->index(row, column)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
  QCoreApplication::processEvents();
}

// Double-clicks a cell; the drop-down it opened, or nullptr.
inline QComboBox* openChoiceCell(ListView* list, int row, int column) {
  doubleClickCell(list, row, column);
  return list->findChild<QComboBox*>("InPlaceComboBox");
}

// Double-clicks a cell; the edit box it opened, or nullptr.
inline QLineEdit* openTextCell(ListView* list, int row, int column) {
  doubleClickCell(list, row, column);
  return list->findChild<QLineEdit*>("InPlaceEdit");
}

// Lets a closed in-place editor go, so the next cell's is the only one.
inline void dropClosedEditors() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the item in the open drop-down's list.
inline void pickItem(QComboBox* box, const QString& text) {
  const int item = box->findText(text);
  ASSERT_GE(item, 0) << text.toStdString();
  ASSERT_TRUE(box->view()->isVisible());
  QAbstractItemView* items = box->view();
  items->scrollTo(items->model()->index(item, 0));  // long lists open scrolled to the current item
  // The part of the item inside the list: a long list may reach below the screen.
  const QRect rect = items->visualRect(items->model()->index(item, 0)).intersected(items->viewport()->rect());
  ASSERT_FALSE(rect.isEmpty()) << text.toStdString();
  QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, rect.center());
  dropClosedEditors();
}

inline void chooseInCell(ListView* list, int row, int column, const QString& text) {
  QComboBox* box = openChoiceCell(list, row, column);
  ASSERT_NE(box, nullptr) << row << " " << column;
  pickItem(box, text);
  QCoreApplication::processEvents();
}

// Types into a cell's edit box and commits it with Enter.
inline void typeInCell(ListView* list, int row, int column, const QString& keys) {
  QLineEdit* edit = openTextCell(list, row, column);
  ASSERT_NE(edit, nullptr) << row << " " << column;
  edit->clear();
  QTest::keyClicks(edit, keys);
  QTest::keyClick(edit, Qt::Key_Return);
  dropClosedEditors();
}

inline QString cellText(ListView* list, int row, int column) {
  return list->model()->index(row, column).data().toString();
}

}  // namespace tamberlin::test
