#pragma once
// The user's colour settings: one TColor value (0x00BBGGRR) per registry value,
// each member named after the value that stores it. Surfaces, tournament
// categories and rounds use them through the code tables (code_tables.h); the
// score boards and the grids read the others directly.

#include <array>

struct TColorSettings {
    // Surfaces 1 to 6.
    int HardCol = 0;
    int ClayCol = 0;
    int IhardCol = 0;
    int CarpetCol = 0;
    int GrassCol = 0;
    int AcrylicCol = 0;
    // Tournament categories 0 to 6.
    int Rang0Col = 0;
    int Rang1Col = 0;
    int Rang2Col = 0;
    int Rang3Col = 0;
    int Rang4Col = 0;
    int Rang5Col = 0;
    int Rang6Col = 0;
    // Rounds 1 to 12.
    int Q1Col = 0;
    int Q2Col = 0;
    int QCol = 0;
    int FirstCol = 0;
    int SecondCol = 0;
    int ThirdCol = 0;
    int FourthCol = 0;
    int RobinCol = 0;
    int F4Col = 0;
    int F2Col = 0;
    int BronzeCol = 0;
    int FCol = 0;
    // Score boards.
    int AllCol = 0;
    int FinalCol = 0;
    int SemiCol = 0;
    int TieCol = 0;
    int Set3Col = 0;
    int Set5Col = 0;
    // Match lists.
    int WinCol = 0;
    int LoseCol = 0;
    int RetCol = 0;
    int Pla1Col = 0;
    int Pla2Col = 0;
    int CursorCol = 0;

    bool operator==(const TColorSettings&) const = default;
};

// The colours the settings dialog's default button puts in, also written on a
// first start.
TColorSettings DefaultColorSettings();

// One colour setting: its registry value name and its member.
struct TColorSettingField {
    const char* Name;
    int TColorSettings::*Member;
};

// Every colour setting, in the order the start-up read takes them, so loading
// and saving walk one list.
const std::array<TColorSettingField, 37>& ColorSettingFields();
