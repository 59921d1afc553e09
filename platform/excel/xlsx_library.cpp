#include "platform/desktop/program_library.h"
#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"
#include "platform/settings/file_for_writing.h"

#include <QDir>
#include <QTemporaryFile>

namespace {

// Copies the file at `from` into the open file `to`; why not, or an empty text.
QString copyInto(const QString& from, QFile& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    constexpr qint64 chunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(chunk);
        if (bytes.isEmpty())
            return source.errorString();
        if (to.write(bytes) != bytes.size())
            return to.errorString();
    }
    return to.flush() ? QString() : to.errorString();
}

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
    // then copied into the person's file, opened as a regular file only.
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
    QFile target;
    const QString problem = OpenRegularFileForWriting(target, path, QIODevice::WriteOnly);
    if (!problem.isEmpty())
        throw EExcelCannotWrite(shown + u' ' + problem);
    const QString failed = copyInto(made.fileName(), target);
    if (!failed.isEmpty()) {
        target.remove();
        throw EExcelCannotWrite(QStringLiteral("%1: %2").arg(shown, failed));
    }
}
