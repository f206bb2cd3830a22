#pragma once

#include <cstdint>

// Rows and columns count from 0; both ends are included.
struct CellRange {
    int first_row = 0;
    int first_column = 0;
    int last_row = 0;
    int last_column = 0;

    static CellRange cell(int row, int column) { return {row, column, row, column}; }

    bool operator==(const CellRange&) const = default;
};

// Colours are 0x00BBGGRR.
using BgrColour = std::uint32_t;
inline constexpr BgrColour colour_black = 0x000000;
inline constexpr BgrColour colour_red = 0x0000FF;
inline constexpr BgrColour colour_blue = 0xFF0000;
inline constexpr BgrColour colour_white = 0xFFFFFF;

// The bits of a font style code, summed.
enum FontStyleBit : std::uint8_t {
    font_bold = 1,
    font_italic = 2,
    font_underline = 4,
    font_strike_out = 8,
};

// The codes the grid's set_alignment takes; any other code is left.
inline constexpr int alignment_code_centred = 2;
inline constexpr int alignment_code_right = 3;

enum class CellAlignment : std::uint8_t { left, centred, right };

// What a cell looks like besides its text. Kept small: a sheet of 1,000 pages holds 300,000 of
// them.
struct CellFormat {
    int font_size = 0; // pixels; 0 shows the grid's own font size
    BgrColour text_colour = colour_black;
    BgrColour back_colour = colour_white;
    std::uint8_t font_style = 0; // sum of FontStyleBit
    CellAlignment alignment = CellAlignment::left;
    bool read_only : 1 = false;
    // The text was written by the answer action; typing into the cell clears it.
    bool from_answers : 1 = false;
    // A question written in columns (竖式): the cell spans its answer cell and is drawn, and typed
    // into, as one form.
    bool in_columns : 1 = false;

    bool operator==(const CellFormat&) const = default;
};
