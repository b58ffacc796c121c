#include "ui/deferred_icon.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QToolButton>

namespace tamberlin {
namespace {

TEST(DeferredIcon, LookedUpWhenFirstDrawnAndDrawnAsTheIconItStandsFor) {
  QPixmap red(24, 24);
  red.fill(Qt::red);
  int lookups = 0;
  const QIcon icon = deferredIcon([&] {
    ++lookups;
    return QIcon(red);
  });

  // Set on a button and laid out: a tool button with text under its icon
  // keeps the room for the icon without looking it up.
  QToolButton button;
  button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button.setText("Open");
  button.setIcon(icon);
  EXPECT_FALSE(icon.isNull());
  QToolButton textOnly;
  textOnly.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  textOnly.setText("Open");
  EXPECT_GT(button.sizeHint().height(), textOnly.sizeHint().height());
  EXPECT_EQ(lookups, 0);

  const QImage drawn = icon.pixmap(24, 24).toImage();
  const QImage disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(drawn, red.toImage().convertToFormat(drawn.format()));
  EXPECT_NE(disabled, drawn);
}

}  // namespace
}  // namespace tamberlin
