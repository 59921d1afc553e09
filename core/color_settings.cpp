/*
 * Holds the default of each colour setting and a table that pairs a setting's name with its
 * member. Through the table, code can go over the settings in a loop instead of naming each one.
 * Both functions cover the same 37 members, so a new colour needs a default, a row and a larger
 * array size.
 */
#include "core/color_settings.h"

TColorSettings DefaultColorSettings() {
    TColorSettings c;
    c.HardCol = 0xFF901E;
    c.ClayCol = 0x60A4F4;
    c.IhardCol = 0xEBCE87;
    c.CarpetCol = 0xAAE8EE;
    c.GrassCol = 0xAACD66;
    c.AcrylicCol = 0x80FF80;
    c.Rang0Col = 0xF5F5F5;
    c.Rang1Col = 0xF0FFF0;
    c.Rang2Col = 0xD4FF7F;
    // Some defaults are shared, this one with CursorCol, so a colour value does not tell which
    // setting it came from.
    c.Rang3Col = 0xD1CE00;
    c.Rang4Col = 0xDDA0DD;
    c.Rang5Col = 0xCEE7FF;
    c.Rang6Col = 0xFACE87;
    c.Q1Col = 0xF5F5F5;
    c.Q2Col = 0xDCDCDC;
    c.QCol = 0xC0C0C0;
    c.FirstCol = 0xD7F8FF;
    c.SecondCol = 0xB1F2FF;
    c.ThirdCol = 0x7FE9FF;
    c.FourthCol = 0x00D5FF;
    c.RobinCol = 0xFFF6BF;
    c.F4Col = 0xCBDEFF;
    c.F2Col = 0x97BDFF;
    c.BronzeCol = 0xFFB1DA;
    // This is the colour RoundColor gives to round 12; FinalCol is a separate setting with its own
    // default.
    c.FCol = 0x4B8DFF;
    c.AllCol = 0x808000;
    c.FinalCol = 0xFFFFFF;
    c.SemiCol = 0xC0C0C0;
    c.TieCol = 0xE1FFFF;
    c.Set3Col = 0x00D7FF;
    c.Set5Col = 0x1E69D2;
    c.WinCol = 0xF0FFF0;
    c.LoseCol = 0xF5F0FF;
    c.RetCol = 0xCBC0FF;
    c.Pla1Col = 0xFFFFE0;
    c.Pla2Col = 0xE6F5FD;
    c.CursorCol = 0xD1CE00;
    return c;
}

const std::array<TColorSettingField, 37>& ColorSettingFields() {
    using C = TColorSettings;
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid. Nothing checks a name against the member beside it, so each row must be kept in step
    // by hand.
    static const std::array<TColorSettingField, 37> fields{{
        {"RetCol", &C::RetCol},
        {"HardCol", &C::HardCol},
        {"ClayCol", &C::ClayCol},
        {"IhardCol", &C::IhardCol},
        {"CarpetCol", &C::CarpetCol},
        {"GrassCol", &C::GrassCol},
        {"AcrylicCol", &C::AcrylicCol},
        {"AllCol", &C::AllCol},
        {"FinalCol", &C::FinalCol},
        {"SemiCol", &C::SemiCol},
        {"TieCol", &C::TieCol},
        {"WinCol", &C::WinCol},
        {"LoseCol", &C::LoseCol},
        {"Pla1Col", &C::Pla1Col},
        {"Pla2Col", &C::Pla2Col},
        {"CursorCol", &C::CursorCol},
        {"FirstCol", &C::FirstCol},
        {"SecondCol", &C::SecondCol},
        {"ThirdCol", &C::ThirdCol},
        {"FourthCol", &C::FourthCol},
        {"RobinCol", &C::RobinCol},
        {"BronzeCol", &C::BronzeCol},
        {"F4Col", &C::F4Col},
        {"F2Col", &C::F2Col},
        {"FCol", &C::FCol},
        {"Set3Col", &C::Set3Col},
        {"Set5Col", &C::Set5Col},
        {"Rang1Col", &C::Rang1Col},
        {"Rang2Col", &C::Rang2Col},
        {"Rang3Col", &C::Rang3Col},
        {"Rang4Col", &C::Rang4Col},
        {"Rang5Col", &C::Rang5Col},
        {"Rang0Col", &C::Rang0Col},
        {"Rang6Col", &C::Rang6Col},
        {"Q1Col", &C::Q1Col},
        {"Q2Col", &C::Q2Col},
        {"QCol", &C::QCol},
    }};
    return fields;
}
