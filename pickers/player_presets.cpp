/*
 * Lists, reads, saves and deletes the rows of player_presets, and copies preset flags to and from
 * check boxes. Reading goes by column name but the insert goes by column position, so the values
 * in SavePlayerPreset must keep the table's order. Seasons beyond the fixed year columns are
 * packed into two whole numbers on saving and unpacked on reading. The reading functions close and
 * reuse the caller's data set, while changes go through a connection. LoadPlayerPreset reports
 * failures to the user; the other database functions let exceptions reach the caller.
 */
#include "pickers/player_presets.h"

#include "core/flag_text.h"
#include "core/language_table.h"
#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>

namespace {

// Entry i belongs to flag i of TPlayerPreset::Courts, and the insert writes the flags in that same
// order. The category names below follow the same rule.
const char* const kCourtColumns[] = {"HARD", "CLAY", "IHARD", "CARPET", "GRASS", "ACRYLIC"};
const char* const kCategoryColumns[] = {"GS", "MS", "WS", "CS", "QL", "DC", "FS", "NE"};

// The whole trimmed text must be a number: " 7 " gives 7, but "7a" gives 0, as do empty and
// overflowing texts.
int leadingNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Flags joined by "," as the insert writes them.
template <size_t N> QString flagList(const std::array<bool, N>& flags) {
    QStringList texts;
    for (bool flag : flags)
        texts << FlagToText(flag);
    return texts.join(u',');
}

// The later seasons of a preset as the two reserved columns hold them: how
// many it names, and their boxes as bits.
struct TLaterSeasons {
    qint64 Count = 0;
    qint64 Bits = 0;
};

// Season k becomes bit k: true, false, true gives Count 3 and Bits 1 + 4 = 5. The count is needed
// because a trailing unchecked season leaves no bit. Seasons past PresetLaterSeasonsMax are
// dropped.
TLaterSeasons packLaterSeasons(const QList<bool>& seasons) {
    TLaterSeasons packed;
    packed.Count = qMin<qint64>(seasons.size(), PresetLaterSeasonsMax);
    // The 1 is widened before the shift, since a plain int could not reach the upper bits of the
    // 64-bit value.
    for (int k = 0; k < packed.Count; ++k)
        if (seasons[k])
            packed.Bits |= qint64(1) << k;
    return packed;
}

// A count outside the columns' span names no season.
QList<bool> unpackLaterSeasons(qint64 count, qint64 bits) {
    QList<bool> seasons;
    // The bound also keeps the shift below within what packLaterSeasons can have written. A count
    // of 0 is the normal case of a preset with no later seasons.
    if (count <= 0 || count > PresetLaterSeasonsMax)
        return seasons;
    for (int k = 0; k < count; ++k)
        seasons << (((bits >> k) & 1) != 0);
    return seasons;
}

// A braced list cannot be deduced as a std::array, so loose flags need this overload beside the
// template.
QString flagList(std::initializer_list<bool> flags) {
    QStringList texts;
    for (bool flag : flags)
        texts << FlagToText(flag);
    return texts.join(u',');
}

} // namespace

// Both outputs are zeroed first, so each early return leaves usable indexes. "3|2" gives 3 and 2,
// "3" gives 3 and 0, "|2" gives 0 and 2, and "3|" gives 3 and 0.
void SplitListKindText(const QString& text, int& listKind, int& firstSet) {
    listKind = 0;
    firstSet = 0;
    if (text.isEmpty())
        return;
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0) {
        listKind = leadingNumber(text);
        return;
    }
    if (bar > 0)
        listKind = leadingNumber(text.left(bar));
    if (bar < text.size() - 1)
        firstSet = leadingNumber(text.mid(bar + 1));
}

QString ListKindText(int listKind, int firstSet) {
    return QString::number(listKind) + u'|' + QString::number(firstSet);
}

int PresetIndex(const QString& text) {
    return leadingNumber(text);
}

QStringList PlayerPresetNames(TCustomADODataSet& dataSet) {
    dataSet.Close();
    dataSet.SetCommandText(
        QStringLiteral("select name_preset from player_presets order by name_preset"));
    dataSet.Open();
    QStringList names;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        names << dataSet.Fields(0)->AsString();
    return names;
}

// Returns false when no row bears the name. The row is collected in a local preset and copied out
// last, so a missing row or an exception halfway leaves the caller's preset as it was.
bool ReadPlayerPreset(TCustomADODataSet& dataSet, const QString& name, TPlayerPreset& preset) {
    dataSet.Close();
    dataSet.SetCommandText(QStringLiteral("select * from player_presets where name_preset=:1"));
    dataSet.Parameters()[0].Value = name;
    dataSet.Open();
    if (dataSet.RecordCount() == 0)
        return false;
    dataSet.First();
    const auto flag = [&dataSet](const QString& column) {
        return dataSet.FieldByName(column)->AsBoolean();
    };
    const auto text = [&dataSet](const char* column) {
        return dataSet.FieldByName(QString::fromLatin1(column))->AsString();
    };
    // A null date reads as 0.0.
    const auto day = [&dataSet](const char* column) {
        TField* field = dataSet.FieldByName(QString::fromLatin1(column));
        return field->IsNull() ? 0.0 : field->AsDateTime();
    };
    TPlayerPreset read;
    read.Name = dataSet.FieldByName(QStringLiteral("name_preset"))->AsString();
    for (size_t i = 0; i < read.Courts.size(); ++i)
        read.Courts[i] = flag(QString::fromLatin1(kCourtColumns[i]));
    // Index 0 is column Y1996, index 1 is Y1997 and so on, so the array must stay in season order.
    for (size_t i = 0; i < read.Years.size(); ++i)
        read.Years[i] = flag(QStringLiteral("Y") + QString::number(1996 + int(i)));
    // Null becomes 0, which unpackLaterSeasons takes as no later seasons.
    const auto whole = [&dataSet](const char* column) {
        TField* field = dataSet.FieldByName(QString::fromLatin1(column));
        return field->IsNull() ? qint64(0) : field->AsLargeInt();
    };
    read.LaterYears = unpackLaterSeasons(whole("RESERVED1"), whole("RESERVED2"));
    for (size_t i = 0; i < read.Categories.size(); ++i)
        read.Categories[i] = flag(QString::fromLatin1(kCategoryColumns[i]));
    read.DateFrom = day("DT1");
    read.DateTo = day("DT2");
    read.Singles = flag(QStringLiteral("SHOW_S"));
    read.Doubles = flag(QStringLiteral("SHOW_D"));
    read.SinglesDoubles = flag(QStringLiteral("SHOW_SD"));
    read.Place = dataSet.FieldByName(QStringLiteral("COUNTRY"))->AsInteger();
    read.Opponent1 = dataSet.FieldByName(QStringLiteral("OPPONENT"))->AsInteger();
    read.ResultAll = flag(QStringLiteral("ALL"));
    read.ResultWin = flag(QStringLiteral("WIN"));
    read.ResultLoss = flag(QStringLiteral("LOS"));
    read.ResultRetired = flag(QStringLiteral("RET"));
    // The LOG and STR columns have no telling names; what each holds is fixed by these lines
    // together with the value order in SavePlayerPreset, so both must change together.
    read.EveryYear = flag(QStringLiteral("LOG1"));
    read.NotOpponent1 = flag(QStringLiteral("LOG2"));
    read.NotOpponent2 = flag(QStringLiteral("LOG3"));
    read.Mixed = flag(QStringLiteral("LOG4"));
    read.OrOpponents = flag(QStringLiteral("LOG5"));
    read.ListKind = text("STR1");
    read.OddsAbove = text("STR2");
    read.OddsBelow = text("STR3");
    read.Round = text("STR4");
    read.Opponent2 = text("STR5");
    preset = read;
    return true;
}

bool PlayerPresetExists(TCustomADODataSet& dataSet, const QString& name) {
    dataSet.Close();
    dataSet.SetCommandText(
        QStringLiteral("select count(*) from player_presets where name_preset=:1"));
    dataSet.Parameters()[0].Value = name;
    dataSet.Open();
    // count(*) returns one row even when nothing matches, so the first field can be read without
    // testing for an empty set.
    return dataSet.Fields(0)->AsInteger() > 0;
}

void SavePlayerPreset(TADOConnection& db, const TPlayerPreset& p) {
    // Flags, indexes and the later seasons are written as digits in the table's
    // column order; the name, the dates and the texts are parameters.
    const TLaterSeasons later = packLaterSeasons(p.LaterYears);
    // No column list is given, so each value lands by its position. Two zeros fill the columns
    // between the later seasons and the categories.
    const QString insert =
        QStringLiteral("insert into player_presets values (:1,") + flagList(p.Courts) + u',' +
        flagList(p.Years) + u',' + QString::number(later.Count) + u',' +
        QString::number(later.Bits) + QStringLiteral(",0,0,") + flagList(p.Categories) +
        QStringLiteral(",:2,:3,") + flagList({p.Singles, p.Doubles, p.SinglesDoubles}) + u',' +
        QString::number(p.Place) + u',' + QString::number(p.Opponent1) + u',' +
        flagList({p.ResultAll, p.ResultWin, p.ResultLoss, p.ResultRetired, p.EveryYear,
                  p.NotOpponent1, p.NotOpponent2, p.Mixed, p.OrOpponents}) +
        QStringLiteral(",:4,:5,:6,:7,:8)");
    // In the order of the markers: :1 is the name, :2 and :3 the dates, :4 to :8 the five texts.
    const QVariantList values = {p.Name,      p.DateFrom,  p.DateTo, p.ListKind,
                                 p.OddsAbove, p.OddsBelow, p.Round,  p.Opponent2};
    // Replacing is a delete followed by an insert; for a new name the delete removes nothing. The
    // transaction binds the two, so a failed insert does not cost the user the old preset.
    RunInTransaction(db, [&] {
        db.Execute(QStringLiteral("delete from player_presets where name_preset=:1"), {p.Name});
        db.Execute(insert, values);
    });
}

// A name without a row deletes nothing and raises no error of its own. The default preset is not
// protected here; SpeedButton5Click refuses it beforehand.
void DeletePlayerPreset(TADOConnection& db, const QString& name) {
    db.Execute(QStringLiteral("delete from player_presets where name_preset=:1"), {name});
}

// On false the user has already seen a message, an error for a failed read or a warning with the
// name for a missing row, so callers just stop.
bool LoadPlayerPreset(QWidget* window, TCustomADODataSet& dataSet, const QString& name,
                      const TLangTable& langTable, TPlayerPreset& preset) {
    bool found = false;
    try {
        found = ReadPlayerPreset(dataSet, name, preset);
    } catch (const std::exception& error) {
        ShowMessageBox(window, QString::fromUtf8(error.what()), langTable[1],
                       QMessageBox::Critical);
        return false;
    }
    if (!found)
        ShowMessageBox(window, langTable[899] + name, langTable[1], QMessageBox::Warning);
    return found;
}

// The box lists must be at least as long as the preset's court and category arrays, which set the
// loop bounds.
void ShowPresetBoxes(const TPlayerPreset& preset, const TPresetBoxes& boxes) {
    for (size_t i = 0; i < preset.Courts.size(); ++i)
        boxes.Courts[i]->setChecked(preset.Courts[i]);
    for (int i = 0; i < boxes.Years.size(); ++i) {
        // Boxes past the fixed columns read LaterYears from index 0. A season the preset does not
        // name is shown checked: with LaterYears holding one false, the first later box is cleared
        // and the second is ticked.
        const int later = i - PresetYearColumns;
        if (later < 0)
            boxes.Years[i]->setChecked(preset.Years[size_t(i)]);
        else
            boxes.Years[i]->setChecked(preset.LaterYears.value(later, true));
    }
    for (size_t i = 0; i < preset.Categories.size(); ++i)
        boxes.Categories[i]->setChecked(preset.Categories[i]);
}

void SetPresetYears(TPlayerPreset& preset, const QList<QCheckBox*>& yearBoxes) {
    // Later seasons are appended, so without this a preset already holding some would grow and its
    // boxes would shift.
    preset.LaterYears.clear();
    for (int i = 0; i < yearBoxes.size(); ++i) {
        if (i < PresetYearColumns)
            preset.Years[size_t(i)] = yearBoxes[i]->isChecked();
        else
            preset.LaterYears << yearBoxes[i]->isChecked();
    }
}
