#include "data/result_entry.h"

#include "core/score_text.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"

#include <QRegularExpression>
#include <QStringList>

QString PastedScore(const QString& clipboard) {
    QString score = NormalizeScore(clipboard.trimmed().toLower());
    score.replace(QStringLiteral(" ("), QStringLiteral("("));
    score.replace(u':', u'-');
    return score;
}

QString MirrorScore(const QString& score) {
    if (score.isEmpty())
        return score;
    QStringList tokens = score.split(u' ');
    for (QString& token : tokens) {
        // A match tie-break keeps its brackets around the swapped points.
        if (token.startsWith(u'[') && token.endsWith(u']')) {
            const QStringList points = token.mid(1, token.size() - 2).split(u'-');
            if (points.size() == 2)
                token = u'[' + points[1] + u'-' + points[0] + u']';
            continue;
        }
        const qsizetype dash = token.indexOf(u'-');
        if (dash < 0)
            continue;
        const qsizetype paren = token.indexOf(u'(');
        // A tie-break part "(5)" stays behind the swapped pair.
        const qsizetype end = paren > dash ? paren : token.size();
        const QString left = token.left(dash);
        const QString right = token.mid(dash + 1, end - dash - 1);
        token = right + u'-' + left + token.mid(end);
    }
    return tokens.join(u' ');
}

namespace {

// The most sets a match has.
constexpr int kMostSets = 5;

// True when every token is a set ("6-4", "7-6(5)") or a match tie-break
// ("[10-8]") of at most two-digit numbers, there are at most five of them, and
// a word that ends the match early comes last, if at all.
bool IsScoreText(const QString& score) {
    static const QRegularExpression set(QRegularExpression::anchoredPattern(
        QStringLiteral(R"([0-9]{1,2}-[0-9]{1,2}(\([0-9]{1,2}\))?)")));
    static const QRegularExpression tiebreak(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(\[[0-9]{1,2}-[0-9]{1,2}\])")));
    static const QStringList endings = {"ret.", "def.", "disq.", "disq", "w/o", "n/p"};
    const QStringList tokens = score.split(u' ');
    int sets = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        if (endings.contains(token)) {
            if (i + 1 != tokens.size())
                return false;
        } else if (set.match(token).hasMatch() || tiebreak.match(token).hasMatch()) {
            if (++sets > kMostSets)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int ResultScoreError(const QString& score) {
    if (score.isEmpty())
        return 811;
    if (score.contains(QStringLiteral("ret")) && !score.contains(QStringLiteral("ret.")))
        return 812;
    QString sets;
    try {
        TotalGames(score);
        GamesPlayed(score);
        sets = SetScore(score);
    } catch (const EConvertError&) {
        return 815;
    }
    if (!IsScoreText(score))
        return 815;
    static const QStringList lost = {"0-2", "1-2", "0-3", "1-3", "2-3"};
    static const QStringList unfinished = {"0-0", "1-0", "4-0", "5-0", "0-1", "0-4",
                                           "0-5", "4-1", "1-1", "2-2", "3-3"};
    if (lost.contains(sets))
        return 813;
    if (unfinished.contains(sets))
        return 814;
    return 0;
}

void SaveResult(TADOConnection& db, const QString& tour, const TResultMatch& match, int winner,
                int loser, const QString& score, double date) {
    db.BeginTrans();
    try {
        db.Execute(QStringLiteral("insert into games_%1 values (:1,:2,:3,:4,:5,:6)").arg(tour),
                   {winner, loser, match.TourId, match.Round, score, date});
        // The row names the winner first afterwards; it is found by the sides it
        // held and only while it is still unplayed, so a match is never saved twice.
        const int changed = db.Execute(
            QStringLiteral("update today_%1 set id1=:1,id2=:2,result=:3 where id1=:4 and id2=:5 "
                           "and round=:6 and draw=:7 and tour=:8 and result=''")
                .arg(tour),
            {winner, loser, score, match.RowId1, match.RowId2, match.Round, match.Draw,
             match.TourId});
        if (changed != 1)
            throw EDatabaseError(QStringLiteral("The draw no longer holds this match unplayed."));
        AdvanceWinner(db, tour, match.TourId, match.Round, match.Draw,
                      NextRound(db, tour, match.TourId, match.Round, match.Doubles), winner,
                      match.Doubles);
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}
