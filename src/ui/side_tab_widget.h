#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTabWidget>

namespace tamberlin {

// A tab control with its tabs down the left side and their captions written
// across, so many tabs stay readable without scrolling.
class SideTabWidget final : public QTabWidget {
  Q_OBJECT

 public:
  explicit SideTabWidget(QWidget* parent = nullptr);

  // Adds the pages in one go, laid out once: a tab added by itself lays out
  // every tab before it again, measuring each caption each time.
  void addTabs(const QList<QPair<QWidget*, QString>>& pages);
};

}  // namespace tamberlin
