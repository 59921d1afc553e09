#pragma once
// What the update window and the local import window take from the main
// window: the main connection, the language table, the database version (read
// and written back), the settings they use and the main window's services.
// The main window fills one when it opens either window.

#include "core/language_table.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class HttpClient;
class TADOConnection;

struct TUpdateWindowContext {
    TADOConnection* Connection = nullptr; // the main connection
    const TLangTable* LangTable = nullptr;
    QString* DbVersion = nullptr; // reread after an update or import
    QString* DbDate = nullptr;
    int LargeFonts = 0;
    // Clears the main window's view (its data set is not valid after an update).
    std::function<void()> ClearMainView;
    // Called after an update or import went through: the program wrote the file
    // itself, in transactions.
    std::function<void()> DatabaseWritten;

    // The update window.
    QString ProgramVersion;
    QString UpdateURL;         // the update address in force (main or alternative)
    bool UpdateByMail = false; // the short form: ask for the update by mail
    // Started with "-update" or "-update_force_exit": the window closes by itself
    // after every check, whatever its outcome, and shows no message box.
    bool Unattended = false;
    // Started with "-update_force_exit": the program is ended after a failure.
    bool UnattendedUpdate = false;
    std::function<void(HttpClient&)> ApplyProxy;
    std::function<void(const QString& url)> OpenURL; // without rewriting
    std::function<void(int topic)> ShowHelp;         // a help topic
    std::function<void()> Terminate;                 // ends the program
    std::function<void(int left, int top)> SavePosition;
    std::optional<QPoint> Position; // the saved place, when places are kept
    QString DownloadPageURL;        // the maker's download page for Label6

    // The local import window.
    QString LocalUpdateDir;

    // The language entry n ("" when there is no table).
    QString Lang(int n) const { return LangTable ? (*LangTable)[size_t(n)] : QString(); }
};
