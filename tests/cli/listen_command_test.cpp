#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_folder.h"

namespace tessera::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kPlant = fs::path(TESSERA_SOURCE_DIR) / "examples" / "PLANT";
const fs::path kMalformed =
    fs::path(TESSERA_SOURCE_DIR) / "tests" / "core" / "can_bus" / "data" / "malformed_between_good.log";

// PLANT receives 0x181 and 0x18FF5001 and sends 0x201.
struct Plant {
    TestFolder folder;
    Plant()
    {
        for (const auto& entry : fs::directory_iterator(kPlant))
            fs::copy_file(entry.path(), folder.path() / entry.path().filename());
    }
    fs::path log(const std::string& name, const std::string& text) const
    {
        const fs::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
};

constexpr const char* kPlantLog = "(1436509052.249713) can0 181#3412\n"
                                  "(1436509052.349713) can0 181#3512\n"
                                  "(1436509052.449713) can0 555#0102030405\n";

TEST(ListenCommand, ALogIsDecodedByTheConfigurationAsTextAndJson)
{
    const Plant plant;
    const fs::path log = plant.log("site.log", kPlantLog);
    const CliRun text = run({"listen", plant.folder.path().string(), "--log", log.string()});
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.out.find("3 frames, 2 identifiers"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("0x181  11-bit  DLC 2  2x  100.0 ms  [35 12]  receive row 1: Byte1 -> 100, Byte2 -> 101"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("0x555  11-bit  DLC 5  1x  -  [01 02 03 04 05]  not configured\n"), std::string::npos);
    // The configured frames not heard, with their rows.
    EXPECT_NE(text.out.find("  0x18FF5001  receive row 2"), std::string::npos);
    EXPECT_NE(text.out.find("  0x201  transmit row 1"), std::string::npos);

    const CliRun json = run({"listen", plant.folder.path().string(), "--log", log.string(), "--json"});
    EXPECT_EQ(json.code, 0) << json.err;
    EXPECT_NE(
        json.out.find("{\"identifier\": \"0x181\", \"extended\": false, \"remote\": false, \"dlc\": 2, \"count\": "
                      "2, \"period_ms\": 100.0, \"data\": \"35 12\", \"configured\": true, \"meaning\": "
                      "\"receive row 1\""),
        std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"period_ms\": null"), std::string::npos);
    EXPECT_NE(json.out.find("{\"table\": \"can_transmit\", \"row\": 1, \"identifier\": \"0x201\""), std::string::npos);
    EXPECT_NE(json.out.find("\"refused_line_count\": 0"), std::string::npos);
}

TEST(ListenCommand, MalformedLinesAreToldWithTheirNumbersAndTheRestIsRead)
{
    const Plant plant;
    const CliRun text = run({"listen", plant.folder.path().string(), "--log", kMalformed.string()});
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_NE(text.err.find("Line 3: 1436509052.260000 can0 181#1234"), std::string::npos) << text.err;
    const CliRun json = run({"listen", plant.folder.path().string(), "--log", kMalformed.string(), "--json"});
    EXPECT_NE(json.out.find("{\"line\": 3, \"text\": \"1436509052.260000 can0 181#1234\"}"), std::string::npos)
        << json.out;
    EXPECT_TRUE(json.err.empty()) << json.err;
}

TEST(ListenCommand, ExitCodes)
{
    const Plant plant;
    const std::string dir = plant.folder.path().string();
    const std::string log = plant.log("site.log", kPlantLog).string();
    const std::string other = plant.log("other.csv", "date;id;data\n1;2;3\n").string();
    const struct {
        std::vector<std::string> arguments;
        int code;
        const char* told;
    } cases[] = {
        {{"listen", dir}, 64, "usage:"},
        {{"listen", dir, "--log", log, "--interface", "can0"}, 64, "usage:"},
        {{"listen", dir, "--log", log, "--seconds", "2"}, 64, "usage:"},
        {{"listen", dir, "--interface", "can0", "--seconds", "0"}, 64, "--seconds takes 1 to 86400"},
        {{"listen", dir, "--interface", "can0", "--seconds", "5x"}, 64, "--seconds takes"},
        {{"listen", dir, "--plugin", "peakcan"}, 64, "usage:"},
        {{"listen", (plant.folder.path() / "none").string(), "--log", log}, 66, "is not a configuration folder"},
        {{"listen", dir, "--log", (plant.folder.path() / "missing.log").string()}, 2, "cannot read"},
        {{"listen", dir, "--log", dir}, 2, "cannot read"},
        {{"listen", dir, "--log", other}, 2, "no candump log"},
        // The window's plugins are not this program's.
        {{"listen", dir, "--plugin", "peakcan", "--interface", "PCAN_USBBUS1"}, 1, "Listen to CAN Bus"},
        {{"listen", dir, "--plugin", "socketcan", "--interface", "tessera-none", "--seconds", "1"}, 1, "tessera-none"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.code, c.code) << c.arguments.back() << ": " << result.err;
        EXPECT_NE(result.err.find(c.told), std::string::npos) << c.arguments.back() << ": " << result.err;
    }
}

} // namespace
} // namespace tessera::cli
