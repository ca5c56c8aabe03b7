#include "core/session/startup.h"

#include "core/base/text.h"
#include "core/language/language_file.h"
#include "core/platform/paths.h"
#include "core/projects/configuration_name.h"
#include "core/session/settings_file.h"

namespace tessera {
namespace {

void createFolder(const std::filesystem::path& folder)
{
    // One level; a folder that cannot be created shows up later when it is used.
    std::error_code ignored;
    std::filesystem::create_directory(folder, ignored);
}

bool isBlank(std::string_view text)
{
    return trimView(text).empty();
}

} // namespace

AppContext startUp(const std::filesystem::path& exeDir)
{
    AppContext context;
    // Every folder in the system's own spelling: on Windows a folder handed
    // over with forward slashes would reach the update program's command
    // line half in one form, half in the other.
    context.exeDir = exeDir;
    context.exeDir.make_preferred();
    context.masterDir = context.exeDir / "MASTER";
    context.projectsDir = context.exeDir / "PROJECTS";
    context.languageDir = context.exeDir / "LANGUAGE";
    createFolder(context.masterDir);
    createFolder(context.projectsDir);
    createFolder(context.languageDir);

    const RememberedSettings settings = readSettingsFile(context.settingsFile());
    context.confName = settings.confName;
    context.lastIp = settings.lastIp;
    context.language = settings.language;
    context.enableInternet = settings.enableInternet;
    context.enableUpdate = settings.enableUpdate;
    context.edeFilePath = pathFromUtf8(settings.edeFilePath);

    if (!isBlank(settings.edeFilePath) && !folderExists(context.edeFilePath)) context.edeFilePath.clear();

    context.windowTitle = mainWindowTitle();
    context.swCode = std::string(kSwCode);
    context.swDesc = std::string(kSwDesc);

    // A remembered name is only followed when it is one plain folder name, so
    // a hand-edited settings file cannot make the program open files elsewhere.
    // The name is kept either way and written back at shutdown.
    const bool restorable =
        isPlainFolderName(context.confName) && folderExists(context.projectsDir / pathFromUtf8(context.confName));
    context.confDir = restorable ? context.projectsDir / pathFromUtf8(context.confName) : std::filesystem::path();
    if (isBlank(utf8FromPath(context.edeFilePath))) {
        context.edeFilePath = restorable ? context.confDir : context.projectsDir;
    }

    setFiles(context);
    return context;
}

Session startSession(const std::filesystem::path& exeDir)
{
    Session session;
    session.context = startUp(exeDir);
    std::error_code ignored;
    session.firstRun = !std::filesystem::exists(session.context.settingsFile(), ignored);
    LanguageLoad language = loadLanguage(session.context.languageDir, session.context.language);
    session.context.language = std::move(language.language);
    session.strings = std::move(language.strings);
    session.languageError = std::move(language.error);
    return session;
}

IoResult saveSetting(const AppContext& context)
{
    RememberedSettings settings;
    settings.confName = context.confName;
    settings.lastIp = context.lastIp;
    settings.language = context.language;
    settings.enableInternet = context.enableInternet;
    settings.enableUpdate = context.enableUpdate;
    settings.edeFilePath = utf8FromPath(context.edeFilePath);
    return writeSettingsFile(context.settingsFile(), settings);
}

} // namespace tessera
