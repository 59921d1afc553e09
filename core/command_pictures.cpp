/*
 * Turns a command into its toolbar picture by way of a name and a badge text. One switch holds the
 * pairs; the icon function and the name function both read it, so what is drawn and what is
 * reported can't drift apart. Icons go through a cache that lives as long as the program, while
 * names are put together afresh at each call. The list of commands is kept separately by hand, so
 * a new command needs an entry there as well as a case in the switch.
 */
#include "core/command_pictures.h"

#include "platform/ui/command_icon.h"

#include <QHash>

namespace {

// Both members point at string literals, so a Picture owns nothing and can be copied freely.
struct Picture {
    const char* Name; // a theme picture or one drawn by CommandIcon
    // Text in UTF-8, since some badges lie outside ASCII. No badge is written as "", not as null,
    // because CommandPictureName reads the first character without a null check.
    const char* Badge;
};

// One picture for each command; pictures that show what the command does,
// and a badge only where two commands act on the same kind of thing (player 1
// and player 2, the main and the qualifying draw, a thing and its details).
Picture pictureOf(ProgramCommand command) {
    using C = ProgramCommand;
    // There is no default case, so a compiler that checks switches over enums can report a command
    // without a picture. Each pair of name and badge must stay unique: reusing a name is fine only
    // with another badge, as "view-grid" does with "" and "Q".
    switch (command) {
    case C::PickPlayer:
        return {"avatar-default", ""};
    case C::PickTournament:
        return {"emoji-activities", ""};
    case C::HeadToHead:
        return {"system-users", ""};
    case C::TodaysMatches:
        return {"x-office-calendar", ""};
    case C::LiveScores:
        return {"live", ""};
    case C::Update:
        return {"view-refresh", ""};
    case C::Rankings:
        return {"view-list-ordered", ""};
    case C::Options:
        return {"preferences-system", ""};
    case C::Links:
        return {"insert-link", ""};
    case C::Help:
        return {"help-browser", ""};
    case C::About:
        return {"help-about", ""};
    case C::Exit:
        return {"application-exit", ""};
    case C::Back:
        return {"go-previous", ""};
    case C::Forward:
        return {"go-next", ""};
    case C::Player1Matches:
        return {"avatar-default", "1"};
    case C::Player2Matches:
        return {"avatar-default", "2"};
    // One person, the other one: not the two people of a head-to-head.
    case C::OtherPlayerMatches:
        // The badge is a pair of opposite arrows, which Latin-1 can't hold; this is why badges are
        // converted with fromUtf8 and names with fromLatin1.
        return {"avatar-default", "\u21c4"};
    case C::TournamentMatches:
        return {"mark-location", ""};
    case C::PreviousEdition:
        return {"media-skip-backward", ""};
    case C::NextEdition:
        return {"media-skip-forward", ""};
    // Details: the thing's picture with an "i" on it.
    case C::PlayerDetails:
        // The name alone sets this picture apart from the "avatar-default" ones, so it needs no
        // badge, unlike the other two details commands.
        return {"user-info", ""};
    case C::HeadToHeadDetails:
        return {"system-users", "i"};
    case C::TournamentDetails:
        return {"emoji-activities", "i"};
    case C::Draw:
        return {"view-grid", ""};
    case C::QualifyingDraw:
        return {"view-grid", "Q"};
    case C::Note:
        return {"accessories-text-editor", ""};
    case C::Filters:
        return {"filter", ""};
    case C::ExportWorkbook:
        return {"x-office-spreadsheet", ""};
    case C::ExportAllToWorkbook:
        // The summation sign marks the export of all rows; without it this button would look the
        // same as ExportWorkbook.
        return {"x-office-spreadsheet", "\u2211"};
    case C::SearchWeb:
        return {"web-search", ""};
    case C::Facts:
        return {"bars", ""};
    case C::Odds:
        return {"accessories-calculator", ""};
    case C::EnterResult:
        return {"document-edit", ""};
    case C::FollowLiveScore:
        // The "1" stands for one match and keeps this picture apart from that of LiveScores, which
        // uses "live" without a badge.
        return {"live", "1"};
    case C::NotifyResult:
        return {"preferences-system-notifications", ""};
    case C::WorldMap:
        return {"find-location", ""};
    case C::Predict:
        return {"system-run", ""};
    case C::BatchRun:
        return {"media-playlist-consecutive", ""};
    case C::Save:
        return {"media-floppy", ""};
    case C::Undo:
        return {"edit-undo", ""};
    case C::Cut:
        return {"edit-cut", ""};
    case C::Copy:
        return {"edit-copy", ""};
    case C::Paste:
        return {"edit-paste", ""};
    case C::Delete:
        return {"edit-delete", ""};
    case C::ClearSearch:
        return {"edit-clear-all", ""};
    case C::RemoveLastLetter:
        return {"edit-clear", ""};
    case C::Download:
        return {"folder-download", ""};
    case C::OddsGraph:
        return {"chart", ""};
    case C::BookmakerSite:
        return {"web-browser", ""};
    case C::Replay:
        return {"media-playback-start", ""};
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to the type;
    // CommandPictureName then returns an empty string.
    return {"", ""};
}

} // namespace

// The compiler doesn't notice a command left out of this list, so whoever walks it would simply
// miss that one. Keep it in step with the enum, in the same order.
const std::vector<ProgramCommand>& AllProgramCommands() {
    using C = ProgramCommand;
    // Built at the first call and never changed afterwards, so callers may keep the reference.
    static const std::vector<ProgramCommand> all = {C::PickPlayer,
                                                    C::PickTournament,
                                                    C::HeadToHead,
                                                    C::TodaysMatches,
                                                    C::LiveScores,
                                                    C::Update,
                                                    C::Rankings,
                                                    C::Options,
                                                    C::Links,
                                                    C::Help,
                                                    C::About,
                                                    C::Exit,
                                                    C::Back,
                                                    C::Forward,
                                                    C::Player1Matches,
                                                    C::Player2Matches,
                                                    C::OtherPlayerMatches,
                                                    C::TournamentMatches,
                                                    C::PreviousEdition,
                                                    C::NextEdition,
                                                    C::PlayerDetails,
                                                    C::HeadToHeadDetails,
                                                    C::TournamentDetails,
                                                    C::Draw,
                                                    C::QualifyingDraw,
                                                    C::Note,
                                                    C::Filters,
                                                    C::ExportWorkbook,
                                                    C::ExportAllToWorkbook,
                                                    C::SearchWeb,
                                                    C::Facts,
                                                    C::Odds,
                                                    C::EnterResult,
                                                    C::FollowLiveScore,
                                                    C::NotifyResult,
                                                    C::WorldMap,
                                                    C::Predict,
                                                    C::BatchRun,
                                                    C::Save,
                                                    C::Undo,
                                                    C::Cut,
                                                    C::Copy,
                                                    C::Paste,
                                                    C::Delete,
                                                    C::ClearSearch,
                                                    C::RemoveLastLetter,
                                                    C::Download,
                                                    C::OddsGraph,
                                                    C::BookmakerSite,
                                                    C::Replay};
    return all;
}

// Looks in the cache first and asks CommandIcon only on a miss. The cache has no lock, so calls
// must all come from one thread, the one that runs the user interface.
QIcon CommandPicture(ProgramCommand command) {
    // Each command's icon is made once a run; buttons share it.
    static QHash<int, QIcon> made;
    // constFind leaves the hash as it is on a miss, where operator[] would insert an empty icon
    // that later calls would take for a finished one.
    const auto found = made.constFind(int(command));
    if (found != made.cend())
        return *found;
    const Picture picture = pictureOf(command);
    const QIcon icon =
        CommandIcon(QString::fromLatin1(picture.Name), QString::fromUtf8(picture.Badge));
    // Whatever CommandIcon returned is kept, even an empty icon, so it is asked once for each
    // command.
    made.insert(int(command), icon);
    return icon;
}

// Works from the table alone and makes no icon, so it neither reads nor fills the cache.
// Player2Matches gives "avatar-default#2" and Back gives "go-previous".
QString CommandPictureName(ProgramCommand command) {
    const Picture picture = pictureOf(command);
    const QString name = QString::fromLatin1(picture.Name);
    // Tests the badge's first character: for "" that is the terminating zero, and the name is
    // returned without a "#".
    return *picture.Badge ? name + u'#' + QString::fromUtf8(picture.Badge) : name;
}
