#include "cli/dump_command.h"

#include <algorithm>
#include <span>

#include "cli/exit_codes.h"
#include "core/base/atomic_file.h"
#include "core/image/bank_compiler.h"
#include "core/image/bank_dump.h"
#include "core/platform/paths.h"

namespace tessera::cli {
namespace {

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 1) {
        err << "usage: tessera-cli dump FILE\n";
        return kUsageError;
    }
    const std::string& file = arguments.front();
    // Neither image is larger: a device or a huge file is refused unread.
    const FileRead content = readFile(pathFromUtf8(file), std::max(kBank1Size, kBank2MaxSize));
    if (!content.read()) {
        err << "tessera-cli dump: cannot read " << formatIoError(*content.error) << '\n';
        return 1;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(content.bytes.data()),
                                              content.bytes.size());
    const auto kind = bankKindBySize(bytes.size());
    if (!kind) {
        err << "tessera-cli dump: " << file << " is neither a bank 1 (34816 bytes) nor a bank 2 (a multiple of 48 "
            << "bytes, at most 49152): it holds " << bytes.size() << " bytes\n";
        return 1;
    }
    out << (*kind == BankKind::Bank1 ? dumpBank1(bytes) : dumpBank2(bytes));
    return 0;
}

} // namespace

Command dumpCommand()
{
    return {"dump", "dump FILE", "shows a bank1.bin or bank2.bin as readable text, one field or record per line", run,
            "0 shown, 1 FILE cannot be read or is no bank image"};
}

} // namespace tessera::cli
