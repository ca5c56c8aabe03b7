#include "core/session/app_context.h"

#include "core/platform/paths.h"
#include "core/tables/configuration_files.h"

namespace tessera {

std::string mainWindowTitle()
{
    return std::string(kMakerHost) + " - Configurator VK31840 - BACnet Master / CAN ";
}

std::string homePageUrl()
{
    return "https://" + std::string(kMakerHost) + "/HOME/default.asp?frompg=" + std::string(kSwCode);
}

void setFiles(AppContext& context)
{
    // With no active configuration the paths stay empty: nothing can be read
    // or written through them by accident.
    if (context.confDir.empty()) {
        context.parGenFile.clear();
        context.bacnetAccessFile.clear();
        context.canReceiveFile.clear();
        context.canSendFile.clear();
        return;
    }
    const ConfigurationFiles files = ConfigurationFiles::in(context.confDir);
    context.parGenFile = files.parGen;
    context.bacnetAccessFile = files.bacnetAccess;
    context.canReceiveFile = files.canReceive;
    context.canSendFile = files.canSend;
}

void activateConfiguration(AppContext& context, std::string_view name)
{
    context.confName = std::string(name);
    context.confDir = name.empty() ? std::filesystem::path() : context.projectsDir / pathFromUtf8(name);
    setFiles(context);
}

} // namespace tessera
