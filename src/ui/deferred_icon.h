#pragma once

#include <QIcon>
#include <functional>

namespace tamberlin {

// An icon looked up the first time it is drawn or measured, not when it is
// set. A themed icon with the style's fallback searches the icon theme and
// decodes the fallback's images at every size, work that has no reason to
// hold back the window's first appearance. `resolve` must give an icon that
// is not null.
QIcon deferredIcon(std::function<QIcon()> resolve);

}  // namespace tamberlin
