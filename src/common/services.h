#pragma once

#include "common/clock.h"
#include "common/program_runner.h"
#include "common/user_prompt.h"
#include "options/http_client.h"
#include "update/icmp_echo.h"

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
};

} // namespace tessera
