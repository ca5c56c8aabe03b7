#include "core/projects/example_configurations.h"

#include <system_error>

#include "core/platform/paths.h"
#include "core/projects/configuration_folders.h"
#include "core/tables/configuration_files.h"

namespace tessera {
namespace {

IoError failure(const std::filesystem::path& path, const std::error_code& error)
{
    return IoError{path, error.message(), {}};
}

} // namespace

std::filesystem::path examplesDir(const std::filesystem::path& exeDir)
{
    return exeDir / "examples";
}

std::vector<std::string> exampleConfigurations(const std::filesystem::path& examplesDir)
{
    std::vector<std::string> names;
    for (const std::string& name : listConfigurations(examplesDir)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(examplesDir / pathFromUtf8(name) / kParGenFileName, error)) {
            names.push_back(name);
        }
    }
    return names;
}

bool offerExamples(bool firstRun, const std::filesystem::path& projectsDir, const std::filesystem::path& examplesDir)
{
    return firstRun && listConfigurations(projectsDir).empty() && !exampleConfigurations(examplesDir).empty();
}

IoResult copyExamples(const std::filesystem::path& examplesDir, const std::filesystem::path& projectsDir)
{
    for (const std::string& name : exampleConfigurations(examplesDir)) {
        if (searchOpenConf(listConfigurations(projectsDir), name) >= 0) continue;
        const std::filesystem::path target = projectsDir / pathFromUtf8(name);
        const std::filesystem::path part = projectsDir / pathFromUtf8("." + name + ".copying");
        std::error_code error;
        std::filesystem::remove_all(part, error);
        std::filesystem::copy(examplesDir / pathFromUtf8(name), part, std::filesystem::copy_options::recursive, error);
        if (!error) std::filesystem::create_directories(part / "bin", error);
        if (!error) std::filesystem::rename(part, target, error);
        if (error) {
            std::error_code ignored;
            std::filesystem::remove_all(part, ignored);
            return failure(target, error);
        }
    }
    return {};
}

} // namespace tessera
