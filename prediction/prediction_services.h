#pragma once
// What the prediction's windows take from the main window: the language texts
// and the program's decimal separator. The main window fills them at start-up;
// until then texts are empty and the separator is a comma.

#include <QChar>
#include <QString>

#include <functional>

struct PredictionServices {
    std::function<QString(int)> LangText;    // language-table entry by number
    std::function<QChar()> DecimalSeparator; // the program's decimal separator
    std::function<void(int)> ShowHelp;       // opens a help topic

    QString Text(int entry) const { return LangText ? LangText(entry) : QString(); }
    QChar Separator() const { return DecimalSeparator ? DecimalSeparator() : QChar(u','); }
};

PredictionServices& predictionServices();
