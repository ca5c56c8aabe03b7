#pragma once

#include <QIcon>
#include <QStyle>

namespace tessera {

// The pictures of the program's buttons, shipped as resources of the
// program (at 16 and 32 pixels): looking each one up in the desktop's icon
// themes cost the configurator's start about 35 ms. The pictures are those
// Qt's own style draws for these standard pixmaps when no theme has them.
QIcon buttonIcon(QStyle::StandardPixmap pixmap);

} // namespace tessera
