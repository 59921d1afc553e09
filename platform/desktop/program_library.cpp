/*
 * Works out where one of the program's libraries lies and looks up an entry in it by name.
 */
#include "platform/desktop/program_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QString TProgramLibrary::File() const {
    if (!m_file.isEmpty())
        return m_file;
    return QDir(QCoreApplication::applicationDirPath()).filePath(m_fileName);
}

QFunctionPointer TProgramLibrary::Resolve(const char* name, QString* error) const {
    QLibrary library(File());
    // The returned pointer outlives this local object, so the library's code has to stay in
    // memory.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer entry = library.resolve(name);
    if (!entry && error)
        *error = library.errorString();
    return entry;
}
