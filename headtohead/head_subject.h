#pragma once
// What the head-to-head window is given when it opens: the pair as the main
// window's head-to-head view shows it, and a copy of the matches between them.

#include <QPixmap>
#include <QString>

#include <vector>

// One match between the pair as the main window's head-to-head list holds it
// (newest first); the window works on this copy, never on the main window's
// data set.
struct THeadPairMatch {
    QString WinnerName; // player1.name_p, as stored
    QString LoserName;  // player2.name_p
    int WinnerId = 0;
    int LoserId = 0;
    int TourId = 0;
    QString TourName;
    QString TourDate; // date_t as text
    int TourRank = 0; // category 0 to 6
    int CourtId = 0;
    QString CourtName;
    int RoundId = 0;
    QString RoundName;
    QString Result;    // result_g
    QString MatchDate; // date_g as text; empty when the match has none
};

// What the main window's head-to-head view shows of the pair, handed to the
// window when it opens.
struct THeadSubject {
    QString Tour;               // "atp" or "wta"
    QString H2HName1, H2HName2; // the stored names (teams: the stored team names)
    int H2HId1 = 0, H2HId2 = 0; // id_p + tour offset: also the note keys
    // The view's card labels.
    QString Label2, Label3, Label5, Label6, Label8, Label9, Label11;
    QString RankLabel1, RankLabel2, RankLabel3, RankLabel4;
    QPixmap Flag1Image, Flag2Image, Flag1pImage, Flag2pImage;
    QString Flag1Hint, Flag2Hint, Flag1pHint, Flag2pHint;
    std::vector<THeadPairMatch> PairMatches;
};
