#pragma once
// What the workbook exporter takes from the main window: language-table texts,
// the connection strings of the tennis database and of "MyData.mdb", and the
// bookmaker whose stored odds are written. The main window fills these at
// start-up; until then texts are empty, the databases are "Vantero.mdb" and
// "MyData.mdb" in the program folder and the bookmaker is 1.

#include "core/program_context.h"

#include <QString>

#include <functional>

struct ExportServices : ProgramContext {
    std::function<int()> Bookie; // the setting `Bookie`: 1 or 2

    QString Connection() const {
        return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
    }
    QString DataConnection() const {
        return DataConnectionString ? DataConnectionString()
                                    : QStringLiteral("Data Source=MyData.mdb");
    }
    int BookieCode() const { return Bookie ? Bookie() : 1; }
};

// The one set of services of the exporter.
ExportServices& exportServices();
