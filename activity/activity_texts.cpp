/*
 * Chooses and fills the sentences for results, waiting files and journal failures. The wait reason
 * is built on its own and then placed into the status text, so both places use the same wording.
 * Holder and process are optional, and the sentence falls back step by step to what is known.
 */
#include "activity/activity_texts.h"

#include "window/display_path.h"
#include "window/number_text.h"
#include "window/run_progress_text.h"

namespace
{

// Characters of a holding program's name that the status bar shows whole.
constexpr std::size_t kLongestHolder = 24;

// Expects at least 1, as 0 would get the form for many. The few form applies to 2 to 4 in every
// language except English and Spanish, so a language added later gets it unless it is named here.
TextId othersText(std::size_t others, Language language)
{
    // Czech counts one, two to four, and five or more; the others one and
    // more.
    if (others == 1)
        return TextId::OtherFilesWaitOne;
    if (language != Language::English && language != Language::Spanish && others >= 2 &&
        others <= 4)
        return TextId::OtherFilesWaitFew;
    return TextId::OtherFilesWaitMany;
}

} // namespace

std::string resultText(ActivityResult result, Language language)
{
    switch (result) {
    case ActivityResult::Moved:
        return std::string(texts::of(TextId::ResultMoved, language));
    case ActivityResult::CopiedNotDeleted:
        return std::string(texts::of(TextId::ResultCopiedNotDeleted, language));
    case ActivityResult::NotCopied:
        return std::string(texts::of(TextId::ResultNotCopied, language));
    // Leaves the switch for the return below, which also gives a value outside the enumeration a
    // text.
    case ActivityResult::Waiting:
        break;
    }
    return std::string(texts::of(TextId::ResultWaiting, language));
}

std::string waitReasonText(const WaitDetail& wait, Language language)
{
    // A quiet wait is told by its time alone; a holder or process in the detail is not mentioned.
    if (wait.cause == WaitCause::NotYetQuiet)
        return texts::filled(TextId::NotYetQuietReason, language,
                             secondsText(wait.quietMs, language));
    // The emptiness checks below use the shortened name, which is also the one put into the text.
    const std::string holder = shortenedText(wait.holder, kLongestHolder);
    const std::string process = std::to_string(wait.process);
    if (!holder.empty() && wait.process != 0)
        return texts::filled(TextId::HeldByProgramAndProcess, language, holder, process);
    if (!holder.empty())
        return texts::filled(TextId::HeldByProgram, language, holder);
    // The empty holder keeps the process in second place, where the text with both also takes it.
    if (wait.process != 0)
        return texts::filled(TextId::HeldByProcess, language, {}, process);
    return std::string(texts::of(TextId::StillBeingWrittenReason, language));
}

std::string waitingStatusText(const std::vector<WaitingFile>& waiting, Language language)
{
    if (waiting.empty())
        return {};
    // Only the first file is named with its reason; the rest are counted.
    const WaitingFile& first = waiting.front();
    std::string text =
        texts::filled(first.wait.cause == WaitCause::NotYetQuiet ? TextId::FileWaitsUntilQuiet
                                                                 : TextId::FileWaitsForWriter,
                      language, statusBarName(first.source), waitReasonText(first.wait, language));
    // The list is not empty here, so the subtraction cannot wrap. Three waiting files give 2
    // others, and a single one adds nothing.
    if (const std::size_t others = waiting.size() - 1; others > 0)
        text +=
            texts::filled(othersText(others, language), language, groupedNumber(others, language));
    return text;
}

namespace
{

// The text for id is followed directly by the path, so any space between them must be part of that
// text. Without a reason the colon is left out too.
std::string journalFailureText(TextId id, const std::filesystem::path& path,
                               const std::string& reason, Language language)
{
    std::string text(texts::of(id, language));
    text += displayPath(path);
    if (!reason.empty())
        text += ": " + reason;
    return text;
}

} // namespace

std::string journalNotWrittenText(const std::filesystem::path& path, const std::string& reason,
                                  Language language)
{
    return journalFailureText(TextId::ActivityNotWritten, path, reason, language);
}

std::string journalNotReadText(const std::filesystem::path& path, const std::string& reason,
                               Language language)
{
    return journalFailureText(TextId::ActivityNotRead, path, reason, language);
}
