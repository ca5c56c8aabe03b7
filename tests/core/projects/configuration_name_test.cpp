#include "core/projects/configuration_name.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(ConfigurationName, OnlyOnePlainFolderNameIsAccepted)
{
    for (const char* name : {"PLANT", "Plant 2", "a.b", "...", " x ", "Anlage Süd"}) {
        EXPECT_TRUE(isPlainFolderName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/abs", "tab\there", "del\x7f"}) {
        EXPECT_FALSE(isPlainFolderName(name)) << name;
    }
}

} // namespace
} // namespace tessera
