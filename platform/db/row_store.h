#pragma once
// Rows of a query result held compactly: each column keeps the distinct values
// it holds once, and each cell is the 4-byte index of its value in its column.
// Results repeat values down their columns (a player's columns over his
// matches, a tournament's over its draw), so a row of 80 columns takes a few
// hundred bytes instead of several kilobytes.
//
// Rows are read from SQLite by a TRowEncoder, which finds the index of each
// value and hands the rows over in batches; the batches can be made on another
// thread and appended here in order (TRowStore::Append), which keeps the
// indices of the two sides in step.

#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct sqlite3_stmt;

// Rows read since the last batch, with the values their columns met for the
// first time (in the order of their indices).
struct TRowBatch {
    std::vector<quint32> Cells; // row after row, one index a column
    std::vector<std::vector<QVariant>> NewValues; // per column
    size_t Rows = 0;
};

class TRowStore {
public:
    // Empties the store for rows of `columns` columns and gives its memory back.
    void Reset(size_t columns);
    size_t size() const { return m_rows; }
    bool empty() const { return m_rows == 0; }
    size_t columns() const { return m_columns; }
    // Bytes the store holds (cells and values; the texts' characters included).
    size_t HeldBytes() const;

    const QVariant& Cell(size_t row, size_t col) const { return m_values[col][CellIndex(row, col)]; }
    // The index of a cell's value in its column's Values: equal indices, equal values.
    quint32 CellIndex(size_t row, size_t col) const {
        const Block& block = blockOf(row);
        return block.Cells[(row - block.FirstRow) * m_columns + col];
    }
    // The distinct values of a column in the order they were met.
    const std::vector<QVariant>& Values(size_t col) const { return m_values[col]; }
    std::vector<QVariant> Row(size_t row) const;

    // Rows the encoder read; batches are appended in the order they were made.
    void Append(TRowBatch&& batch);
    // A row of whole values at the end, or in the place of an existing row.
    void AppendRow(std::span<const QVariant> row);
    void SetRow(size_t row, std::span<const QVariant> values);
    void EraseRow(size_t row);

private:
    // The cells of consecutive rows. A batch's cells become a block as they
    // come, so appending rows never moves or copies the rows before them (a
    // long list grows without pauses while it is shown).
    struct Block {
        size_t FirstRow = 0;
        std::vector<quint32> Cells; // row after row, one index a column
    };
    const Block& blockOf(size_t row) const {
        return m_blocks.size() == 1 ? m_blocks.front() : m_blocks[blockIndexOf(row)];
    }
    size_t blockIndexOf(size_t row) const;
    quint32& cellAt(size_t row, size_t col);

    size_t m_columns = 0;
    size_t m_rows = 0;
    std::vector<Block> m_blocks;
    std::vector<std::vector<QVariant>> m_values;
};

// Reads the rows of a stepped statement into batches for a TRowStore: each
// column's values are looked up among those it met before, so that a value is
// made (a text decoded) once however often it repeats.
class TRowEncoder {
public:
    explicit TRowEncoder(size_t columns);
    ~TRowEncoder();
    TRowEncoder(const TRowEncoder&) = delete;
    TRowEncoder& operator=(const TRowEncoder&) = delete;

    // Adds the statement's current row to the batch being made.
    void AddRow(sqlite3_stmt* stmt);
    size_t PendingRows() const { return m_batch.Rows; }
    // The rows added since the last call.
    TRowBatch TakeBatch();

private:
    struct Column;
    size_t m_columns;
    std::vector<std::unique_ptr<Column>> m_lookup;
    TRowBatch m_batch;
};
