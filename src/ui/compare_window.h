#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "exchange/codeplug_diff.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tamberlin {

// The differences between two codeplugs, grouped by section: one line per
// added, removed or changed record with its changed fields beneath it. A
// double-click on a record or one of its fields asks for that record to be
// opened in its editor.
class CompareWindow final : public QDialog {
  Q_OBJECT

 public:
  using OpenRecord = std::function<void(const RecordChange& change)>;

  CompareWindow(QWidget* parent, OpenRecord open);

  // Shows the changes from the codeplug named `before` to the one named `after`.
  void showChanges(const QString& before, const QString& after, std::vector<RecordChange> changes);

 private:
  void itemActivated(QTreeWidgetItem* item);

  OpenRecord open_;
  std::vector<RecordChange> changes_;
  QLabel* summary_;
  QTreeWidget* tree_;
};

}  // namespace tamberlin
