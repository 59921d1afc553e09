#pragma once
// The links catalogue without its window: the maker's links (table `links` of
// the tennis database, read only) and the user's own in "mylinks.mdb". Every
// value enters SQL as a bound parameter; a user link is changed and deleted
// by its id.

#include <QList>
#include <QString>
#include <QStringList>

class TADOConnection;

struct TLink {
    int Id = 0;
    QString Name;
    QString Link;
    bool User = false; // kept in the user's database
};

// 1 for the Russian interface (language code "r"), 0 for every other one.
int LinksLanguage(const QString& languageCode);
// Categories in the order of the answer: the maker's for every language (8)
// and the interface's own; the user's all.
QStringList MainLinkCategories(TADOConnection& db, int language);
QStringList UserLinkCategories(TADOConnection& db);
// The links of a category, for every language and the interface's own.
QList<TLink> LinksOfCategory(TADOConnection& db, const QString& category, int language);

// The user's links: a new one gets the next free id and language 8.
int AddUserLink(TADOConnection& db, const QString& category, const QString& name,
                const QString& link);
void UpdateUserLink(TADOConnection& db, int id, const QString& category, const QString& name,
                    const QString& link);
void DeleteUserLink(TADOConnection& db, int id);
// Gives rows stored without an id (0) ids of their own.
void NumberUserLinks(TADOConnection& db);
