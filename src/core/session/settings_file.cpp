#include "core/session/settings_file.h"

#include "core/base/xml_file.h"
#include "core/language/language_file.h"
#include "core/session/app_context.h"

namespace tessera {
namespace {

// The text of root/group/value, or nullopt when a step is missing.
std::optional<std::string> itemText(pugi::xml_node root, const char* group, const char* value)
{
    if (root.type() != pugi::node_element) return std::nullopt;
    const pugi::xml_node groupElement = childElement(root, group);
    if (!groupElement) return std::nullopt;
    const pugi::xml_node valueElement = childElement(groupElement, value);
    if (!valueElement) return std::nullopt;
    return elementText(valueElement);
}

} // namespace

RememberedSettings defaultSettings()
{
    RememberedSettings settings;
    settings.lastIp = std::string(kDefaultLastIp);
    settings.language = std::string(kDefaultLanguage);
    return settings;
}

RememberedSettings readSettingsFile(const std::filesystem::path& path)
{
    RememberedSettings settings = defaultSettings();
    pugi::xml_document document;
    if (!loadXmlFile(path, document).loaded()) return settings;

    const pugi::xml_node root = firstNode(document);
    if (auto text = itemText(root, "lastproj", "projectname")) settings.confName = *text;
    if (auto text = itemText(root, "lastipadd", "ipaddress")) settings.lastIp = *text;
    if (auto text = itemText(root, "lastlang", "language")) settings.language = *text;
    // Only the exact text "1" switches a flag on.
    if (auto text = itemText(root, "lastinternet", "enable_internet")) settings.enableInternet = *text == "1";
    if (auto text = itemText(root, "lastinternet", "enable_update")) settings.enableUpdate = *text == "1";
    if (auto text = itemText(root, "EDE_File_Path", "EDE_File_Path")) settings.edeFilePath = *text;
    return settings;
}

IoResult writeSettingsFile(const std::filesystem::path& path, const RememberedSettings& settings)
{
    pugi::xml_document document;
    pugi::xml_node root = startPlainDocument(document, "Conf_Settings");
    appendTextElement(root.append_child("lastproj"), "projectname", settings.confName);
    appendTextElement(root.append_child("lastipadd"), "ipaddress", settings.lastIp);
    appendTextElement(root.append_child("lastlang"), "language", settings.language);
    pugi::xml_node internet = root.append_child("lastinternet");
    appendTextElement(internet, "enable_internet", settings.enableInternet ? "1" : "0");
    appendTextElement(internet, "enable_update", settings.enableUpdate ? "1" : "0");
    appendTextElement(root.append_child("EDE_File_Path"), "EDE_File_Path", settings.edeFilePath);
    return saveXmlFile(document, path, NameCase::Any);
}

} // namespace tessera
