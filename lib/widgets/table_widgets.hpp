// A table widget's grid: one record per table with its column widths and one cell per grid
// position (the header row and column included), each with its own toolkit text field. A cell's
// text is a 16-bit text of any length in a block of its own.
#pragma once
#include "widgets/widget_layer.hpp"

namespace plk {

struct TableCell {
  std::int32_t x, y, fieldWidth, fieldHeight;
  std::int32_t row, column;  // the program's numbers: 0 in the header row or column
  std::int32_t padCount;     // blanks in front of the shown text (0..128)
  std::uint16_t* text;       // what the program stored (or the user left at OK); null: empty
  std::uint8_t editable, just, ownBackground, verify;
  ToolkitHandle textField;
};

struct TableRecord {
  std::int32_t rows, columns;          // data rows and columns
  std::int32_t gridRows, gridColumns;  // with the header row and column
  std::int32_t x, y, viewWidth, viewHeight, fullWidth, fullHeight;
  std::uint8_t gridLines, headers, framed, scrollKind;
  std::uint8_t renderFont;             // the cells show a render-table font
  std::int32_t defaultWidth, rowHeight;
  OwnedBuffer<std::int32_t> widths;  // pixels of the first grid columns (widthCount of them)
  std::int32_t widthCount;
  OwnedBuffer<TableCell> cells;      // gridRows x gridColumns, row by row
  std::int32_t cellCount;
  ToolkitHandle window;              // the scrolled window, or the drawing area itself

  bool headerRow() const { return headers == 1 || headers == 3; }
  bool headerColumn() const { return headers == 2 || headers == 3; }
  int columnWidth(int gridColumn) const { return gridColumn < widthCount ? widths[gridColumn] : defaultWidth; }
};

// The cell of data row r and column c (0 for a header) in the cell array.
int qqGetCellIndex(const TableRecord& t, int r, int c);
// A 16-bit text shown in a cell with the cell's justification (blanks in front of it).
void qqSetTableText(WidgetLayer* w, TableRecord& t, int cell, const std::uint16_t* text, int render, int coding);
// The text a cell shows now, without its justification blanks (at most padCount of them when
// `pad`, else all); null when it cannot be had.
std::uint16_t* cell_shown_text(WidgetLayer* w, const WidgetEntry& e, const TableCell& c, bool pad);
// The coding of the bytes a cell's field of the entry holds: as any text field's under a
// render-table font, else the coding the entry's texts were made in (so that the program's texts
// come back as they went in).
int cell_coding(const WidgetEntry& e);
// The width of cell's grid column.
int cell_width(const TableRecord& t, int cell);

}  // namespace plk
