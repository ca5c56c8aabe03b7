#include "cli/verify_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/bacnet_client_loop.h"
#include "cli/exit_codes.h"
#include "core/base/int_conversion.h"
#include "core/configuration/stored_tables.h"
#include "core/image/bank_compiler.h"
#include "core/memory/memory_map_text.h"
#include "core/language/plural_forms.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/plant/plant_requests.h"
#include "core/tables/stored_table.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: tessera-cli verify DIR [--timeout MS] [--json] [--via ADDRESS=HOST[:PORT]]... [--port LOCAL]\n";
constexpr int kMaxTimeoutMs = 600000;
// Exit code: a configuration file cannot be read.
constexpr int kUnreadable = 2;

std::optional<int> numberIn(const std::string& text, int min, int max)
{
    if (text.empty() || text.size() > 6) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const int value = strToIntDef(text, -1);
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

struct Arguments {
    std::string folder;
    std::optional<int> timeout;
    std::optional<std::uint16_t> port;
    bool json = false;
    std::string via;
};

// The arguments, or nullopt after the reason on err.
std::optional<Arguments> argumentsOf(const std::vector<std::string>& arguments, std::ostream& err)
{
    Arguments taken;
    bool folder = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const bool valued = name == "--timeout" || name == "--via" || name == "--port";
        if (valued && i + 1 >= arguments.size()) {
            err << "tessera-cli verify: " << name << " needs a value\n";
            return std::nullopt;
        }
        if (name == "--json") {
            taken.json = true;
        } else if (name == "--timeout") {
            const auto ms = numberIn(arguments[++i], 1, kMaxTimeoutMs);
            if (!ms || taken.timeout) {
                err << "tessera-cli verify: --timeout takes one number of milliseconds, 1 to " << kMaxTimeoutMs << '\n';
                return std::nullopt;
            }
            taken.timeout = ms;
        } else if (name == "--port") {
            const auto port = numberIn(arguments[++i], 0, 65535);
            if (!port || taken.port) {
                err << "tessera-cli verify: --port takes one port number, 0 to 65535\n";
                return std::nullopt;
            }
            taken.port = static_cast<std::uint16_t>(*port);
        } else if (name == "--via") {
            taken.via += arguments[++i] + "\n";
        } else if (!name.starts_with("--") && !folder) {
            taken.folder = name;
            folder = true;
        } else {
            err << "tessera-cli verify: unexpected argument \"" << name << "\"\n";
            return std::nullopt;
        }
    }
    if (!folder) {
        err << "tessera-cli verify: no configuration folder given\n";
        return std::nullopt;
    }
    return taken;
}

void printText(const std::vector<PlantRequest>& requests, const std::vector<PlantFinding>& findings,
               const StringTable& strings, std::ostream& out)
{
    for (std::size_t k = 0; k < requests.size(); ++k) {
        const PlantRequest& request = requests[k];
        const std::vector<Message> problems = plantProblems(request, findings[k]);
        if (problems.empty()) {
            out << storedRowName({request.table, request.row}, strings) << ": " << request.label << ": "
                << plantResultCell(request, findings[k], strings) << '\n';
        }
        for (const Message& problem : problems) out << plantProblemLine(request, problem, strings) << '\n';
    }
}

void printJson(const std::vector<PlantRequest>& requests, const std::vector<PlantFinding>& findings,
               std::size_t problemCount, const StringTable& strings, std::ostream& out)
{
    out << "{\"requests\": [";
    for (std::size_t k = 0; k < requests.size(); ++k) {
        const PlantRequest& request = requests[k];
        const PlantFinding& finding = findings[k];
        out << (k ? ",\n  " : "\n  ") << "{\"table\": " << jsonString(storedTable(request.table).jsonName)
            << ", \"row\": " << request.row << ", \"request\": " << jsonString(request.label)
            << ", \"asked\": " << (request.question ? "true" : "false")
            << ", \"answered\": " << (finding.answered ? "true" : "false");
        if (finding.value) out << ", \"value\": " << jsonString(valueSummary(*finding.value));
        out << ", \"problems\": [";
        const std::vector<Message> problems = plantProblems(request, finding);
        for (std::size_t p = 0; p < problems.size(); ++p) {
            out << (p ? ", " : "") << jsonString(formatMessage(problems[p], strings));
        }
        out << "]}";
    }
    out << (requests.empty() ? "]" : "\n]") << ", \"problems\": " << problemCount << ", \"written\": 0}\n";
}

int runVerify(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Arguments> taken = argumentsOf(arguments, err);
    if (!taken) {
        err << kUsage;
        return kUsageError;
    }
    auto map = parseAddressMap(taken->via);
    if (const auto* reason = std::get_if<std::string>(&map)) {
        err << "tessera-cli verify: --via " << *reason << '\n' << kUsage;
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(taken->folder);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli verify: " << taken->folder << " is not a folder\n";
        return kNoSuchFolder;
    }
    const PlantTablesRead tables = plantTables(ConfigurationFiles::in(folder));
    if (tables.error) {
        err << "tessera-cli verify: cannot read " << formatIoError(*tables.error) << '\n';
        return kUnreadable;
    }
    const StringTable strings;
    const std::vector<PlantRequest> requests =
        plantRequests(*tables.tables, std::get<std::vector<AddressMapEntry>>(map));
    const PlantQuestions questions = plantQuestions(requests);

    PlantCheck::Options options;
    if (taken->timeout) options.timeout = std::chrono::milliseconds(*taken->timeout);
    std::vector<PlantAnswer> answers;
    if (!questions.questions.empty()) {
        // Any free port unless one is asked for: the devices answer the port that asked.
        const auto socket = openClientSocket(taken->port, 0, "verify", err);
        if (!socket) return 1;
        PlantCheck asking(*socket, questions.questions, options);
        runPlantCheck(*socket, asking);
        answers = asking.answers();
    }
    const std::vector<PlantFinding> findings = plantFindings(requests, questions, answers);
    std::size_t problemCount = 0;
    for (std::size_t k = 0; k < requests.size(); ++k) problemCount += plantProblems(requests[k], findings[k]).size();

    if (taken->json) {
        printJson(requests, findings, problemCount, strings, out);
    } else {
        printText(requests, findings, strings, out);
        if (requests.empty()) {
            out << strings.text(Text::VerifyNothingToAsk) << '\n';
        } else if (problemCount == 0) {
            out << strings.text(Text::VerifyNoProblem) << '\n';
        } else {
            out << countText(strings, problemCount, Text::VerifyProblems) << '\n';
        }
    }
    return problemCount == 0 ? 0 : 1;
}

} // namespace

Command verifyCommand()
{
    return {"verify", "verify DIR [--timeout MS] [--json] [--via ADDRESS=HOST[:PORT]]... [--port LOCAL]",
            "asks each enabled BACnet request of DIR of its device as the converter will (ReadProperty only: nothing "
            "is ever written to the plant) and prints each answer against NByte, Data Type and Priority; --via sends "
            "the requests of a configured address (IPv4 or MS/TP slave) to HOST:PORT",
            runVerify,
            "0 every request answered as expected, 1 a problem found (listed), 2 a configuration file cannot be "
            "read, 66 DIR is not a folder"};
}

} // namespace tessera::cli
