/*
 * Stores each coefficient set as one row of predict_presets and reads it back by name.
 * PredictPresetRow and PredictParamsFromRow convert between row and set, and replacing a preset is
 * a delete followed by an insert, both done by the functions here.
 */
#include "prediction/predict_presets.h"

#include "data/tennis_schema.h"
#include "platform/db/ado.h"

namespace {

QString insertSql() {
    // The statement names no columns, so the values from PredictPresetRow have to follow the
    // table's column order and number PredictPresetColumnCount; with a count of 3 the text would
    // end in values (:1,:2,:3).
    QString sql = QStringLiteral("insert into predict_presets values (:1");
    for (int i = 2; i <= PredictPresetColumnCount; ++i)
        sql += QStringLiteral(",:%1").arg(i);
    return sql + u')';
}

} // namespace

QStringList PredictPresetNames(TADOConnection& data) {
    TADODataSet set;
    set.Connection = &data;
    set.SetCommandText(
        QStringLiteral("select name_preset from predict_presets order by name_preset"));
    set.Open();
    QStringList names;
    for (set.First(); !set.Eof(); set.Next())
        names << set.FieldByName(QStringLiteral("name_preset"))->AsString();
    return names;
}

std::optional<TPredictParams> ReadPredictPreset(TADOConnection& data, const QString& name) {
    TADODataSet set;
    set.Connection = &data;
    set.SetCommandText(QStringLiteral("select * from predict_presets where name_preset=:1"));
    set.Parameters()[0].Value = name;
    set.Open();
    // Names compare exactly: the column's case-insensitive match may find a
    // preset that differs in letter case only.
    for (set.First(); !set.Eof(); set.Next())
        if (set.FieldByName(QStringLiteral("name_preset"))->AsString() == name)
            return PredictParamsFromRow(set);
    return std::nullopt;
}

TPredictParams LoadPredictPreset(TADOConnection& data, const QString& name) {
    return ReadPredictPreset(data, name).value_or(DefaultPredictParams());
}

void InsertPredictPreset(TADOConnection& data, const QString& name, const TPredictParams& params) {
    data.Execute(insertSql(), PredictPresetRow(name, params));
}

void ReplacePredictPreset(TADOConnection& data, const QString& name, const TPredictParams& params) {
    RunInTransaction(data, [&] {
        // The old row goes first because a name that is taken makes the insert fail; a name
        // without a row is simply added.
        DeletePredictPreset(data, name);
        InsertPredictPreset(data, name, params);
    });
}

void DeletePredictPreset(TADOConnection& data, const QString& name) {
    data.Execute(QStringLiteral("delete from predict_presets where name_preset=:1"), {name});
}
