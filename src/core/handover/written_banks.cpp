#include "core/handover/written_banks.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <zlib.h>

#include "core/base/atomic_file.h"
#include "core/image/bank_compiler.h"

namespace tessera {
namespace {

// Larger than any bank the compiler writes: a bigger file is no bank of ours.
constexpr std::size_t kLargestBank = kBank2MaxSize;

std::time_t writtenTime(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
    if (error) return 0;
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time)));
}

bool sameBytes(const std::string& file, const std::vector<std::uint8_t>& compiled)
{
    return file.size() == compiled.size() &&
           std::equal(compiled.begin(), compiled.end(), file.begin(),
                      [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); });
}

} // namespace

WrittenBanks readWrittenBanks(const ConfigurationFiles& files)
{
    WrittenBanks out;
    std::array<std::string, 2> bytes;
    const std::array<const char*, 2> names = {"bank1.bin", "bank2.bin"};
    for (std::size_t i = 0; i < 2; ++i) {
        WrittenBank& bank = out.banks[i];
        bank.name = names[i];
        const std::filesystem::path path = files.binFolder / bank.name;
        FileRead read = readFile(path, kLargestBank);
        if (read.status == FileRead::Status::Missing) continue;
        if (!read.read()) {
            if (!out.error) out.error = read.error;
            continue;
        }
        bank.present = true;
        bank.size = read.bytes.size();
        bank.written = writtenTime(path);
        bank.crc32 = static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0),
                                                        reinterpret_cast<const Bytef*>(read.bytes.data()),
                                                        static_cast<uInt>(read.bytes.size())));
        bytes[i] = std::move(read.bytes);
    }
    if (out.banks[0].present && out.banks[1].present) {
        const CompileResult compiled = compileBanks(files);
        if (compiled.compiled()) {
            out.matchConfiguration = sameBytes(bytes[0], compiled.bank1) && sameBytes(bytes[1], compiled.bank2);
        }
    }
    return out;
}

std::string crc32Text(std::uint32_t crc)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, crc >>= 4) text[static_cast<std::size_t>(i)] = kDigits[crc & 0xF];
    return text;
}

} // namespace tessera
