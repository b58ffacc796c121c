#include "ui/side_tab_widget.h"

#include <gtest/gtest.h>

#include <QTabBar>

namespace tamberlin {
namespace {

// Tabs added in one go are laid out as tabs added one by one are, before and
// after a change of font.
TEST(SideTabWidget, TabsAddedInOneGoGetTheSizesOfTabsAddedOneByOne) {
  const QStringList captions = {"Basic", "Digi Voice Encryption", "Zones", "VFO"};
  SideTabWidget oneByOne;
  SideTabWidget inOneGo;
  QList<QPair<QWidget*, QString>> pages;
  for (const QString& caption : captions) {
    oneByOne.addTab(new QWidget, caption);
    pages.append({new QWidget, caption});
  }
  inOneGo.addTabs(pages);
  const auto rects = [](const SideTabWidget& tabs) {
    QList<QRect> list;
    for (int i = 0; i < tabs.count(); ++i) list.append(tabs.tabBar()->tabRect(i));
    return list;
  };
  ASSERT_EQ(inOneGo.count(), captions.size());
  EXPECT_EQ(rects(inOneGo), rects(oneByOne));
  EXPECT_GT(inOneGo.tabBar()->tabRect(1).width(), inOneGo.tabBar()->tabRect(0).width() / 2);

  QFont larger = oneByOne.font();
  larger.setPointSize(larger.pointSize() + 6);
  oneByOne.setFont(larger);
  inOneGo.setFont(larger);
  EXPECT_EQ(rects(inOneGo), rects(oneByOne));
}

}  // namespace
}  // namespace tamberlin
