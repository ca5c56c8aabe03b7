#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/bacnet_client/bacnet_targets.h"

namespace tessera::cli {

// "127.0.0.1:PORT" of a test device that tests/support/bacnet_devices/bacnet_devices.js
// plays: plant, small (no segmentation, no ReadPropertyMultiple, an error for
// every description), silent, garbled or router (network 5 behind it).
inline std::string device(const std::string& name)
{
    const char* list = std::getenv("TESSERA_TEST_DEVICES");
    if (!list) {
        ADD_FAILURE()
            << "TESSERA_TEST_DEVICES is not set: run this test under tests/support/bacnet_devices/bacnet_devices.js";
        return "127.0.0.1:9";
    }
    const std::string devices = list;
    const std::size_t at = devices.find(name + "=");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no device " << name << " in " << devices;
        return "127.0.0.1:9";
    }
    const std::size_t start = at + name.size() + 1;
    return devices.substr(start, devices.find(';', start) - start);
}

inline UdpEndpoint endpoint(const std::string& name)
{
    return std::get<UdpEndpoint>(parseEndpoint(device(name), kBacnetPort));
}

inline std::string port(const std::string& name)
{
    return std::to_string(endpoint(name).port);
}

} // namespace tessera::cli
