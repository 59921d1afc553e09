#include "platform/desktop/program_library.h"
#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/settings/file_for_writing.h"

#include <QDir>
#include <QTemporaryFile>

namespace {

TProgramLibrary& writerLibrary() {
    static TProgramLibrary library(QStringLiteral("libvantero_xlsx.so"));
    return library;
}

} // namespace

QString XlsxWriterLibrary() {
    return writerLibrary().File();
}

void SetXlsxWriterLibrary(const QString& file) {
    writerLibrary().SetFile(file);
}

void WriteXlsxFile(const ExcelWorkbook& book, const QString& path) {
    QString reason;
    const auto entry = writerLibrary().Entry<XlsxWriterEntryFunction>(XlsxWriterEntry, &reason);
    if (!entry)
        throw EExcelCannotWrite(QStringLiteral("%1: the workbook cannot be made: %2")
                                    .arg(QDir::toNativeSeparators(path), reason));
    // The library opens the file it writes by name, and would wait forever on a
    // named pipe standing there; it writes a file of our own instead, which is
    // then written in the person's file's place (a regular file only) in one
    // checked step, so a failed write leaves a workbook there whole.
    const QString shown = QDir::toNativeSeparators(path);
    QTemporaryFile made(QDir::tempPath() + QStringLiteral("/vantero-workbook-XXXXXX.xlsx"));
    if (!made.open())
        throw EExcelCannotWrite(
            QStringLiteral("%1: the workbook cannot be made: %2").arg(shown, made.errorString()));
    made.close();
    try {
        entry(book, made.fileName());
    } catch (const EExcelCannotWrite& e) {
        throw EExcelCannotWrite(QString(e.Message).replace(made.fileName(), shown));
    }
    QFile workbook(made.fileName());
    if (!workbook.open(QIODevice::ReadOnly))
        throw EExcelCannotWrite(QStringLiteral("%1: %2").arg(shown, workbook.errorString()));
    const QByteArray bytes = workbook.readAll();
    if (workbook.error() != QFileDevice::NoError)
        throw EExcelCannotWrite(QStringLiteral("%1: %2").arg(shown, workbook.errorString()));
    const QString problem = WriteWholeFile(path, bytes, WritePlace::PersonsFile);
    if (!problem.isEmpty())
        throw EExcelCannotWrite(shown + u' ' + problem);
}
