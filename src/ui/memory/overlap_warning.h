#pragma once

#include <functional>

#include "core/base/io_error.h"

class QWidget;

namespace tessera {

struct Session;
class UserPrompt;

// An editor's OK stores its table through this: save runs as it is and its
// result comes back unchanged; when it stored, a warning (after the save,
// blocking nothing) names the overlaps of the exchange memory that the active
// configuration's stored files did not have before. The warning names rows by
// their stored numbers, as the memory map does; when the save closed up empty
// rows (rowsClosedUp), it says so first, since the rows below them moved up.
//
//     IoResult saved = saveWarningOfNewOverlaps(this, session_, services_.prompt, [&] { return save(...); });
IoResult saveWarningOfNewOverlaps(QWidget* parent, const Session& session, UserPrompt& prompt,
                                  const std::function<IoResult()>& save, bool rowsClosedUp = false);

} // namespace tessera
