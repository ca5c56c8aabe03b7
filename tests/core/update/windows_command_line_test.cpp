#include "core/update/update_request.h"

#include <gtest/gtest.h>

#include "core/platform/paths.h"
#include "core/platform/windows_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

namespace tessera {
namespace {

// The arguments a Windows program takes from its command line: the system
// hands it one text, the program's quoted path first, and the program splits it.
std::vector<std::string> argumentsAsAProgramSplitsThem(const std::string& program, const std::string& commandLine)
{
    const std::wstring line = wideFromUtf8('"' + program + "\" " + commandLine);
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

TEST(WindowsCommandLine, TheUpdateProgramGetsTheArgumentsMeantWhereverTesseraLives)
{
    for (const char* home : {R"(C:\Tessera)", R"(C:\Program Files\Tessera 1.001)", "D:\\Técnicos\\Δ Tessera",
                             R"(\\server\share\Tessera)"}) {
        UpdateRequest request;
        request.octets = {"192", "168", "2", "205"};
        request.readFirmware = false;
        request.bankType = 1;
        request.masterDir = pathFromUtf8(home) / "MASTER";
        request.confDir = pathFromUtf8(home) / "PROJECTS" / "Plant North";
        const ProgramRun run = updateProgramRun(pathFromUtf8(home), request);
        const std::vector<std::string> meant = updateArguments(request);
        ASSERT_EQ(meant.size(), 9u) << home;
        EXPECT_EQ(argumentsAsAProgramSplitsThem(run.program, run.commandLine), meant) << home;
    }
}

} // namespace
} // namespace tessera
