#pragma once
// The rankings window's workbook: the list or lists of one tab on the sheet
// "Vantero", every cell bordered thin, each list's outline medium, and the
// cells filled from the ranking palette as the window colours them.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class ExcelApplication;
class ExcelWorkbook;

struct TRankingExport {
    enum Tab { Ranking, Changes, Surface, Titles, Money };
    Tab Page = Ranking;
    // The grid of the tab (head row first); for Changes the four lists below.
    QList<QStringList> Rows;
    int Columns = 0;
    // Changes: the captions and grids of the new, dropped, climbing and falling players.
    std::array<QString, 4> Captions;
    std::array<QList<QStringList>, 4> Lists;
    int SurfaceCode = 1; // Surface: the surface code shown (1 to 5)
    std::array<int, 5> SurfaceColors{};
};

inline const QString RankingSheetName = QStringLiteral("Vantero");

// Writes the tab into a new workbook of the application.
void WriteRankingWorkbook(ExcelApplication& excel, const TRankingExport& what);
// The same into a given workbook (its first sheet).
void WriteRankingWorkbook(ExcelWorkbook& book, const TRankingExport& what);
