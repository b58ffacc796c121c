#pragma once

#include <QComboBox>

namespace tamberlin {

// A drop-down that only shows a value the radio reports: it looks like the
// read-only boxes beside it (no arrow, the read-only background) and ignores
// clicks, keys and the wheel, so nothing suggests the choice could be changed.
class ReadOnlyComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ReadOnlyComboBox(QWidget* parent);

  void showPopup() override {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The text fills the whole box: there is no drop-down button to leave room for.
  void fitText();
};

}  // namespace tamberlin
