#pragma once
// The one table of the program's commands and their pictures. Every button
// that carries a command's picture takes it from here, so a command looks the
// same on every toolbar and window, and no picture stands for two commands.

#include <QIcon>
#include <QString>

#include <vector>

enum class ProgramCommand {
    // The main toolbar.
    PickPlayer,
    PickTournament,
    HeadToHead, // the matches of two players
    TodaysMatches,
    LiveScores,
    Update,
    Rankings,
    Options,
    Links,
    Help,
    About,
    Exit,
    // The commands on a list of matches (the view toolbar, today's window).
    Back,
    Forward,
    Player1Matches,
    Player2Matches,
    OtherPlayerMatches,
    TournamentMatches,
    PreviousEdition,
    NextEdition,
    PlayerDetails,
    HeadToHeadDetails, // the head-to-head window of two players
    TournamentDetails,
    Draw,
    QualifyingDraw,
    Note,
    Filters,
    ExportWorkbook,
    ExportAllToWorkbook, // every row of a list, not only the one shown
    SearchWeb,
    // Commands of single windows.
    Facts,
    Odds,
    EnterResult,
    FollowLiveScore, // the live score of one match
    NotifyResult,
    WorldMap,
    Predict,
    BatchRun,
    Save,
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    ClearSearch,
    RemoveLastLetter,
    Download,
    OddsGraph,
    BookmakerSite,
    Replay,
};

// Every command, in the order above (for tables and tests).
const std::vector<ProgramCommand>& AllProgramCommands();

// The command's picture; its name() is CommandPictureName.
QIcon CommandPicture(ProgramCommand command);
// The name of the command's picture: the theme's picture name, with "#" and
// the badge when it has one ("avatar-default#1").
QString CommandPictureName(ProgramCommand command);
