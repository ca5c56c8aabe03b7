#pragma once

#include "configuration_writer.h"
#include "core/tables/configuration_files.h"
#include "test_folder.h"

namespace tessera {

// The maximal configuration (512 rows a table, every field filled), written
// once for every benchmark of the program.
inline const ConfigurationFiles& maximalConfiguration()
{
    static const TestFolder folder;
    static const ConfigurationFiles files = [] {
        testing::writeFullConfiguration(folder.path(), 512);
        return ConfigurationFiles::in(folder.path());
    }();
    return files;
}

} // namespace tessera
