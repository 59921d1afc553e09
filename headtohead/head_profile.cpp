/*
 * Reads player rows from the tour's tables and turns them into the texts of the profile cards.
 * Both read functions build their query on profileSelect and convert records with readRow; they
 * close the data set before and after use, so whatever the caller had open in it is gone. The text
 * functions work on rows or labels already read and need no database.
 */
#include "headtohead/head_profile.h"

#include "core/program_context.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"

namespace {

// Table names cannot be bound as parameters, so the tour suffix is joined into the text: "atp"
// gives players_atp and categories_atp. The left join keeps players without a category row. The
// text ends in "where ", so a condition must follow.
QString profileSelect(const QString& t) {
    return QStringLiteral("select player.*, cat.* from players_") + t +
           QStringLiteral(" as player left join categories_") + t +
           QStringLiteral(" as cat on cat.id_p = player.id_p where ");
}

// Converts the current record without checking that there is one; callers test IsEmpty or Eof
// first.
THeadProfileRow readRow(TADODataSet& data) {
    THeadProfileRow row;
    row.Found = true;
    // Both joined tables have an id_p, hence the table name in front.
    row.Id = data.FieldByName(QStringLiteral("player.id_p"))->AsInteger();
    row.Name = data.FieldByName(QStringLiteral("name_p"))->AsString();
    row.Points = data.FieldByName(QStringLiteral("point_p"))->AsInteger();
    row.Prize = data.FieldByName(QStringLiteral("prize_p"))->AsFloat();
    row.DoublesRank = data.FieldByName(QStringLiteral("dr_p"))->AsInteger();
    row.DoublesPoints = data.FieldByName(QStringLiteral("do_p"))->AsFloat();
    row.BirthDate = data.FieldByName(QStringLiteral("date_p"))->AsString();
    // Columns cat1 to cat30 go to indexes 0 to 29. A missing column, or the nulls of a player
    // without a category row, leaves the flag false.
    for (int i = 0; i < 30; ++i)
        if (TField* flag = data.FindField(QStringLiteral("cat%1").arg(i + 1)))
            row.Categories[size_t(i)] = !flag->IsNull() && flag->AsBoolean();
    return row;
}

QString wholeText(double value) {
    return FloatToStr(value, u'.');
}

} // namespace

THeadProfileRow ReadProfileById(TADODataSet& data, const QString& tourSuffix, int id) {
    data.Close();
    data.SetCommandText(profileSelect(tourSuffix) + QStringLiteral("player.id_p=:1"));
    data.Parameters()[0].Value = id;
    data.Open();
    const THeadProfileRow row = data.IsEmpty() ? THeadProfileRow() : readRow(data);
    data.Close();
    return row;
}

THeadProfileRow ReadProfileByName(TADODataSet& data, const QString& tourSuffix,
                                  const QString& name) {
    // Returns before the data set is touched, so here an open query stays open.
    if (name.isEmpty())
        return {};
    data.Close();
    data.SetCommandText(profileSelect(tourSuffix) +
                        QStringLiteral("player.name_p=:1 order by player.id_p"));
    data.Parameters()[0].Value = name;
    data.Open();
    THeadProfileRow chosen;
    for (data.First(); !data.Eof(); data.Next()) {
        const THeadProfileRow row = readRow(data);
        // The first row is only a fallback. If ids 5, 9 and 12 share the name and only 9 has
        // doubles points, 9 is returned; if none has doubles data, 5 is.
        if (!chosen.Found)
            chosen = row;
        if (row.DoublesRank > 0 || row.DoublesPoints > 0) {
            chosen = row;
            break;
        }
    }
    data.Close();
    return chosen;
}

QString CategoryLines(const std::array<bool, 30>& flags, const std::array<QString, 30>& names) {
    QString lines;
    for (const QString& name : CategoryNameList(flags, names))
        lines += name + u'\n';
    return lines;
}

QStringList CategoryNameList(const std::array<bool, 30>& flags,
                             const std::array<QString, 30>& names) {
    QStringList list;
    for (size_t i = 0; i < 30; ++i)
        if (flags[i])
            list << names[i];
    return list;
}

THeadMemberTexts MemberTexts(const THeadProfileRow& first, const THeadProfileRow& second,
                             const QString& tourSuffix) {
    // A missing row also has rank 0, so ranks 12 and 0 give "12/>900".
    const auto rank = [](const THeadProfileRow& m) {
        return m.DoublesRank == 0 ? QStringLiteral(">900") : QString::number(m.DoublesRank);
    };
    const auto prize = [](const THeadProfileRow& m) {
        return m.Prize == 0 ? QStringLiteral("N/A")
                            : MoneyText(m.Prize, programContext().Decimal());
    };
    const bool men = tourSuffix == u"atp";
    const auto points = [men](const THeadProfileRow& m) {
        if (m.DoublesPoints == 0)
            return QStringLiteral("N/A");
        // The cast comes before the division, so the hundreds are cut, not rounded: 1299 points
        // show as 12, and anything from 1 to 99 as 0.
        return men ? wholeText(m.DoublesPoints) : QString::number(qint64(m.DoublesPoints) / 100);
    };
    return {rank(first) + u'/' + rank(second), prize(first) + u'/' + prize(second),
            points(first) + u'/' + points(second)};
}

// The same labels mean different things in the two modes: Label5 and Label11 hold countries in
// singles but the second members' birth dates in doubles, where the countries come from RankLabel2
// and RankLabel4. The rank texts therefore stay empty for teams.
THeadCardTexts HeadCardTexts(const THeadSubject& s, bool doubles) {
    THeadCardTexts card;
    if (!doubles) {
        card.Birthdate1 = s.Label3;
        card.Birthdate2 = s.Label9;
        card.CountryCaption = s.Label6;
        card.Country1 = s.Label5;
        card.Country2 = s.Label11;
        card.RankCaption1 = s.RankLabel1;
        card.RankCaption2 = s.RankLabel3;
        card.Rank1 = s.RankLabel2;
        card.Rank2 = s.RankLabel4;
        return card;
    }
    card.Birthdate1 = s.Label3 + u'/' + s.Label5;
    card.Birthdate2 = s.Label9 + u'/' + s.Label11;
    card.CountryCaption = s.RankLabel1;
    card.Country1 = s.RankLabel2;
    card.Country2 = s.RankLabel4;
    return card;
}
