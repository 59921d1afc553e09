#pragma once
// A lock that programs changing one file (two copies of the program writing
// the settings) take before they read and write it. It is held by the system
// on an open lock file beside that file, so it ends with the program that
// holds it however that program ends: a lock left by a program that was killed
// is no lock, and is taken at once. The lock file itself stays, empty.

#include <QString>

class FileLock {
public:
    // The lock on `lockFile` (made when missing), not yet taken.
    explicit FileLock(const QString& lockFile);
    ~FileLock(); // lets the lock go
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, waiting up to timeoutMs while another program holds it.
    // False when it is still held then, or the lock file cannot be opened;
    // Problem() says why, as the end of a sentence about the locked file.
    bool Lock(int timeoutMs);
    QString Problem() const { return m_problem; }

private:
    bool Open();

    QString m_lockFile;
    int m_fd = -1;
    QString m_problem;
};
