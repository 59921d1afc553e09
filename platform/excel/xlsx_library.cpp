#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

QString& libraryFile() {
    static QString file;
    return file;
}

} // namespace

QString XlsxWriterLibrary() {
    if (!libraryFile().isEmpty())
        return libraryFile();
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("libvantero_xlsx.so"));
}

void SetXlsxWriterLibrary(const QString& file) {
    libraryFile() = file;
}

void WriteXlsxFile(const ExcelWorkbook& book, const QString& path) {
    QLibrary library(XlsxWriterLibrary());
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<XlsxWriterEntryFunction>(library.resolve(XlsxWriterEntry));
    if (!entry)
        throw EExcelCannotWrite(QStringLiteral("%1: the workbook cannot be made: %2")
                                    .arg(QDir::toNativeSeparators(path), library.errorString()));
    entry(book, path);
}
