/*
 * Reads and changes a table of links through a connection that the caller chooses, so the same
 * functions serve both databases. The category readers share firstColumn, which runs a query and
 * returns its first column as text. New links take their id from the highest one stored;
 * NumberUserLinks repairs rows without an id and should run before links are updated or deleted by
 * id.
 */
#include "online/links_catalogue.h"

#include "platform/db/ado.h"

namespace {

// params[0] fills :1, params[1] fills :2 and so on, so the list must follow the numbering in the
// SQL. No rows give an empty list.
QStringList firstColumn(TADOConnection& db, const QString& sql, const QVariantList& params) {
    TADODataSet query;
    query.Connection = &db;
    query.SetCommandText(sql);
    for (int i = 0; i < params.size(); ++i)
        query.Parameters()[i].Value = params[i];
    query.Open();
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.Fields(0)->AsString();
    return values;
}

} // namespace

int LinksLanguage(const QString& languageCode) {
    return languageCode == QStringLiteral("r") ? 1 : 0;
}

QStringList MainLinkCategories(TADOConnection& db, int language) {
    return firstColumn(db,
                       QStringLiteral("select distinct category from links where lang_id=8 or "
                                      "lang_id=:1"),
                       {language});
}

QStringList UserLinkCategories(TADOConnection& db) {
    return firstColumn(db, QStringLiteral("select distinct category from links"), {});
}

QList<TLink> LinksOfCategory(TADOConnection& db, const QString& category, int language) {
    TADODataSet query;
    query.Connection = &db;
    query.SetCommandText(QStringLiteral("select id, name, link from links where category=:1 and "
                                        "(lang_id=8 or lang_id=:2)"));
    query.Parameters()[0].Value = category;
    query.Parameters()[1].Value = language;
    query.Open();
    QList<TLink> links;
    // User stays false here whichever database is read; the caller marks the person's own links.
    for (query.First(); !query.Eof(); query.Next())
        links.append({query.Fields(0)->AsInteger(), query.Fields(1)->AsString(),
                      query.Fields(2)->AsString(), false});
    return links;
}

int AddUserLink(TADOConnection& db, const QString& category, const QString& name,
                const QString& link) {
    const QStringList top = firstColumn(db, QStringLiteral("select max(id) from links"), {});
    // With 7 as the highest id the new link gets 8. A text that is not a number converts to 0, so
    // numbering then starts at 1.
    const int id = (top.isEmpty() ? 0 : top.first().toInt()) + 1;
    // The insert names no columns, so the values must keep the table's column order.
    // LinksOfCategory accepts language 8 whatever the interface language.
    db.Execute(QStringLiteral("insert into links values (:1, 8, :2, :3, :4)"),
               {id, category, name, link});
    return id;
}

void UpdateUserLink(TADOConnection& db, int id, const QString& category, const QString& name,
                    const QString& link) {
    db.Execute(QStringLiteral("update links set category=:1, name=:2, link=:3 where id=:4"),
               {category, name, link, id});
}

void DeleteUserLink(TADOConnection& db, int id) {
    db.Execute(QStringLiteral("delete from links where id=:1"), {id});
}

void NumberUserLinks(TADOConnection& db) {
    // Rows written without an id (0) get ids above every one in use, so each
    // link can be changed on its own.
    db.ExecuteNative(QStringLiteral("update links set id = (select coalesce(max(id), 0) from "
                                    "links) + rowid where id = 0 or id is null"));
}
