/*
 * Wraps a resolve callback in a QIconEngine that calls it on the first drawing or measuring query
 * and keeps the icon it returns. Every later query is answered by that cached icon.
 */
#include "ui/deferred_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>
#include <optional>

namespace tamberlin {

namespace {

class DeferredIconEngine final : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::shared_ptr<std::function<QIcon()>> resolve)
      : resolve_(std::move(resolve)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // The scale goes to QIcon's pixmap overload that takes a device pixel ratio.
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QString iconName() override { return icon().name(); }
  // Asked while a button is laid out; answering must not resolve the icon.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("tamberlin.deferred"); }
  // A copy shares the callback through the shared_ptr and copies whatever icon is cached so far. A
  // copy made before resolving calls the callback itself.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (!icon_) icon_ = (*resolve_)();
    return *icon_;
  }

  std::shared_ptr<std::function<QIcon()>> resolve_;
  std::optional<QIcon> icon_;
};

}  // namespace

QIcon deferredIcon(std::function<QIcon()> resolve) {
  return QIcon(new DeferredIconEngine(std::make_shared<std::function<QIcon()>>(std::move(resolve))));
}

}  // namespace tamberlin
