/*
 * Reads the category names from the database when first needed and answers later requests from the
 * stored list.
 */
#include "app/category_names.h"

#include "platform/db/ado.h"

const TCategoryNameList& TCategoryNames::Get() {
    if (m_names)
        return *m_names;
    // Before the user's databases are opened there is nothing to read yet.
    static const TCategoryNameList none;
    // This empty list is not stored, so the next call looks again.
    if (m_categories.ConnectionString.isEmpty())
        return none;
    TCategoryNameList names;
    TADODataSet table;
    table.Connection = &m_categories;
    table.SetCommandText(QStringLiteral("select id_cat, name_cat from categories order by id_cat"));
    try {
        table.Open();
    } catch (const EDatabaseError&) {
        if (DatabasesReadOnlyReason().isEmpty())
            throw;
        // Storing the empty names stops further read attempts until Forget.
        return *(m_names = names);
    }
    for (QString& name : names) {
        if (table.Eof())
            break;
        name = table.FieldByName(QStringLiteral("name_cat"))->AsString();
        table.Next();
    }
    table.Close();
    return *(m_names = names);
}
