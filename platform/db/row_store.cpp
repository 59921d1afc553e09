/*
 * Holds query results as indices into per-column value lists, and turns SQLite rows into that
 * form. The encoder numbers a column's new values from 0 upwards and lays them in its batch;
 * Append puts them at the end of the store's list, where their places equal those numbers. This
 * holds only if the store was Reset to the encoder's column count and takes that encoder's batches
 * in order, with no AppendRow or SetRow in between, since those two add values the encoder does
 * not count.
 */
#include "platform/db/row_store.h"

#include "platform/db/sqlite_value.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Stores of at least this many cells give their memory back to the system when
// they are emptied: the heap would otherwise keep it for the next large list.
constexpr size_t kTrimCells = 1u << 20;

// toString and toByteArray return copies that share the held buffer, so the capacity read here is
// that of the stored value and no characters are copied.
size_t variantBytes(const QVariant& value) {
    size_t bytes = sizeof(QVariant);
    if (value.typeId() == QMetaType::QString)
        bytes += size_t(value.toString().capacity()) * sizeof(QChar);
    else if (value.typeId() == QMetaType::QByteArray)
        bytes += size_t(value.toByteArray().capacity());
    return bytes;
}

// Lets Texts be searched with a string_view straight from SQLite's buffer; a std::string is built
// only for a text not met before.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

} // namespace

// ---- Store -------------------------------------------------------------------

void TRowStore::Reset(size_t columns) {
    // Must be worked out before the counts are cleared below. With 80 columns the limit of
    // 1,048,576 cells is reached at 13,108 rows.
    const bool large = m_rows * m_columns >= kTrimCells;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<Block>().swap(m_blocks);
    std::vector<std::vector<QVariant>>().swap(m_values);
    m_columns = columns;
    m_rows = 0;
    m_values.resize(columns);
#ifdef __GLIBC__
    if (large)
        malloc_trim(0);
#else
    (void)large;
#endif
}

// Counts reserved but unused room as well: variantBytes covers the filled places of a value list,
// the capacity difference the rest. Characters shared by two values are counted for both, so the
// sum is an estimate.
size_t TRowStore::HeldBytes() const {
    size_t bytes = m_blocks.capacity() * sizeof(Block);
    for (const Block& block : m_blocks)
        bytes += block.Cells.capacity() * sizeof(quint32);
    for (const auto& values : m_values) {
        bytes += (values.capacity() - values.size()) * sizeof(QVariant);
        for (const QVariant& value : values)
            bytes += variantBytes(value);
    }
    return bytes;
}

size_t TRowStore::blockIndexOf(size_t row) const {
    // The last block that starts at or before the row.
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                        [](size_t r, const Block& b) { return r < b.FirstRow; });
    // With blocks starting at rows 0, 100 and 250, row 120 finds the block at 250 as the first one
    // after it, and the result is 2 - 1 = 1. The row must exist: in a store without blocks the
    // subtraction would wrap round.
    return size_t(after - m_blocks.begin()) - 1;
}

quint32& TRowStore::cellAt(size_t row, size_t col) {
    Block& block = m_blocks[blockIndexOf(row)];
    return block.Cells[(row - block.FirstRow) * m_columns + col];
}

std::vector<QVariant> TRowStore::Row(size_t row) const {
    std::vector<QVariant> values;
    values.reserve(m_columns);
    for (size_t c = 0; c < m_columns; ++c)
        values.push_back(Cell(row, c));
    return values;
}

void TRowStore::Append(TRowBatch&& batch) {
    for (size_t c = 0; c < m_columns && c < batch.NewValues.size(); ++c) {
        auto& into = m_values[c];
        into.insert(into.end(), std::make_move_iterator(batch.NewValues[c].begin()),
                    std::make_move_iterator(batch.NewValues[c].end()));
    }
    // New values are taken over even from a batch without rows, but such a batch adds no block.
    if (batch.Rows == 0)
        return;
    // The block starts at the row count before this batch, so m_rows may grow only afterwards.
    m_blocks.push_back({m_rows, std::move(batch.Cells)});
    m_rows += batch.Rows;
}

void TRowStore::AppendRow(std::span<const QVariant> row) {
    if (m_blocks.empty())
        m_blocks.push_back({0, {}});
    // The new row joins the last block. Its cells must exist before SetRow writes their indices
    // through cellAt.
    m_blocks.back().Cells.resize(m_blocks.back().Cells.size() + m_columns);
    ++m_rows;
    SetRow(m_rows - 1, row);
}

void TRowStore::SetRow(size_t row, std::span<const QVariant> values) {
    // An edited row's values join their columns' lists; they are not looked up.
    for (size_t c = 0; c < m_columns && c < values.size(); ++c) {
        // The index is the list's size before the push, which is the place the new value gets. The
        // old value stays in the list because other cells may share its index. After an edit a
        // list can hold equal values twice, so different indices do not prove different values.
        cellAt(row, c) = quint32(m_values[c].size());
        m_values[c].push_back(values[c]);
    }
}

// Removes the row's cells only; its values stay in the column lists, where other rows may use
// them. With blocks at 0, 100 and 250, erasing row 120 cuts the cells at offset 20 * m_columns of
// the second block and moves the third block's start to 249.
void TRowStore::EraseRow(size_t row) {
    const size_t at = blockIndexOf(row);
    Block& block = m_blocks[at];
    const auto first = block.Cells.begin() + std::ptrdiff_t((row - block.FirstRow) * m_columns);
    block.Cells.erase(first, first + std::ptrdiff_t(m_columns));
    for (size_t later = at + 1; later < m_blocks.size(); ++later)
        --m_blocks[later].FirstRow;
    // Once the last row is gone no block is left, which is the state AppendRow tests for.
    if (block.Cells.empty())
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(at));
    --m_rows;
}

// ---- Encoder -----------------------------------------------------------------

// The values one column met, by kind, with the index each was given.
struct TRowEncoder::Column {
    quint32 Next = 0;
    // Wider than an index, so that -1 can mean "no null met yet" without taking away a usable
    // index.
    qint64 NullIndex = -1;
    std::unordered_map<qint64, quint32> Integers;
    std::unordered_map<quint64, quint32> Floats; // by their bits
    std::unordered_map<std::string, quint32, StringHash, std::equal_to<>> Texts;
    // The last value read: a column often repeats it row after row.
    int LastType = -1;
    // A copy, because SQLite's own buffer does not outlive the next step of the statement.
    std::string LastText;
    quint32 LastIndex = 0;

    // The value's number is Next before the increment. Values must be added here and nowhere else,
    // or the numbers drift from the places in the store's list.
    quint32 add(std::vector<QVariant>& newValues, QVariant&& value) {
        newValues.push_back(std::move(value));
        return Next++;
    }

    quint32 indexOf(sqlite3_value* value, std::vector<QVariant>& newValues) {
        const int type = sqlite3_value_type(value);
        switch (type) {
        case SQLITE_NULL:
            if (NullIndex < 0)
                NullIndex = add(newValues, QVariant());
            return quint32(NullIndex);
        case SQLITE_INTEGER: {
            const qint64 number = sqlite3_value_int64(value);
            // Next is entered as the index before the value is added; add then hands out that same
            // number and moves on.
            const auto [at, isNew] = Integers.try_emplace(number, Next);
            if (isNew)
                add(newValues, ReadSqliteValue(value));
            return at->second;
        }
        case SQLITE_FLOAT: {
            const double number = sqlite3_value_double(value);
            // Keys are compared by bit pattern, so 0.0 and -0.0 stay two values, where comparing
            // them as doubles would merge them.
            quint64 bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            const auto [at, isNew] = Floats.try_emplace(bits, Next);
            if (isNew)
                add(newValues, ReadSqliteValue(value));
            return at->second;
        }
        case SQLITE_TEXT: {
            const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                        size_t(sqlite3_value_bytes(value)));
            // LastType is -1 until a text has been read; without that test an empty first text
            // would match the still empty LastText and get an index nobody assigned. Nulls and
            // numbers in between leave the remembered text in place.
            if (LastType == SQLITE_TEXT && text == LastText)
                return LastIndex;
            auto at = Texts.find(text);
            if (at == Texts.end())
                at = Texts.emplace(std::string(text), add(newValues, ReadSqliteValue(value))).first;
            LastType = SQLITE_TEXT;
            LastText.assign(text);
            LastIndex = at->second;
            return LastIndex;
        }
        default: // a blob is kept as it is
            // Blobs have no lookup, so a repeated blob takes a new index and a new copy each time.
            return add(newValues, ReadSqliteValue(value));
        }
    }
};

TRowEncoder::TRowEncoder(size_t columns) : m_columns(columns) {
    for (size_t c = 0; c < columns; ++c)
        m_lookup.push_back(std::make_unique<Column>());
    m_batch.NewValues.resize(columns);
}

// Defined here because destroying the lookups needs the full Column type, which the header only
// declares.
TRowEncoder::~TRowEncoder() = default;

// sqlite3_column_value gives a value object that is not protected by a lock, and none is taken
// here: the caller must hold the connection's mutex, and the statement must stand on a row.
void TRowEncoder::AddRow(sqlite3_stmt* stmt) {
    for (size_t c = 0; c < m_columns; ++c)
        m_batch.Cells.push_back(m_lookup[c]->indexOf(sqlite3_column_value(stmt, int(c)),
                                                     m_batch.NewValues[c]));
    ++m_batch.Rows;
}

// Only the batch starts afresh; the lookups and their numbering go on. If a column's first batch
// brought 3 values, its next new value gets index 3, the place Append will give it.
TRowBatch TRowEncoder::TakeBatch() {
    // The batch's cells are kept as they are: no room left over for rows
    // that did not come.
    if (m_batch.Cells.capacity() > m_batch.Cells.size() + m_batch.Cells.size() / 8)
        m_batch.Cells.shrink_to_fit();
    TRowBatch batch = std::move(m_batch);
    // Moving leaves the plain row count as it was, so the batch has to be reset for Rows to return
    // to 0.
    m_batch = {};
    m_batch.NewValues.resize(m_columns);
    return batch;
}
