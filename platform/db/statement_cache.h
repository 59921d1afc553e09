#pragma once
// Prepared statements a connection keeps for texts it runs again and again
// with other values (a data set closed, given a new parameter and opened again;
// the lines of an update script). Preparing parses the text and builds its
// program anew every time; a kept statement skips both.

#include <QHashFunctions> // std::hash of QString
#include <QString>

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class StatementCache {
    struct Entry;

public:
    // Prepares the one statement of an SQLite text on a connection; throws
    // when it cannot.
    using Prepare = sqlite3_stmt* (*)(sqlite3* db, const QString& sql);

    // At most `bound` statements are kept.
    StatementCache(Prepare prepare, size_t bound);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // One use of a prepared statement, from the first binding to the last
    // row. When the use ends (also by an exception) the statement is reset and
    // its values unbound: it holds no read snapshot or lock, and the next use
    // starts from clean parameters. A kept statement goes back to the cache;
    // any other is finalized.
    class Use {
    public:
        Use() = default;
        Use(Use&& other) noexcept;
        Use& operator=(Use&& other) noexcept;
        ~Use();
        sqlite3_stmt* get() const;

    private:
        friend class StatementCache;
        explicit Use(Entry* entry) : m_entry(entry) {}
        void release();
        Entry* m_entry = nullptr;
    };

    // The statement of `sql` on `db` for one use: the kept one when it is not
    // in use, else a new one. A statement with parameters is kept (dropping
    // the least recently used statement not in use when the cache is full); a
    // text with none is mostly written once with its values in it, so it is not.
    Use Take(sqlite3* db, const QString& sql);
    // Finalizes every kept statement. One in use is finalized when its use
    // ends, and is no longer kept.
    void Clear();

private:
    using Order = std::list<std::unique_ptr<Entry>>; // most recently used first
    Prepare m_prepare;
    size_t m_bound;
    Order m_order;
    std::unordered_map<QString, Order::iterator> m_index;
    bool MakeRoom();
};
