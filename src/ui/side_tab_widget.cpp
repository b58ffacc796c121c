#include "ui/side_tab_widget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace tamberlin {

namespace {

// Draws each tab's shape as a side tab but its caption unrotated.
class SideTabBar final : public QTabBar {
 public:
  using QTabBar::QTabBar;

  // While tabs are added in one go, no tab is measured; measuring again
  // afterwards lays out all of them with their real sizes.
  void setMeasuring(bool measuring) {
    measuring_ = measuring;
    if (!measuring_) return;
    QEvent remeasure(QEvent::FontChange);
    QCoreApplication::sendEvent(this, &remeasure);
  }

 protected:
  QSize tabSizeHint(int index) const override {
    if (!measuring_) return {1, 1};
    QSize size = QTabBar::tabSizeHint(index);
    size.transpose();
    // Room for the caption in bold, as the active tab shows it.
    QFont bold = font();
    bold.setBold(true);
    const int textWidth = QFontMetrics(bold).horizontalAdvance(tabText(index)) + 24;
    return size.expandedTo(QSize(textWidth, 26));
  }

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
      if (!isTabVisible(i)) continue;
      QStyleOptionTab option;
      initStyleOption(&option, i);
      painter.drawControl(QStyle::CE_TabBarTabShape, option);
      // The style would write the caption turned on its side; write it across.
      const QRect text = option.rect.adjusted(10, 0, -6, 0);
      // Some styles barely mark the active tab; its bold caption shows it in all of them.
      QFont caption = font();
      caption.setBold(i == currentIndex());
      painter.setFont(caption);
      painter.drawItemText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, option.palette,
                           (option.state & QStyle::State_Enabled) != 0, option.text, QPalette::WindowText);
    }
  }

 private:
  bool measuring_ = true;
};

}  // namespace

SideTabWidget::SideTabWidget(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new SideTabBar(this));
  setTabPosition(QTabWidget::West);
}

void SideTabWidget::addTabs(const QList<QPair<QWidget*, QString>>& pages) {
  auto* bar = static_cast<SideTabBar*>(tabBar());
  bar->setMeasuring(false);
  for (const auto& [page, caption] : pages) addTab(page, caption);
  bar->setMeasuring(true);
}

}  // namespace tamberlin
