#pragma once
// The program's own libraries ("libvantero_*.so"), each loaded when first
// needed, so that what it links (Qt Charts, Qt Multimedia, the printer's
// dialogs, the workbook writer, the web engine) does not load at every start.
// A library lies in the program's folder unless another file was set for it
// (tests and benchmarks, whose programs live elsewhere in the build).

#include <QString>

#include <utility>

class TProgramLibrary {
public:
    explicit TProgramLibrary(QString fileName) : m_fileName(std::move(fileName)) {}

    // The file set, else the file of that name in the program's folder.
    QString File() const;
    // An empty file restores the program folder's.
    void SetFile(const QString& file) { m_file = file; }

    // An entry of the library, which is loaded and stays loaded; null when the
    // library or the entry cannot be found, with the loader's reason in `error`.
    template <class Function> Function Entry(const char* name, QString* error = nullptr) const {
        return reinterpret_cast<Function>(Resolve(name, error));
    }

private:
    QFunctionPointer Resolve(const char* name, QString* error) const;

    QString m_fileName;
    QString m_file;
};
