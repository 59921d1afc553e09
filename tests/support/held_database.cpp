/*
 * Forks a child that locks the database, reports the outcome over one pipe and then waits on a
 * second one until the parent lets go.
 */
#include "tests/support/held_database.h"

#include <QFile>

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

HeldDatabase::HeldDatabase(const QString& file) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
        return;
    const QByteArray name = QFile::encodeName(file);
    m_child = ::fork();
    if (m_child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        sqlite3* db = nullptr;
        const bool held =
            sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "SELECT count(*) FROM sqlite_master;",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
        const char byte = held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &byte, 1);
        char end = 0;
        // Returns 0 once the parent closes its end. The child closed its own copy of that end
        // above, or it would wait for ever.
        [[maybe_unused]] const ssize_t got = ::read(release[0], &end, 1); // until released
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char byte = 0;
    // If the child dies before it writes, this reads end of file instead of hanging, as the
    // parent's ready[1] is closed.
    m_held = m_child > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
}

HeldDatabase::~HeldDatabase() {
    // Close before waitpid: the child waits for this, so the other order would deadlock.
    if (m_release >= 0)
        ::close(m_release);
    if (m_child > 0)
        ::waitpid(m_child, nullptr, 0);
}
