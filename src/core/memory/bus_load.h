#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/io_error.h"
#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_table.h"

namespace tessera {

struct ConfigurationTables;
class StringTable;

// The worst-case length in bits of a classic CAN data frame with n data bytes
// (0 to 8), every stuff bit the frame can hold and the 3-bit interframe space
// included: 8n + 47 + floor((34 + 8n - 1) / 4) with an 11-bit identifier,
// 8n + 67 + floor((54 + 8n - 1) / 4) with a 29-bit one (Davis, Burns, Bril and
// Lukkien, "Controller Area Network (CAN) schedulability analysis: Refuted,
// revisited and revised", Real-Time Systems 35, 2007: 135 and 160 bits for 8 bytes).
std::uint32_t worstCaseFrameBits(bool extended, std::uint32_t dataBytes);

// The most a CAN bus should carry in an industrial plant (CiA's advice), as a share.
inline constexpr double kMaxAdvisedBusLoad = 0.70;

// A device the converter asks, and how much.
struct DeviceLoad {
    // "192.168.10.50" as typed, and behind a router its D Net and D Add.
    std::string address;
    std::optional<std::pair<std::string, std::string>> destination;
    // Requests per second from the poll times of its reads and timed writes.
    double perSecond = 0;
    std::size_t polled = 0;
    // Writes on change, which add as often as their values change.
    std::size_t onChange = 0;
};

// One round of the requests on an MS/TP bus: each read and timed write once.
// The model: a request frame and its answer frame, each an 8-octet header,
// the data and a 2-octet CRC, every octet 10 bits on the wire (11 with
// parity), 40 bit times of turnaround before each frame, and one token frame
// after every Max Info Frames requests. The devices' own time to answer and
// the other masters' turns come on top: the round takes at least this long.
struct MstpRound {
    std::uint32_t baud = 0;
    std::size_t requests = 0;
    double milliseconds = 0;
    // The shortest Poll Time above 0 of those requests; 0 when none has one.
    std::uint32_t shortestPoll = 0;
};

// What the configuration asks of its buses, as the compiler reads it.
struct SystemLoad {
    std::uint32_t canBitRate = 0;
    // Transmit frames on a timer, each counted at its period, and their share of the bus.
    std::size_t timerFrames = 0;
    double timerLoad = 0;
    // Frames sent on change: at most as often as the requests that fill their
    // bytes are polled; those fed by received CAN frames (or requests without
    // a Poll Time) have no bound and are listed apart.
    std::size_t changeFrames = 0;
    double changeLoadAtMost = 0;
    std::vector<StoredRowRef> unboundedFrames;
    // Rows counted apart or that can never act.
    std::vector<StoredRowRef> timerZero;
    std::vector<StoredRowRef> pollZero;
    std::vector<StoredRowRef> framesNeverSent;
    std::vector<StoredRowRef> writesNeverSent;
    std::vector<StoredRowRef> rowsDisabled;
    std::vector<DeviceLoad> devices;
    std::optional<MstpRound> mstp;
};

SystemLoad systemLoad(const ConfigurationTables& tables);

// The load of a configuration's stored files, or why they cannot be read.
struct SystemLoadRead {
    SystemLoad load;
    std::optional<IoError> error;
};
SystemLoadRead readSystemLoad(const ConfigurationFiles& files);

// The figures, a line each: the CAN bus, each device, the MS/TP round.
std::vector<std::string> systemLoadLines(const SystemLoad& load, const StringTable& strings);
// What deserves a look: a bus above 70 %, rows without a period, rows that
// never act, an MS/TP round longer than the shortest poll time.
std::vector<std::string> systemLoadWarnings(const SystemLoad& load, const StringTable& strings);

// "250K", "62.5K"
std::string bitRateText(std::uint32_t bitsPerSecond);
// "12.3": a share of the bus in per cent, one decimal.
std::string percentText(double share);

} // namespace tessera
