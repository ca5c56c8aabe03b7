#include "core/configuration/configuration_check.h"

#include "core/bacnet/stored_request_check.h"
#include "core/can/stored_frame_check.h"
#include "core/settings/stored_par_gen_check.h"

namespace tessera {

std::vector<FileProblem> configurationProblems(const ConfigurationFiles& files, const StringTable& texts)
{
    const std::pair<std::string_view, std::vector<std::string>> checked[] = {
        {"ParGen.xml", storedParGenProblems(files.parGen, texts)},
        {"BACnet_Master_Access.xml", storedRequestProblems(files.bacnetAccess, files.parGen, texts)},
        {"CAN_Receive_Frames.xml", storedFrameProblems(files.canReceive, FrameTable::Receive, texts)},
        {"CAN_Send_Frames.xml", storedFrameProblems(files.canSend, FrameTable::Transmit, texts)},
    };
    std::vector<FileProblem> problems;
    for (const auto& [fileName, lines] : checked) {
        for (const std::string& text : lines) problems.push_back({fileName, text});
    }
    return problems;
}

} // namespace tessera
