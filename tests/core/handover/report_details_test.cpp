#include "core/handover/report_details.h"

#include <gtest/gtest.h>

#include "core/base/atomic_file.h"
#include "test_folder.h"

namespace tessera {
namespace {

std::string fileText(const std::filesystem::path& file)
{
    return readFile(file).bytes;
}

TEST(ReportDetails, AreWrittenInTheStyleOfTheConfigurationFilesAndReadBack)
{
    TestFolder folder;
    const std::filesystem::path file = reportDetailsFile(folder.path());
    EXPECT_EQ(file.filename(), "Commissioning.xml");
    const ReportDetails details{"Hall 3 & <roof>", "Müller GmbH", " Ana  "};
    ASSERT_TRUE(saveReportDetails(file, details).ok());
    EXPECT_EQ(fileText(file), "<Commissioning><Site>Hall 3 &amp; &lt;roof&gt;</Site><Customer>Müller GmbH</Customer>"
                              "<Technician> Ana  </Technician></Commissioning><!--SW_VERSION = 1.001-->");
    const ReportDetailsLoad load = loadReportDetails(file);
    EXPECT_FALSE(load.error.has_value());
    EXPECT_EQ(load.details, details);
}

TEST(ReportDetails, AMissingFileOrElementIsEmptyAndADamagedFileIsNamed)
{
    TestFolder folder;
    const ReportDetailsLoad missing = loadReportDetails(reportDetailsFile(folder.path()));
    EXPECT_FALSE(missing.error.has_value());
    EXPECT_EQ(missing.details, ReportDetails{});

    const auto partial = folder.write("Commissioning.xml", "<Commissioning><Customer>ACME</Customer></Commissioning>");
    EXPECT_EQ(loadReportDetails(partial).details, (ReportDetails{"", "ACME", ""}));

    const auto damaged = folder.write("Commissioning.xml", "<Commissioning><Site>Hall");
    const ReportDetailsLoad load = loadReportDetails(damaged);
    ASSERT_TRUE(load.error.has_value());
    EXPECT_EQ(load.error->file, damaged);
    EXPECT_EQ(load.details, ReportDetails{});
}

TEST(ReportDetails, ATextTheFileCannotKeepIsRefusedAndTheOldFileStays)
{
    TestFolder folder;
    const std::filesystem::path file = reportDetailsFile(folder.path());
    ASSERT_TRUE(saveReportDetails(file, {"Hall 3", "", ""}).ok());
    const std::string before = fileText(file);
    const IoResult refused = saveReportDetails(file, {"Hall 3", std::string("ACME\0", 5), ""});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().reason.find("Customer"), std::string::npos) << refused.error().reason;
    EXPECT_EQ(fileText(file), before);
}

} // namespace
} // namespace tessera
