#include "platform/desktop/program_library.h"
#include "platform/excel/excel.h"
#include "platform/excel/xlsx_file.h"

#include <QDir>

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
    entry(book, path);
}
