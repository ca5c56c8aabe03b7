#pragma once

#include "core/platform/clock.h"
#include "core/platform/http_client.h"
#include "core/platform/icmp_echo.h"
#include "core/platform/program_runner.h"
#include "ui/platform/can_buses.h"
#include "ui/platform/udp_ports.h"
#include "ui/widgets/user_prompt.h"

namespace tessera {

// The platform services every window reaches through a seam; tests pass
// recording stand-ins (tests/support/recording_services.h).
struct Services {
    UserPrompt& prompt;
    FileDialogs& fileDialogs;
    UrlOpener& urlOpener;
    ProgramRunner& programRunner;
    IcmpEcho& icmpEcho;
    Clock& clock;
    // The version check's requests.
    HttpClient& httpClient;
    // The BACnet client's sockets (Find Devices).
    UdpPorts& udpPorts;
    // The CAN adapters (Listen to CAN Bus).
    CanBuses& canBuses;
};

} // namespace tessera
