#pragma once
// Shared helpers of the tests: the offscreen application and a temporary program
// folder in which databases are created.

#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QApplication;
class QChartView;
class TChart;
struct sqlite3;

// The one application object of a test executable (offscreen platform), with
// the program's guard against exceptions that leave a handler.
QApplication& TestApplication();

// The Qt Charts view that draws a chart (made by the chart library); fails the
// test when the chart has none.
QChartView* DrawnView(const TChart& chart);

// A fresh folder that the database layer resolves data sources in, removed at
// the end of the test.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Changes a database file with plain SQLite, as another program would. With
// `keepStamp` the file's time of last change is set back afterwards, so its
// stamp (size and time) is what it was; with `inLog` the change stays in the
// write-ahead log beside the file, as a program that ended without closing
// leaves it.
void ChangeDatabaseByHand(const QString& file, const char* sql, bool keepStamp, bool inLog = false);

// Tests of what a window shows at 200 %. The test's own body runs in a child
// run of the test program whose screens have a device pixel ratio of 2 (the
// application's ratio is fixed when it starts). In that child this returns
// true and the test goes on with its checks; in any other run it starts the
// child with only this test, checks that the test ran and passed there, and
// returns false: the caller returns at once.
bool AtScreenRatioTwo();

// The application's palette turned dark, as on a dark desktop (near-black
// windows and bases, light texts), for the life of the object; the palette
// before it comes back afterwards.
class DarkPalette {
public:
    DarkPalette();
    ~DarkPalette();
    DarkPalette(const DarkPalette&) = delete;
    DarkPalette& operator=(const DarkPalette&) = delete;

private:
    QPalette m_previous;
};

// The rows of a query run with plain SQLite, beside the database layer, each
// row's columns as texts joined by '|'; a statement SQLite refuses fails the test.
QStringList SqliteRows(sqlite3* db, const QString& sql);
