// A CAN database (.dbc) as the import reads it; what it reads is written and
// read again, which must give the same database.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/dbc/dbc_frame_rows.h"
#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_selection.h"
#include "core/dbc/dbc_writer.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tessera::DbcReadResult read = tessera::readDbcBytes(tessera::fuzzing::asText(data, size));
    const tessera::DbcSelection selection(read.database);
    for (const tessera::DbcListedMessage& listed : selection.listed()) {
        if (listed.unchoosable) continue;
        (void)tessera::dbcFrameRow(read.database, read.database.messages[listed.message],
                                   tessera::StoredTable::CanReceive);
    }
    (void)selection.rowsMatching("0x1 a");
    // A message that lost signals is written with those it kept.
    tessera::DbcDatabase expected = read.database;
    for (tessera::DbcMessage& message : expected.messages) message.signalsLeftOut = false;
    const tessera::DbcReadResult again = tessera::readDbcBytes(tessera::dbcFileBytes(read.database));
    if (!(again.database == expected)) std::abort();
    return 0;
}
