#pragma once
// The correction tool's work without its window: update-script lines that
// correct a match's date or score, and the direct operations on the local
// tennis database (removing one tour's data, remapping a surface code).

#include <QDate>
#include <QString>
#include <QStringList>

class TADOConnection;

// The match a correction line describes: winner, loser, tournament and round.
struct TMatchKey {
    int Winner = 0;
    int Loser = 0;
    int Tour = 0;
    int Round = 0;
};

// How a line updating the tour's matches opens: "uga (" for the men's tour,
// "ugw (" for the women's, and "update games_mxt set " in full for the mixed
// tour, whose tables the language has no abbreviations for.
QString CorrectionPrefix(const QString& tourSuffix);
// prefix + "date_g=#MM/DD/YYYY# where id1_g=.. and id2_g=.. and id_t_g=.. and id_r_g=.."
QString DateCorrectionLine(const QString& tourSuffix, const QDate& date, const TMatchKey& match);
// prefix + "result_g=\"score\" where ..."; a double quote typed in the score is
// doubled, so the line stays one string value.
QString ScoreCorrectionLine(const QString& tourSuffix, const QString& score,
                            const TMatchKey& match);

// The six tables of a tour that "delete the tour's tennis data" empties, in order.
QStringList TourDataTables(const QString& tourSuffix);
// Empties them in one transaction: a failure leaves every table as it was and
// raises the database error.
void DeleteTourData(TADOConnection& db, const QString& tourSuffix);
// Gives every tournament of both tours with surface `from` the surface `to`,
// in one transaction.
void ReplaceSurfaces(TADOConnection& db, int from, int to);

// The questions before the two direct operations: what will be deleted or
// changed, counted in the database as it is now. The surface names are those
// of the window's lists.
QString DeleteTourQuestion(TADOConnection& db, const QString& tourSuffix);
QString ReplaceSurfacesQuestion(TADOConnection& db, int from, int to, const QString& fromName,
                                const QString& toName);

// The years of the year list: 1986 to the given year.
QStringList CorrectionYears(int lastYear);
