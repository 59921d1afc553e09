#pragma once
// What every window takes from the running program: language-table texts, the
// current tour, the databases, the program folder, the settings in force, the
// colours, address opening and help. The main window fills one context once at
// start-up; each window folder's services start from a copy of it and add what
// is particular to that folder. Until it is filled texts are empty, the tour is
// "atp", the settings and colours are the defaults and nothing is opened.

#include "core/color_settings.h"

#include <QChar>
#include <QString>

#include <functional>

struct TSettingsValues;

struct ProgramContext {
    std::function<QString(int)> LangText;             // language-table entry by number
    std::function<QString()> TourSuffix;              // "atp", "wta" or "mxt"
    std::function<QString()> ConnectionString;        // the tennis database
    std::function<QString()> DataConnectionString;    // "MyData.mdb"
    std::function<QString()> ProgramDir;              // the program folder, ending with "/"
    std::function<const TSettingsValues*()> Settings; // the settings in force, or null
    std::function<bool()> SaveWindowPlaces;           // the setting `Save_WP`
    std::function<int()> LargeFonts;                  // 1 at 120 dpi or more
    std::function<QChar()> DecimalSeparator;          // the program's, while it runs
    std::function<TColorSettings()> Colors;           // the colour settings
    // Opens an address (http, https and mailto only); `rewrite` lets the maker's
    // old addresses be rewritten to the current ones.
    std::function<void(const QString& url, bool rewrite)> OpenURL;
    std::function<void(int topic)> ShowHelp; // a help topic in the interface language

    QString Text(int entry) const { return LangText ? LangText(entry) : QString(); }
    QString Tour() const { return TourSuffix ? TourSuffix() : QStringLiteral("atp"); }
    int Large() const { return LargeFonts ? LargeFonts() : 0; }
    QChar Decimal() const { return DecimalSeparator ? DecimalSeparator() : QChar(u','); }
    TColorSettings ColorSet() const { return Colors ? Colors() : DefaultColorSettings(); }
    // The settings in force, or the documented defaults before start-up.
    const TSettingsValues& Values() const;
    // `SaveWindowPlaces` when set, otherwise the setting in force.
    bool SavePlaces() const;
    void Help(int topic) const {
        if (ShowHelp)
            ShowHelp(topic);
    }
    // Takes each member that is not set yet from `from`.
    void FillGaps(const ProgramContext& from);
    // Opens a non-empty address.
    void Open(const QString& url, bool rewrite) const {
        if (OpenURL && !url.isEmpty())
            OpenURL(url, rewrite);
    }
};

// The one context of the running program.
ProgramContext& programContext();
