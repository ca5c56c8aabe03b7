#include "core/language/plural_forms.h"

#include <array>
#include <utility>

#include "core/language/language_locale.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

// Each counted message's entry and the entry of its singular form.
constexpr std::array<std::pair<Text, Text>, 36> kSingulars = {{
    {Text::VerifyProblems, Text::VerifyProblem},
    {Text::IgnoredCanFrames, Text::IgnoredCanFrame},
    {Text::IgnoredBacnetRequests, Text::IgnoredBacnetRequest},
    {Text::IgnoredDestinationBytes, Text::IgnoredDestinationByte},
    {Text::ReadRowsNotLoaded, Text::ReadRowNotLoaded},
    {Text::WriteRowsNotLoaded, Text::WriteRowNotLoaded},
    {Text::EdeObjectsNotAdded, Text::EdeObjectNotAdded},
    {Text::ReceiveRowsNotLoaded, Text::ReceiveRowNotLoaded},
    {Text::TransmitRowsNotLoaded, Text::TransmitRowNotLoaded},
    {Text::PastedValuesRefused, Text::PastedValueRefused},
    {Text::ImportReplaceOrAppend, Text::ImportRowRead},
    {Text::ImportRowsDropped, Text::ImportRowDropped},
    {Text::MoreOverlaps, Text::MoreOverlap},
    {Text::RoutesLeftOut, Text::RouteLeftOut},
    {Text::PasteLeftOut, Text::PasteValueLeftOut},
    {Text::PasteRowsLeftOut, Text::PasteRowLeftOut},
    {Text::PasteColumnsLeftOut, Text::PasteColumnLeftOut},
    {Text::PasteRowsLeftOutLast, Text::PasteRowLeftOutLast},
    {Text::MoreCellsNotNamed, Text::MoreCellNotNamed},
    {Text::FilledValuesRefused, Text::FilledValueRefused},
    {Text::ProblemsCount, Text::ProblemCount},
    {Text::StatusFrames, Text::StatusFrame},
    {Text::StatusIdentifiers, Text::StatusIdentifier},
    {Text::StatusCanFd, Text::StatusCanFdOne},
    {Text::StatusErrorFrames, Text::StatusErrorFrame},
    {Text::StatusNotListed, Text::StatusNotListedOne},
    {Text::ListenMoreLines, Text::ListenMoreLine},
    {Text::ListenFramesNotAdded, Text::ListenFrameNotAdded},
    {Text::ListenDropped, Text::ListenDroppedOne},
    {Text::EdeReadRequestsAnd, Text::EdeReadRequestAnd},
    {Text::EdeWriteRequestsAdded, Text::EdeWriteRequestAdded},
    {Text::DbcMessagesNotAdded, Text::DbcMessageNotAdded},
    {Text::DbcMessagesAlreadyThere, Text::DbcMessageAlreadyThere},
    {Text::DbcToTransmitTable, Text::DbcOneToTransmitTable},
    {Text::DbcToReceiveTable, Text::DbcOneToReceiveTable},
    {Text::DbcFramesLeftOut, Text::DbcFrameLeftOut},
}};

} // namespace

PluralRule pluralRule(std::string_view language)
{
    return shippedLanguageLocale(language) == std::optional<std::string_view>("fr") ? PluralRule::ZeroAndOneAreSingular
                                                                                    : PluralRule::OneIsSingular;
}

bool takesSingular(PluralRule rule, std::uint64_t count)
{
    return count == 1 || (count == 0 && rule == PluralRule::ZeroAndOneAreSingular);
}

std::optional<Text> singularEntry(Text plural)
{
    for (const auto& [many, one] : kSingulars) {
        if (many == plural) return one;
    }
    return std::nullopt;
}

std::string countText(const StringTable& strings, std::uint64_t count, Text plural)
{
    const std::optional<Text> singular = singularEntry(plural);
    const bool one = singular && takesSingular(pluralRule(strings.language()), count);
    return std::to_string(count) + strings.text(one ? *singular : plural);
}

} // namespace tessera
