/*
 * Builds and runs the picker's player query, turns its rows into labels that tell namesakes apart,
 * and formats the texts of the player card. The kind number is the key: it chooses both the text
 * in the box and the SQL condition, which RunPlayerList appends to the common select of the tour.
 * Rows are first read and their names counted, because a label depends on the whole list;
 * PlayerListLabel and then AddIdsWhereLabelsCoincide make the labels, here and in FoundPlayers
 * alike. The caller's data set is the shared state: RunPlayerList closes and reopens it for each
 * query, so its former rows are lost.
 */
#include "pickers/player_list_kinds.h"

#include "core/player_names.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Countries of the kinds 5 to 37, in kind order.
constexpr const char* kCountryCodes[] = {
    "usa", "aus", "esp", "rus", "fra", "ger", "ita", "gbr", "bra", "swe", "arg",
    "can", "blr", "ukr", "jpn", "cze", "svk", "sui", "aut", "cro", "chi", "pol",
    "bel", "den", "ned", "fin", "rou", "chn", "kor", "tha", "ind", "srb", "irl"};
constexpr int kCountryCount = int(std::size(kCountryCodes));
// 5 + 33 = 38. Kind 5 + i reads entry i of the table, so a country added or dropped without moving
// the categories stops the build.
static_assert(FirstCountryKind + kCountryCount == FirstCategoryKind);
static_assert(FirstCategoryKind + 30 == PlayerListKindCount);

// A pair is stored under a name holding "/", so the name alone separates singles players from
// pairs.
const QString kSinglesOnly = QStringLiteral(" and name_p not like '%/%'");

// Null and empty text come out alike, so the labels and card texts need only test isEmpty().
QString fieldText(TCustomADODataSet& dataSet, const char* name) {
    TField* field = dataSet.FieldByName(QString::fromLatin1(name));
    return field->IsNull() ? QString() : field->AsString();
}

} // namespace

QString PlayerListCountryCode(int kind) {
    const int index = kind - FirstCountryKind;
    return index >= 0 && index < kCountryCount ? QString::fromLatin1(kCountryCodes[index])
                                               : QString();
}

QString PlayerListKindText(int kind, const TLangTable& langTable,
                           std::span<const QString> categoryNames) {
    if (kind < 0 || kind >= PlayerListKindCount)
        return {};
    // Kind 38 reads name 0. A span shorter than the 30 categories gives an empty text instead of a
    // read past its end.
    if (kind >= FirstCategoryKind) {
        const size_t n = size_t(kind - FirstCategoryKind);
        return n < categoryNames.size() ? categoryNames[n] : QString();
    }
    // Entries 520 to 555 in order, then Serbia (556) and Ireland (558).
    if (kind <= 35)
        return langTable[520 + kind];
    // Kind 36 still fits 520 + kind, but kind 37 would give 557, so its entry is named outright.
    return langTable[kind == 36 ? 556 : 558];
}

// Only the year letters go; the separators stay and become part of what is matched, so
// "yyyy-MM-dd" gives "-12-12" on 12 December.
QString BirthdayDayMonth(const QDate& today, const QString& shortDateFormat) {
    QString format = shortDateFormat;
    format.remove(QStringLiteral("yyyy"));
    format.remove(QStringLiteral("yy"));
    return today.toString(format);
}

// Each condition starts with " and " because it is appended to a where clause that already has
// conditions. An empty result leaves the list unnarrowed.
QString PlayerListKindClause(int kind, const QDate& today) {
    switch (kind) {
    case TopRankedKind:
        return QStringLiteral(" and rank_p>0 and rank_p<501") + kSinglesOnly;
    case TopHundredKind:
        return QStringLiteral(" and rank_p>0 and rank_p<101") + kSinglesOnly;
    case AllSinglesKind:
        return kSinglesOnly;
    case PairsKind:
        return QStringLiteral(" and name_p like '%/%'");
    case BirthdayKind:
        // The stored date is matched as text: on 12 December the pattern is '%12.12.%', whatever
        // the year.
        return QStringLiteral(" and date_p like ") +
               QuotedSql(u'%' + BirthdayDayMonth(today) + u'%');
    default:
        break;
    }
    if (kind >= FirstCountryKind && kind < FirstCategoryKind)
        return QStringLiteral(" and country_p=") + QuotedSql(PlayerListCountryCode(kind));
    // Kind 38 tests cat.cat1 and kind 67 tests cat.cat30. A player without a categories row has
    // null there and is not listed.
    if (kind >= FirstCategoryKind && kind < PlayerListKindCount)
        return QStringLiteral(" and cat.cat%1=true").arg(kind - FirstCategoryKind + 1);
    return {};
}

QString PlayerListCommandText(const QString& tourSuffix, const QString& kindClause) {
    const QString players = QStringLiteral("players_") + tourSuffix;
    // The left join keeps players who have no categories row. The clause is added after the arg()
    // calls because a birthday pattern such as '%12.12.%' has a "%" before digits, the form of
    // arg()'s own place markers.
    return QStringLiteral("select %1.id_p, name_p, country_p, date_p from %1 left join "
                          "categories_%2 as cat on cat.id_p = "
                          "%1.id_p where %1.id_p<>%3 and %1.id_p<>%4 and name_p like :1 "
                          "escape '\\'")
               .arg(players, tourSuffix)
               .arg(OpenSinglesSlotId)
               .arg(OpenDoublesSlotId) +
           kindClause;
}

// An empty search text gives "%%", which matches every name. The escaping in LikeLiteral works
// together with the escape character named in the query.
QString PlayerSearchPattern(const QString& searchText) {
    return u'%' + LikeLiteral(searchText) + u'%';
}

// The text overrides the chosen kind, since a singles kind excludes names with "/" and could never
// find a pair.
int PlayerListKindFor(const QString& searchText, int kind) {
    return searchText.contains(u'/') ? PairsKind : kind;
}

namespace {

// Labels that still read alike (two players of one name and one country with
// no birth date) get the id as well: "Gus Holm (DEN, #12)", so no two rows of
// a list look the same.
void AddIdsWhereLabelsCoincide(QStringList& labels, const QList<int>& ids) {
    QHash<QString, int> counts; // in lower case, as names are compared
    // Counted before any label changes, so all the twins get their id and not just the first.
    for (const QString& label : labels)
        ++counts[label.toLower()];
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QString& label = labels[i];
        // PlayerListLabel already ends a label in the id when country and birth date are unknown;
        // such a label is not given it twice.
        if (counts.value(label.toLower()) < 2 || label.endsWith(QStringLiteral("#%1)").arg(ids[i])))
            continue;
        label = label.endsWith(u')') ? label.chopped(1) + QStringLiteral(", #%1)").arg(ids[i])
                                     : label + QStringLiteral(" (#%1)").arg(ids[i]);
    }
}

} // namespace

TPlayerList RunPlayerList(TCustomADODataSet& dataSet, const QString& tourSuffix,
                          const QString& searchText, int kind, const QDate& today) {
    TPlayerList list;
    list.Kind = PlayerListKindFor(searchText, kind);
    // The old query is closed before its text is replaced, and the value is set after the text
    // whose :1 it fills.
    auto run = [&](const QString& clause) {
        dataSet.Close();
        dataSet.SetCommandText(PlayerListCommandText(tourSuffix, clause));
        dataSet.Parameters()[0].Value = PlayerSearchPattern(searchText);
        dataSet.Open();
    };
    run(PlayerListKindClause(list.Kind, today));
    // Only the two ranked kinds fall back, since a player outside the ranks may still match the
    // text. list.Kind changes too, so the caller can see what was listed.
    if (dataSet.IsEmpty() && !searchText.contains(u'/') &&
        (list.Kind == TopRankedKind || list.Kind == TopHundredKind)) {
        list.Kind = AllSinglesKind;
        run(PlayerListKindClause(AllSinglesKind, today));
    }
    struct Row {
        int Id;
        QString Name, Country, Birth;
    };
    std::vector<Row> rows;
    QHash<QString, int> counts; // names in lower case, as the database compares them
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        TField* id = dataSet.FieldByName(QStringLiteral("id_p"));
        rows.push_back({id->IsNull() ? 0 : id->AsInteger(), fieldText(dataSet, "name_p"),
                        fieldText(dataSet, "country_p"), fieldText(dataSet, "date_p")});
        ++counts[rows.back().Name.toLower()];
    }
    // A stable sort keeps namesakes in the order the database returned them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    // All three lists are filled from the same sorted rows, so one index means the same player in
    // each.
    for (const Row& row : rows) {
        list.Names.append(row.Name);
        list.Ids.append(row.Id);
        list.Labels.append(PlayerListLabel(row.Name, counts.value(row.Name.toLower()) > 1,
                                           row.Country, row.Birth, row.Id));
    }
    AddIdsWhereLabelsCoincide(list.Labels, list.Ids);
    return list;
}

QString PlayerListLabel(const QString& name, bool nameShared, const QString& country,
                        const QString& birthDate, int id) {
    if (!nameShared)
        return name;
    QStringList marks;
    // Trimmed first, so a column holding only blanks counts as unknown and leaves no empty mark
    // between the brackets.
    for (const QString& mark : {country.trimmed(), birthDate.trimmed()})
        if (!mark.isEmpty())
            marks << mark;
    if (marks.isEmpty())
        marks << u'#' + QString::number(id);
    return name + QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + u')';
}

QList<TFoundPlayer> FoundPlayers(TCustomADODataSet& dataSet) {
    QList<TFoundPlayer> found;
    QStringList countries, births;
    QList<bool> shared;
    QHash<QString, int> counts; // names in lower case, as the database compares them
    // The field is optional, hence the null test below. It matters when the set holds only some of
    // the namesakes: a lone "Bo Dane" with namesakes 2 still gets his country and birth date.
    TField* const namesakes = dataSet.FindField(QStringLiteral("namesakes"));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        TField* id = dataSet.FieldByName(QStringLiteral("id_p"));
        found.append({id->IsNull() ? 0 : id->AsInteger(), fieldText(dataSet, "name_p"), {}});
        countries << fieldText(dataSet, "country_p");
        births << fieldText(dataSet, "date_p");
        shared << (namesakes && namesakes->AsInteger() > 1);
        ++counts[found.last().Name.toLower()];
    }
    // A second pass, because the name counts are complete only after the last row.
    for (int i = 0; i < found.size(); ++i)
        found[i].Label =
            PlayerListLabel(found[i].Name, shared[i] || counts.value(found[i].Name.toLower()) > 1,
                            countries[i], births[i], found[i].Id);
    // The labels are copied out and back because the id step works on two parallel lists; the
    // order must not change in between.
    QStringList labels;
    QList<int> ids;
    for (const TFoundPlayer& player : found) {
        labels << player.Label;
        ids << player.Id;
    }
    AddIdsWhereLabelsCoincide(labels, ids);
    for (qsizetype i = 0; i < found.size(); ++i)
        found[i].Label = labels[i];
    return found;
}

// Splits at the first "/" only, so "A/B/C" gives "A" and "B/C". The parts are not trimmed, and
// both outputs stay untouched when it returns false.
bool SplitPairEntry(const QString& entry, QString& first, QString& second) {
    const qsizetype slash = entry.indexOf(u'/');
    if (slash < 0)
        return false;
    first = entry.left(slash);
    second = entry.mid(slash + 1);
    return true;
}

QString FirstPartnerTour(const QString& tourSuffix) {
    return tourSuffix == QLatin1String("mxt") ? QStringLiteral("atp") : tourSuffix;
}

QString SecondPartnerTour(const QString& tourSuffix) {
    return tourSuffix == QLatin1String("mxt") ? QStringLiteral("wta") : tourSuffix;
}

// With no matching row the result has Found false and empty texts, so callers can tell a missing
// player from one whose columns are null.
TCardPlayer ReadCardPlayer(TCustomADODataSet& dataSet, const QString& tourSuffix,
                           const QString& name, int id) {
    OpenPlayerRow(dataSet, tourSuffix, name, id);
    TCardPlayer player;
    if (dataSet.IsEmpty())
        return player;
    player.Found = true;
    player.Country = fieldText(dataSet, "country_p");
    player.BirthDate = fieldText(dataSet, "date_p");
    player.Rank = fieldText(dataSet, "rank_p");
    player.DoublesRank = fieldText(dataSet, "dr_p");
    player.DoublesProgress = fieldText(dataSet, "dp_p");
    player.Prize = fieldText(dataSet, "prize_p");
    return player;
}

QString CardBirthText(const QString& birthDate) {
    return birthDate.isEmpty() ? QStringLiteral("N/A") : birthDate;
}

QString CardRankText(const QString& rank, const QString& doublesRank) {
    // Each rank is replaced on its own: "5" and an empty doubles rank give "5  |  >900".
    auto shown = [](const QString& r) { return r.isEmpty() ? QStringLiteral(">900") : r; };
    return shown(rank) + QStringLiteral("  |  ") + shown(doublesRank);
}

QString CardDoublesText(const QString& doublesRank, const QString& doublesProgress) {
    double progress = 0;
    // The progress text carries whichever separator the database layer wrote.
    const bool gained = (TryStrToFloat(doublesProgress, progress, u'.') ||
                         TryStrToFloat(doublesProgress, progress, u',')) &&
                        progress >= 1;
    const QString text = doublesRank + QStringLiteral(" (") +
                         (gained ? QStringLiteral("+") : QString()) + doublesProgress + u')';
    // Two empty texts leave just " ()", which is how the player without any doubles data is
    // recognised.
    return text == QLatin1String(" ()") ? QStringLiteral(">900") : text;
}
