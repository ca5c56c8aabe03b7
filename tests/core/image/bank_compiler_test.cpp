#include <gtest/gtest.h>

#include "core/base/atomic_file.h"
#include "core/image/bank_dump.h"
#include "core/image/general_block.h"
#include "image_test_support.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEmptyRecord = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                     "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";

std::string fileBytes(const fs::path& path)
{
    const auto bytes = readWholeFile(path);
    return bytes.value_or("<missing>");
}

std::string block(const CompileResult& result, std::size_t offset, std::size_t length)
{
    return hexOf(result.bank1, kGeneralBlockInBank1 + offset, length);
}

TEST(BankCompiler, EmptyConfigurationWritesBothFilesAndCreatesTheBinFolder)
{
    TestFolder folder;
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    const CompileResult result = compileBanks(files);
    ASSERT_TRUE(result.compiled());
    EXPECT_EQ(result.bankType, 0);
    EXPECT_TRUE(result.bankTypeValid());
    EXPECT_EQ(result.canFrameCount, 0u);
    EXPECT_EQ(result.bacnetRequestCount, 0u);
    ASSERT_EQ(result.bank1.size(), 34816u);
    for (std::size_t k = 0; k < 1024; ++k) ASSERT_EQ(hexOf(result.bank1, 32 * k, 32), kEmptyRecord) << k;
    EXPECT_EQ(block(result, 0x7FC, 4), "7F 16 00 00");
    EXPECT_TRUE(result.bank2.empty());

    ASSERT_FALSE(fs::exists(files.binFolder));
    ASSERT_TRUE(saveBanks(result, files).ok());
    const std::string bank1 = fileBytes(files.binFolder / "bank1.bin");
    EXPECT_EQ(bank1, std::string(result.bank1.begin(), result.bank1.end()));
    EXPECT_EQ(fileBytes(files.binFolder / "bank2.bin"), "");
}

TEST(BankCompiler, BankFilesAreReplacedWholeAndBank2ShrinksWithTheRequests)
{
    TestFolder folder;
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    folder.write("bin/bank1.bin", std::string(40000, 'x'));
    folder.write("BACnet_Master_Access.xml", accessXml({{{"IP_Address_Slave_ID", "1.2.3.4"}}}, {}));
    ASSERT_TRUE(saveBanks(compileBanks(files), files).ok());
    EXPECT_EQ(fileBytes(files.binFolder / "bank1.bin").size(), 34816u);
    EXPECT_EQ(fileBytes(files.binFolder / "bank2.bin").size(), 48u);

    folder.write("BACnet_Master_Access.xml", accessXml({}, {}));
    ASSERT_TRUE(saveBanks(compileBanks(files), files).ok());
    EXPECT_EQ(fileBytes(files.binFolder / "bank2.bin"), "");
}

TEST(BankCompiler, BankTypeOutsideZeroToTwoIsReturnedAndTheFilesAreStillWritten)
{
    TestFolder folder;
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    folder.write("ParGen.xml", elementsXml("Par_Gen", {{"BACnet_Master_Type", "7"}}));
    const CompileResult result = compileBanks(files);
    EXPECT_EQ(result.bankType, 7);
    EXPECT_FALSE(result.bankTypeValid());
    ASSERT_TRUE(saveBanks(result, files).ok());
    EXPECT_TRUE(fs::exists(files.binFolder / "bank1.bin"));
    EXPECT_TRUE(fs::exists(files.binFolder / "bank2.bin"));
}

TEST(BankCompiler, MalformedFileEndsTheCompilationAndNothingIsWritten)
{
    for (const char* name :
         {"ParGen.xml", "CAN_Receive_Frames.xml", "CAN_Send_Frames.xml", "BACnet_Master_Access.xml"}) {
        TestFolder folder;
        const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
        folder.write("bin/bank1.bin", "old 1");
        folder.write("bin/bank2.bin", "old 2");
        folder.write(name, "<Root><row Enable=\"Y\"></Root>");
        const CompileResult result = compileBanks(files);
        ASSERT_FALSE(result.compiled()) << name;
        EXPECT_EQ(result.error->file, folder.path() / name);
        EXPECT_FALSE(result.error->reason.empty());
        EXPECT_EQ(result.bankType, -1);
        EXPECT_TRUE(result.bank1.empty());

        const IoResult refused = saveBanks(result, files);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(fileBytes(files.binFolder / "bank1.bin"), "old 1");
        EXPECT_EQ(fileBytes(files.binFolder / "bank2.bin"), "old 2");
    }
}

TEST(BankCompiler, AnEmptyFileIsNotReadableXml)
{
    TestFolder folder;
    folder.write("CAN_Send_Frames.xml", "");
    const CompileResult result = compileBanks(ConfigurationFiles::in(folder.path()));
    ASSERT_FALSE(result.compiled());
    EXPECT_EQ(result.error->file.filename(), "CAN_Send_Frames.xml");
}

TEST(BankCompiler, WhatIsNotWellFormedXmlEndsTheCompilation)
{
    const struct {
        const char* file;
        std::string text;
        const char* reason;
    } cases[] = {
        {"ParGen.xml", "<a/><Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>",
         "more than one top-level element"},
        {"ParGen.xml", "<Par_Gen><BACnet_Master_Port>1&#0;7</BACnet_Master_Port></Par_Gen>",
         "reference to a character XML does not allow"},
        {"CAN_Receive_Frames.xml", "<Receive_Frames><row COBID=\"1\" Dim=\"2\" COBID=\"3\"/></Receive_Frames>",
         "duplicate attribute COBID"},
        {"CAN_Send_Frames.xml", "<Transmit_Frames><row/><row Mnemonic=\"a\" x=\"\" x=\"\"/></Transmit_Frames>",
         "duplicate attribute x"},
        {"BACnet_Master_Access.xml",
         "<BACnet_Master_Access><BACnet_Read Enable=\"\" Enable=\"\"/></BACnet_Master_Access>",
         "duplicate attribute Enable"},
        {"BACnet_Master_Access.xml",
         "<BACnet_Master_Access><BACnet_Write><row Enable=\"N\" Enable=\"Y\"/></BACnet_Write></BACnet_Master_Access>",
         "duplicate attribute Enable"},
        {"BACnet_Master_Access.xml", std::string("<BACnet_Master_Access/>\0<x/>", 28), "NUL character"},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        const fs::path file = folder.write(c.file, c.text);
        const CompileResult result = compileBanks(ConfigurationFiles::in(folder.path()));
        ASSERT_FALSE(result.compiled()) << c.reason;
        EXPECT_EQ(result.error->file, file);
        EXPECT_EQ(result.error->reason, c.reason);
        EXPECT_TRUE(result.error->offset.has_value()) << c.reason;
        EXPECT_EQ(result.bankType, -1);
    }
}

TEST(BankCompiler, AFailedWriteIsReportedWithTheFileAndTheReason)
{
    TestFolder folder;
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    const CompileResult result = compileBanks(files);

    folder.write("bin", "a file where the bin folder should be");
    const IoResult blocked = saveBanks(result, files);
    ASSERT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.error().file, files.binFolder);
    EXPECT_FALSE(blocked.error().reason.empty());

    fs::remove(files.binFolder);
    folder.makeFolder("bin/bank2.bin"); // a folder cannot be replaced by the bank file
    const IoResult failed = saveBanks(result, files);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().file, files.binFolder / "bank2.bin");
    EXPECT_FALSE(failed.error().reason.empty());
}

TEST(BankCompiler, FullConfigurationFillsBothTables)
{
    TestFolder folder;
    writeFullConfiguration(folder.path(), 512);
    const CompileResult result = compileBanks(ConfigurationFiles::in(folder.path()));
    ASSERT_TRUE(result.compiled());
    EXPECT_EQ(result.canFrameCount, 1024u);
    EXPECT_EQ(result.bacnetRequestCount, 1024u);
    EXPECT_EQ(result.bank2.size(), 49152u);
    EXPECT_TRUE(result.complete());
    EXPECT_EQ(block(result, 0x070, 4), "00 04 00 00");
    EXPECT_EQ(block(result, 0x104, 4), "00 04 00 00");
    EXPECT_EQ(block(result, 0x000, 4), "20 A1 07 00"); // 500000
    EXPECT_EQ(block(result, 0x050, 16), "50 6C 61 6E 74 20 67 61 74 65 77 61 79 20 31 00");
    // Last transmit frame and last write request.
    EXPECT_EQ(hexOf(result.bank1, 1023 * 32, 32), "11 06 00 80 31 02 00 00 00 00 00 00 00 07 08 00 "
                                                  "B9 04 BA 04 BB 04 BC 04 BD 04 BE 04 BF 04 FF FF");
    EXPECT_EQ(hexOf(result.bank2, 1023 * 48, 48), "FF 01 A8 C0 00 00 00 00 0F 04 01 04 12 07 02 00 "
                                                  "55 00 02 00 FF FF FF 03 F3 03 00 00 FF 01 00 00 "
                                                  "C7 02 01 07 00 00 00 00 00 00 00 00 00 00 80 3F");
}

TEST(BankCompiler, MstpConfiguration)
{
    const CompileResult result = compileBanks(ConfigurationFiles::in(fs::path(TESSERA_TEST_DATA) / "mstp"));
    ASSERT_TRUE(result.compiled());
    EXPECT_EQ(result.bankType, 1);
    EXPECT_EQ(block(result, 0x060, 4), "00 20 10 01");
    EXPECT_EQ(block(result, 0x100, 3), "03 20 05");
    EXPECT_EQ(block(result, 0x12C, 4), "00 4B 00 00"); // 19200
    EXPECT_EQ(block(result, 0x132, 2), "01 00");
    EXPECT_EQ(block(result, 0x13C, 4), "E9 03 00 00");
    EXPECT_EQ(block(result, 0x000, 4), "90 D0 03 00"); // 250000
    EXPECT_EQ(hexOf(result.bank2, 0, 48), "0C 00 00 00 00 00 00 00 0C 00 00 01 04 03 00 00 "
                                          "54 00 03 00 05 00 64 00 D0 07 00 00 04 00 00 00 "
                                          "01 00 01 00 00 00 00 00 00 00 00 00 00 00 80 3F");
    EXPECT_EQ(hexOf(result.bank2, 48, 48), "FE 00 00 00 00 00 00 00 0F 02 08 02 14 00 02 00 "
                                           "55 00 0E 00 00 00 65 00 00 00 00 00 01 00 00 00 "
                                           "07 00 02 10 20 00 00 00 00 00 00 00 00 00 80 3F");
}

TEST(BankCompiler, OddValuesAreCutToTheirFieldsWithoutWritingOutside)
{
    const CompileResult result = compileBanks(ConfigurationFiles::in(fs::path(TESSERA_TEST_DATA) / "odd_values"));
    ASSERT_TRUE(result.compiled());
    EXPECT_EQ(result.bankType, 2);
    EXPECT_EQ(block(result, 0x000, 4), "40 42 0F 00");
    EXPECT_EQ(block(result, 0x028, 12), "2C FF FF 0A FF FF FF 00 0A A8 00 01");
    EXPECT_EQ(block(result, 0x050, 16), "DC 6E EF 63 F8 64 E9 20 6E 61 6D 65 20 6C 6F 00");
    EXPECT_EQ(block(result, 0x060, 4), "00 02 10 01");
    EXPECT_EQ(block(result, 0x100, 3), "E7 00 01");
    EXPECT_EQ(block(result, 0x12C, 4), "80 25 00 00");
    EXPECT_EQ(block(result, 0x132, 2), "70 11");
    EXPECT_EQ(block(result, 0x138, 2), "70 11");
    EXPECT_EQ(block(result, 0x13C, 4), "FF FF FF FF");

    ASSERT_EQ(result.canFrameCount, 4u);
    EXPECT_EQ(hexOf(result.bank1, 0, 32), "FF FF FF FF 00 00 00 00 FF FF FF FF 00 00 FF 00 "
                                          "FF FF FF FF FF FF 9F 05 FE FF FF FF 07 00 FF FF");
    EXPECT_EQ(hexOf(result.bank1, 32, 32), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 08 00 "
                                           "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(hexOf(result.bank1, 64, 32), "00 00 00 80 FF FF FF 7F 00 00 00 00 00 07 2C 00 "
                                           "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hexOf(result.bank1, 96, 16), "00 00 00 00 00 00 00 00 00 00 00 00 00 01 08 00");
    EXPECT_EQ(hexOf(result.bank1, 128, 32), kEmptyRecord);

    ASSERT_EQ(result.bacnetRequestCount, 7u);
    EXPECT_EQ(result.ignoredDestinationItems, 7u);
    EXPECT_EQ(hexOf(result.bank2, 0, 48), "00 00 00 00 00 00 00 00 0C 00 00 00 08 00 00 00 "
                                          "00 00 FF FF 00 00 00 00 E8 03 00 00 00 00 00 00 "
                                          "01 00 08 FF 00 00 10 20 07 00 00 00 00 00 80 3F");
    EXPECT_EQ(hexOf(result.bank2, 48 + 32, 12), "01 00 02 FF FF 00 00 00 00 00 00 00");
    EXPECT_EQ(hexOf(result.bank2, 96 + 32, 12), "01 00 01 FF 00 00 00 00 00 00 00 00");
    EXPECT_EQ(hexOf(result.bank2, 144 + 32, 12), "01 00 00 01 01 01 01 00 01 00 00 00");
    EXPECT_EQ(hexOf(result.bank2, 192, 48), "00 00 00 00 00 00 00 00 0F 00 2C E7 18 FF 02 00 "
                                            "FF FF 15 00 FF FF 9F 86 FF FF FF FF FB FF FF FF "
                                            "FF FF 09 01 02 03 04 05 06 07 08 00 00 00 80 3F");
    EXPECT_EQ(hexOf(result.bank2, 240 + 32, 16), "01 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F");
    EXPECT_EQ(hexOf(result.bank2, 288 + 32, 12), "01 00 06 01 02 03 04 FF FF 00 00 00");

    // The dump reads such images too.
    EXPECT_NE(dumpBank1(result.bank1).find("  frame 3: transmit, identifier 0x000 (11-bit), length 8"),
              std::string::npos);
    EXPECT_NE(dumpBank2(result.bank2)
                  .find("  request 3: read, device 00 00 00 00 00 00 00 00, object type Analog "
                        "Input (0)"),
              std::string::npos);
}

} // namespace
} // namespace tessera::testing
