#pragma once
// A lock that programs changing one file (two copies of the program writing
// the settings) take before they read and write it. It is held by the system
// on an open lock file beside that file, so it ends with the program that
// holds it however that program ends: a lock left by a program that was killed
// is no lock, and is taken at once. The lock file itself stays, empty.
//
// A program that finds the lock held waits in the system's own call, which
// wakes the waiting programs the moment the lock is let go: each gets it in
// turn, instead of the program that let it go taking it again at once while
// the others look only now and then.

#include <QString>

#include <functional>

class FileLock {
public:
    // The lock on `lockFile` (made when missing), not yet taken.
    explicit FileLock(const QString& lockFile);
    ~FileLock(); // lets the lock go
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The longest a program waits for the lock in all, however long the others
    // go on changing the file.
    static constexpr int MostWaitMs = 30000;

    // Takes the lock, waiting up to timeoutMs while another program holds it.
    // When `othersGoOn` is given it is asked at that deadline, and at each one
    // after it, whether the programs holding the lock still make progress (the
    // file they change changed since it was last asked): while they do, the
    // wait goes on, up to MostWaitMs in all, so a program is refused only by a
    // lock that one holder keeps. False when the lock is still held then, or
    // the lock file cannot be opened; Problem() says why, as the end of a
    // sentence about the locked file.
    bool Lock(int timeoutMs, const std::function<bool()>& othersGoOn = {});
    QString Problem() const { return m_problem; }

private:
    bool Open(int timeoutMs);

    QString m_lockFile;
    int m_fd = -1;
    QString m_problem;
};
