#pragma once

#include <filesystem>

class QWidget;

namespace tessera {

class StringTable;
struct Services;

// After a file was written: says where, and offers to open the folder that
// holds it in the desktop's file manager. One box for every writer the user
// starts from a window (the report, Export CSV).
void tellFileWritten(QWidget* parent, Services& services, const StringTable& strings,
                     const std::filesystem::path& file);

} // namespace tessera
