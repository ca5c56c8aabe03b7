#include "core/settings/stored_par_gen_check.h"

#include "core/language/io_error_text.h"
#include "core/language/message.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/settings/par_gen_check.h"
#include "core/settings/par_gen_file.h"

namespace tessera {

std::vector<std::string> storedParGenProblems(const std::filesystem::path& file, const StringTable& texts)
{
    const ParGenLoad load = loadParGen(file);
    // The caller names the file.
    if (load.malformed()) return {formatIoReason(*load.error, texts)};
    std::vector<std::string> problems;
    for (const CheckFailure& failure : parGenCheckFailures(load.record)) {
        problems.push_back(formatCheckFailure(failure, texts));
    }
    // The window shows such a type as BACnet/IP and passes it, but Update
    // Device refuses the banks it gives.
    if (load.bankType < 0 || load.bankType > 2) {
        problems.push_back(
            formatMessage(Message{{Text::BacnetTypeOutsideRange, std::to_string(load.bankType)}}, texts));
    }
    return problems;
}

} // namespace tessera
