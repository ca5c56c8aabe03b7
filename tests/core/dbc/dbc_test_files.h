#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tessera {

// The bytes of a database in tests/core/dbc/data, as a CAN tool wrote them.
inline std::string dbcTestFile(const std::string& name)
{
    std::ifstream in(std::filesystem::path(TESSERA_TEST_DATA) / name, std::ios::binary);
    if (!in) throw std::runtime_error("missing test file " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace tessera
