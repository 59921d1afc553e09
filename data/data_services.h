#pragma once
// What the correction tool and the result window take from the running
// program: the shared context and the maker's address that receives
// corrections. The main window fills them at start-up; tests fill their own.

#include "core/maker_addresses.h"
#include "core/program_context.h"

#include <QString>

struct DataServices : ProgramContext {
    QString ContactMail = QString::fromLatin1(MakerContactMail);

    QString Connection() const {
        return ConnectionString ? ConnectionString() : QStringLiteral("Data Source=Vantero.mdb");
    }
    QString Folder() const;
};

// The one set of services of the correction tool and the result window.
DataServices& dataServices();
