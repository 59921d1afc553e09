#include "platform/db/statement_cache.h"

#include <sqlite3.h>

#include <utility>

struct StatementCache::Entry {
    QString Sql;
    sqlite3_stmt* Stmt = nullptr;
    bool Kept = false;  // in the cache; otherwise the use that holds it finalizes it
    bool InUse = false; // handed out and not yet back
};

StatementCache::StatementCache(Prepare prepare, size_t bound)
    : m_prepare(prepare), m_bound(bound) {}

StatementCache::~StatementCache() {
    Clear();
}

StatementCache::Use::Use(Use&& other) noexcept : m_entry(std::exchange(other.m_entry, nullptr)) {}

StatementCache::Use& StatementCache::Use::operator=(Use&& other) noexcept {
    if (this != &other) {
        release();
        m_entry = std::exchange(other.m_entry, nullptr);
    }
    return *this;
}

StatementCache::Use::~Use() {
    release();
}

sqlite3_stmt* StatementCache::Use::get() const {
    return m_entry ? m_entry->Stmt : nullptr;
}

void StatementCache::Use::release() {
    Entry* entry = std::exchange(m_entry, nullptr);
    if (!entry)
        return;
    if (!entry->Kept) {
        sqlite3_finalize(entry->Stmt);
        delete entry;
        return;
    }
    sqlite3_reset(entry->Stmt);
    sqlite3_clear_bindings(entry->Stmt);
    entry->InUse = false;
}

StatementCache::Use StatementCache::Take(sqlite3* db, const QString& sql) {
    const auto found = m_index.find(sql);
    const bool busy = found != m_index.end() && (*found->second)->InUse;
    if (found != m_index.end() && !busy) {
        Entry* entry = found->second->get();
        if (sqlite3_db_handle(entry->Stmt) == db) {
            m_order.splice(m_order.begin(), m_order, found->second);
            entry->InUse = true;
            return Use(entry);
        }
        // Prepared on a connection that is no longer this one's: none of
        // them can be used.
        Clear();
    }
    auto entry = std::make_unique<Entry>();
    entry->Sql = sql;
    entry->Stmt = m_prepare(db, sql);
    entry->InUse = true;
    // A reading inside the rows of another with the same text gets a
    // statement of its own, never the one that reads those rows.
    if (busy || sqlite3_bind_parameter_count(entry->Stmt) == 0 || !MakeRoom())
        return Use(entry.release());
    entry->Kept = true;
    Entry* taken = entry.get();
    m_order.push_front(std::move(entry));
    m_index.emplace(sql, m_order.begin());
    return Use(taken);
}

// Drops the least recently used statement not in use while the cache is full;
// false when every kept statement is in use.
bool StatementCache::MakeRoom() {
    auto it = m_order.end();
    while (m_index.size() >= m_bound) {
        while (it != m_order.begin() && (*std::prev(it))->InUse)
            --it;
        if (it == m_order.begin())
            return false;
        --it;
        m_index.erase((*it)->Sql);
        sqlite3_finalize((*it)->Stmt);
        it = m_order.erase(it);
    }
    return true;
}

void StatementCache::Clear() {
    for (std::unique_ptr<Entry>& entry : m_order) {
        entry->Kept = false;
        if (entry->InUse)
            static_cast<void>(entry.release()); // finalized by the use that holds it
        else
            sqlite3_finalize(entry->Stmt);
    }
    m_order.clear();
    m_index.clear();
}
