#pragma once
// Another program holding a database file, as SQLite's exclusive locking mode
// holds it ("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"), until this
// object ends. The holder is a child process; the constructor returns once it
// holds the file.

#include <QString>

#include <sys/types.h>

class HeldDatabase {
public:
    explicit HeldDatabase(const QString& file);
    ~HeldDatabase(); // the holder ends, and the file is free
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    // True once the holder holds the file.
    bool Held() const { return m_held; }

private:
    pid_t m_child = -1;
    int m_release = -1; // closed to let the holder end
    bool m_held = false;
};
