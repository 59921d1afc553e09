#pragma once
// The names of the thirty player categories ("MyCategories.mdb", table
// `categories`), read the first time a window asks for them: a start shows no
// category, so it does not open the categories database for them.

#include <QString>

#include <array>
#include <optional>

class TADOConnection;

using TCategoryNameList = std::array<QString, 30>;

class TCategoryNames {
public:
    explicit TCategoryNames(TADOConnection& categories) : m_categories(categories) {}

    // The names in the order of their ids; a table with fewer than thirty rows
    // leaves the others empty, and so does a connection not yet given its
    // file. A read that fails throws EDatabaseError and is tried again at the
    // next call, except in read-only data, where the database may be missing
    // and cannot be made: the names stay empty there.
    const TCategoryNameList& Get();
    // Names just stored by the program itself.
    void Set(const TCategoryNameList& names) { m_names = names; }
    // The connection now points at another file: read again when asked.
    void Forget() { m_names.reset(); }

private:
    TADOConnection& m_categories;
    std::optional<TCategoryNameList> m_names;
};
