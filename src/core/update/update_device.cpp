#include "core/update/update_device.h"

#include "core/configuration/configuration_check.h"
#include "core/configuration/configuration_lock.h"
#include "core/image/bank_compiler.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"

namespace tessera {
namespace {

Message literal(std::string text)
{
    return Message{{std::move(text)}};
}

} // namespace

DeviceUpdate updateDevice(const ConfigurationFiles& files, const std::filesystem::path& masterDir,
                          const StringTable& texts)
{
    DeviceUpdate update;
    // A folder deleted from outside is not brought back by writing the banks.
    if (!folderExists(files.folder)) {
        update.error = Message{{Text::ConfigurationFolderMissing, utf8FromPath(files.folder)}};
        return update;
    }

    // One writer at a time: two compiles at once could mix their bank files.
    const ConfigurationLock lock = lockConfiguration(files.folder);
    if (lock.refused()) {
        update.error = lock.refusal;
        return update;
    }

    // What the windows would refuse never reaches the converter: a file with
    // more rows than they show, a value the compiler would read otherwise.
    if (const std::vector<FileProblem> problems = configurationProblems(files, texts); !problems.empty()) {
        update.outcome = DeviceUpdate::Outcome::Refused;
        Message message{{Text::UpdateRefused}};
        for (const FileProblem& problem : problems) {
            std::string line(1, '\n');
            line.append(problem.fileName).append(": ").append(problem.text);
            message.parts.emplace_back(std::move(line));
        }
        update.error = std::move(message);
        return update;
    }

    const CompileResult result = compileBanks(files);
    if (!result.compiled()) {
        update.error = literal(formatIoError(*result.error));
        return update;
    }
    update.bankType = result.bankType;
    const BanksSaved saved = saveBanks(result, files);
    if (!saved.ok()) {
        // Stale, missing or mismatched images must never reach the converter.
        update.outcome = DeviceUpdate::Outcome::NotWritten;
        update.error = saveFailureMessage(saved);
        return update;
    }
    update.filesWritten = {saved.binFolder / "bank1.bin", saved.binFolder / "bank2.bin"};
    update.warnings = ignoredWarnings(result);
    if (!result.bankTypeValid()) {
        update.outcome = DeviceUpdate::Outcome::BankTypeInvalid;
        update.error = Message{{Text::BanksError}};
        return update;
    }
    update.outcome = DeviceUpdate::Outcome::Ready;
    update.handOver = UpdateHandOver{result.bankType, masterDir, files.folder};
    return update;
}

} // namespace tessera
