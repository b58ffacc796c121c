// The reference for the window rows of the start-up bench: a Qt Widgets
// program that shows one empty main window and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(1360, 820);
  window.show();
  return QApplication::exec();
}
