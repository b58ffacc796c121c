/*
 * Fills a tree with a top-level item for each run of changes sharing a section title, a child for
 * each record change and a grandchild for each changed field. Record and field items store their
 * change's index under kChangeRole, while section items store -1. A double-click or activation on
 * any item therefore maps back to one entry of changes_, which goes to the open callback.
 */
#include "ui/compare_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamberlin {

namespace {

// Which change an item shows; -1 on a section's line.
constexpr int kChangeRole = Qt::UserRole;

QString text(std::string_view value) {
  return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QString recordLine(const RecordChange& change) {
  switch (change.kind) {
    case RecordChangeKind::Added: return "Added: " + text(change.key);
    case RecordChangeKind::Removed: return "Removed: " + text(change.key);
    case RecordChangeKind::Changed: return "Changed: " + text(change.key);
  }
  // Only a kind outside the three cases reaches this line, and it shows the bare key.
  return text(change.key);
}

}  // namespace

CompareWindow::CompareWindow(QWidget* parent, OpenRecord open) : QDialog(parent), open_(std::move(open)) {
  setObjectName("CompareWindow");
  setWindowTitle("Compare");
  resize(640, 480);
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  summary_->setObjectName("CompareSummaryLabel");
  layout->addWidget(summary_);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("DifferencesTreeWidget");
  tree_->setHeaderHidden(true);
  tree_->setUniformRowHeights(true);
  tree_->setExpandsOnDoubleClick(false);
  layout->addWidget(tree_, 1);
  auto* hint = new QLabel("Double-click a difference to open the record in its editor.", this);
  layout->addWidget(hint);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { itemActivated(item); });
  connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { itemActivated(item); });
}

void CompareWindow::showChanges(const QString& before, const QString& after,
                                std::vector<RecordChange> changes) {
  changes_ = std::move(changes);
  setWindowTitle(QString("Compare %1 with %2").arg(before, after));
  // One change reads "1 difference"; three read "3 differences".
  const QString count =
      changes_.size() == 1 ? QString("1 difference") : QString("%1 differences").arg(changes_.size());
  summary_->setText(changes_.empty() ? QString("%1 and %2 hold the same codeplug.").arg(before, after)
                                     : QString("%1 from %2 to %3").arg(count, before, after));
  tree_->clear();
  QTreeWidgetItem* section = nullptr;
  for (size_t i = 0; i < changes_.size(); ++i) {
    const RecordChange& change = changes_[i];
    // A new section item starts only when the title differs from the previous change's. Changes of
    // one section must therefore come together, or a recurring title gets a second section item.
    if (!section || section->text(0) != text(change.sectionTitle)) {
      section = new QTreeWidgetItem(tree_, {text(change.sectionTitle)});
      section->setData(0, kChangeRole, -1);
      section->setExpanded(true);
    }
    auto* record = new QTreeWidgetItem(section, {recordLine(change)});
    record->setData(0, kChangeRole, static_cast<int>(i));
    for (const FieldChange& field : change.fields) {
      auto* line = new QTreeWidgetItem(
          record,
          {QString("%1: %2 \u2192 %3").arg(text(field.name), text(field.oldValue), text(field.newValue))});
      // Field lines carry their record's index, so activating one opens the same record.
      line->setData(0, kChangeRole, static_cast<int>(i));
    }
    record->setExpanded(true);
  }
}

void CompareWindow::itemActivated(QTreeWidgetItem* item) {
  if (!item || !open_) return;
  const int index = item->data(0, kChangeRole).toInt();
  // Section items' -1 and any index outside changes_ are ignored.
  if (index < 0 || index >= static_cast<int>(changes_.size())) return;
  open_(changes_[static_cast<size_t>(index)]);
}

}  // namespace tamberlin
