#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/udp_socket.h"
#include "core/bacnet_client/device_discovery.h"
#include "core/bacnet_client/object_list_reader.h"
#include "core/bacnet_client/plant_check.h"

namespace tessera::cli {

// The client's socket: on port when one is given (0: any free one), else on
// preferred (47808) when it is free, since devices may answer I-Am by
// broadcast to that port; when it is taken, on any free port, with a warning
// on err that such answers can be missed. nullptr with the reason on err.
std::unique_ptr<SystemUdpSocket> openClientSocket(std::optional<std::uint16_t> port, std::uint16_t preferred,
                                                  std::string_view command, std::ostream& err);

// Hands the socket's datagrams to the search until it is finished.
void runDiscovery(SystemUdpSocket& socket, DeviceDiscovery& discovery);
// Hands the socket's datagrams and the time to the reader until it is done.
void runReader(SystemUdpSocket& socket, ObjectListReader& reader);
// Hands the socket's datagrams and the time to the check until it is done.
void runPlantCheck(SystemUdpSocket& socket, PlantCheck& check);

// Milliseconds of the steady clock.
std::chrono::milliseconds steadyNow();

} // namespace tessera::cli
