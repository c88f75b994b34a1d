// Table widgets on the test display: the grid's geometry from the options and column widths,
// the program's cell values read back as texts, integers and reals, the user's typing and clicks
// in the cells (xdotool) with the user routine counted, and the grid lines read back with xwd.
#include "windows/x11_display.hpp"  // gtest before X11, whose None would clash

#include <X11/Intrinsic.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "widgets/dialog_driver.hpp"
#include "widgets/table_widgets.hpp"

namespace {

using plk::test::printed;
using namespace plk::test::widgets;

plk::TableRecord& table_of(int id) { return *std::get<plk::TableData>(layer()->widgetTable[id - 1].data).table; }
plk::TableCell& cell_of(int id, int r, int c) {
  plk::TableRecord& t = table_of(id);
  return t.cells[plk::qqGetCellIndex(t, r, c)];
}
Widget field_of(int id, int r, int c) { return static_cast<Widget>(cell_of(id, r, c).textField); }
std::string shown(int id, int r, int c) {
  char* s = XmTextFieldGetString(field_of(id, r, c));
  std::string out = s ? s : "";
  XtFree(s);
  return out;
}
std::string read_text(int id, int r, int c) {
  char text[81] = "unset";
  gwgtbs(id, r, c, text);
  return text;
}

std::atomic<int> calls{0}, last_row{0}, last_column{0};
std::string typed;  // what the routine read from the cell
void count_cell(int id, int row, int column) {
  ++calls;
  last_row = row;
  last_column = column;
  typed = read_text(id, row, column);
}
void reset_counts() {
  calls = last_row = last_column = 0;
  typed.clear();
}

class DisplayTables : public plk::test::DisplayTest {};

TEST_F(DisplayTables, BadCallsPrintTheirLines) {
  delglb();
  plk_real widths[2] = {1, 2};
  EXPECT_EQ(printed([] { EXPECT_EQ(gwgtbi(1, 1, 1), 0); }), ">>>> No call to wgini before! (gwgtbi)\n");
  EXPECT_EQ(printed([&] { swgray(widths, 2, "TABL"); }), ">>>> No call between wgini and wgfin! (swgray)\n");
  const int top = wgini("VERT");
  const int label = wglab(top, "label");
  const int table = wgtbl(top, 3, 4);
  plk_real values[12] = {};
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {"no rows", [&] { EXPECT_EQ(wgtbl(top, 0, 4), -1); }, ">>>> Bad number of rows or columns! (wgtbl)\n"},
      {"no columns", [&] { EXPECT_EQ(wgtbl(top, 3, 0), -1); }, ">>>> Bad number of rows or columns! (wgtbl)\n"},
      {"rows below 0", [&] { EXPECT_EQ(wgtbl(top, -5, 2), -1); }, ">>>> Bad number of rows or columns! (wgtbl)\n"},
      {"more cells than widgets can be", [&] { EXPECT_EQ(wgtbl(top, 1 << 20, 1 << 20), -1); },
       ">>>> Not enough memory! (wgtbl)\n"},
      {"table of a label", [&] { EXPECT_EQ(wgtbl(label, 1, 1), -1); }, ">>>> Not allowed parent ID! (wgtbl)\n"},
      {"widths of none", [&] { swgray(widths, 0, "TABL"); }, ">>>> Bad value! (swgray)\n"},
      {"widths of a keyword", [&] { swgray(widths, 2, "LIST"); }, ">>>> Not allowed parameter LIST! (swgray)\n"},
      {"text set of a label", [&] { swgtbs(label, "x", 1, 1, "VALU"); }, ">>>> Not allowed widget type! (swgtbs)\n"},
      {"text set past the rows", [&] { swgtbs(table, "x", 4, 1, "VALU"); }, ">>>> Parameter out of range! (swgtbs)\n"},
      {"text set below -1", [&] { swgtbs(table, "x", 1, -2, "VALU"); }, ">>>> Parameter out of range! (swgtbs)\n"},
      {"edit keyword", [&] { swgtbs(table, "MAYBE", 1, 1, "EDIT"); }, ">>>> Not allowed parameter MAYBE! (swgtbs)\n"},
      {"option keyword", [&] { swgtbs(table, "x", 1, 1, "SIZE"); }, ">>>> Not allowed parameter SIZE! (swgtbs)\n"},
      {"real digits", [&] { swgtbf(table, 1.0, -3, 1, 1, "VALU"); }, ">>>> Bad number of digits! (swgtbf)\n"},
      {"real past the columns", [&] { swgtbf(table, 1.0, 1, 1, 5, "VALU"); }, ">>>> Parameter out of range! (swgtbf)\n"},
      {"integer past the rows", [&] { swgtbi(table, 1, 9, 1, "VALU"); }, ">>>> Parameter out of range! (swgtbi)\n"},
      {"row of a missing row", [&] { swgtbl(table, values, 4, 1, 4, "ROW"); }, ">>>> Index does not match! (swgtbl)\n"},
      {"row of too few values", [&] { swgtbl(table, values, 3, 1, 2, "ROW"); },
       ">>>> Number of elements does not match! (swgtbl)\n"},
      {"table of no values", [&] { swgtbl(table, values, 0, 1, 0, "RTAB"); },
       ">>>> Number of elements does not match! (swgtbl)\n"},
      {"row digits", [&] { swgtbl(table, values, 4, -5, 1, "ROW"); }, ">>>> Bad number of digits! (swgtbl)\n"},
      {"read of the header row", [&] { EXPECT_EQ(gwgtbi(table, 0, 1), 0); }, ">>>> Parameter is out of range! (gwgtbi)\n"},
      {"read past the columns", [&] { EXPECT_EQ(gwgtbf(table, 1, 5), 0.0); }, ">>>> Parameter is out of range! (gwgtbf)\n"},
      {"text read past the rows", [&] { EXPECT_EQ(read_text(table, 4, 1), "unset"); },
       ">>>> Parameter is out of range! (gwgtbs)\n"},
      {"column read of a missing column", [&] { gwgtbl(table, values, 3, 5, "COLU"); },
       ">>>> Index does not match! (gwgtbl)\n"},
      {"read of a label", [&] { EXPECT_EQ(gwgtbi(label, 1, 1), 0); }, ">>>> Not allowed widget type! (gwgtbi)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(printed(c.call), c.line) << c.what;
  // A row of too few values writes the cells it has.
  EXPECT_EQ(read_text(table, 2, 3), "0.0");
  EXPECT_EQ(read_text(table, 2, 4), "");
  sendok();
  wgfin();
  EXPECT_EQ(printed([&] { swgtbs(table, "x", 1, 1, "VALU"); }), ">>>> No call between wgini and wgfin! (swgtbs)\n");
}

// Column widths, cell fields and the scroll kind from the options and swgray, in a form that
// gives the table its width.
TEST_F(DisplayTables, GridGeometryFromTheOptions) {
  delglb();
  const int top = wgini("FORM");
  const int lh = layer()->lineHeight, cw = layer()->charWidth;
  const int rh = 3 * lh / 2;
  swgwin(5, 5, 400, 200);
  const int plain = wgtbl(top, 3, 4);
  swgwin(5, 120, 400, 200);
  const int tall = wgtbl(top, 10, 2);
  swgtyp("NOSC", "TABL");
  const int unlimited = wgtbl(top, 10, 2);
  swgtyp("AUTO", "TABL");
  swgopt("BOTH", "HEAD");
  const int headed = wgtbl(top, 2, 2);
  swgopt("NONE", "HEAD");
  plk_real mixed[3] = {10, -25, 0};
  swgray(mixed, 3, "TABL");
  swgwin(5, 5, 300, 200);
  const int sized = wgtbl(top, 2, 4);
  plk_real wide[2] = {60, 60};
  swgray(wide, 2, "TABL");
  const int scrolled = wgtbl(top, 2, 4);
  swgopt("NONE", "BORD");
  swgopt("OFF", "FRAM");
  swgray(mixed, 1, "TABL");
  const int touching = wgtbl(top, 1, 2);

  EXPECT_EQ(table_of(plain).scrollKind, 0);
  EXPECT_EQ(table_of(plain).defaultWidth, 100);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c) {
      const plk::TableCell& k = cell_of(plain, r, c);
      EXPECT_EQ(k.x, (c - 1) * 100);
      EXPECT_EQ(k.y, (r - 1) * rh);
      EXPECT_EQ(k.fieldWidth, 99);
      EXPECT_EQ(k.fieldHeight, rh - 1);
      EXPECT_EQ(k.just, 1);
      EXPECT_EQ(k.editable, 0);
    }
  EXPECT_EQ(table_of(tall).scrollKind, 2);
  EXPECT_EQ(table_of(unlimited).scrollKind, 0);
  // The header row and column: numbers 0, never editable.
  EXPECT_EQ(table_of(headed).cellCount, 9);
  EXPECT_EQ(table_of(headed).cells[0].row, 0);
  EXPECT_EQ(table_of(headed).cells[0].column, 0);
  EXPECT_EQ(table_of(headed).cells[4].row, 1);
  EXPECT_EQ(table_of(headed).cells[4].column, 1);
  const std::vector<int> expected{10 * cw, 75, 75, 75};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(table_of(sized).columnWidth(c), expected[c]) << "column " << c;
  EXPECT_EQ(table_of(sized).scrollKind, 10 * cw + 225 > 300 ? 3 : 0);
  EXPECT_EQ(table_of(scrolled).fullWidth, 120 * cw + 150);
  EXPECT_EQ(table_of(scrolled).scrollKind, 3);
  EXPECT_EQ(cell_of(touching, 1, 1).fieldWidth, 10 * cw);  // no gap for a line
  EXPECT_EQ(cell_of(touching, 1, 2).fieldHeight, rh);
  // The fields as the toolkit placed them.
  reawgt();
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(field_of(plain, 2, 3), XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, rh);
  EXPECT_EQ(width, 99);
  EXPECT_EQ(height, rh - 1);
  sendok();
  wgfin();
}

// Values set by the program: every cell of a headed table, numbers in their formats, rows and
// columns in their orders, justification blanks that the readers leave out, verification, and
// texts longer than a caller's buffer.
TEST_F(DisplayTables, CellValuesSetAndReadBack) {
  delglb();
  const int top = wgini("VERT");
  swgopt("BOTH", "HEAD");
  const int headed = wgtbl(top, 2, 2);
  swgopt("NONE", "HEAD");
  const int plain = wgtbl(top, 2, 3);
  swgopt("ON", "EDIT");
  const int edit = wgtbl(top, 3, 4);
  swgopt("OFF", "EDIT");

  swgtbs(headed, "all", -1, -1, "VALU");
  for (int k = 0; k < 9; ++k) EXPECT_EQ(shown(headed, k / 3, k % 3).find("all") != std::string::npos, true) << k;
  EXPECT_EQ(printed([&] { swgtbs(plain, "none", 0, -1, "VALU"); }), "");  // no header row: nothing
  EXPECT_EQ(read_text(plain, 1, 1), "");
  // Editing on: data cells only, white; a header stays read only.
  swgtbs(headed, "ON", -1, -1, "EDIT");
  EXPECT_EQ(cell_of(headed, 1, 1).editable, 1);
  EXPECT_EQ(cell_of(headed, 0, 1).editable, 0);
  Boolean editable = False;
  XtVaGetValues(field_of(headed, 2, 2), XmNeditable, &editable, nullptr);
  EXPECT_TRUE(editable);

  struct Format {
    double value;
    int ndig;
    const char* text;
  } formats[] = {{3.14159, 2, "3.14"}, {3.14159, 0, "3."}, {3.14159, -1, "3"}, {-0.5, 1, "-0.5"}};
  for (const Format& f : formats) {
    swgtbf(plain, f.value, f.ndig, 1, 1, "VALU");
    EXPECT_EQ(read_text(plain, 1, 1), f.text) << f.value << " " << f.ndig;
  }
  swgtbi(plain, -42, 2, 3, "VALU");
  EXPECT_EQ(gwgtbi(plain, 2, 3), -42);
  plk_real row[3] = {1, 2, 3}, out[6] = {};
  swgtbl(plain, row, 3, 0, 2, "ROW");
  EXPECT_EQ(read_text(plain, 2, 2), "2.");
  plk_real all[6] = {11, 12, 13, 21, 22, 23};
  swgtbl(plain, all, 6, -1, 0, "RTAB");
  gwgtbl(plain, out, 6, 0, "CTAB");
  const plk_real byColumns[6] = {11, 21, 12, 22, 13, 23};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], byColumns[i]) << i;
  swgtbl(plain, byColumns, 6, -1, 0, "CTAB");
  EXPECT_EQ(gwgtbi(plain, 1, 3), 13);

  // Justification: the shown text carries blanks, the readers leave them out.
  swgtbs(edit, "RIGH", 1, 1, "ALIG");
  swgtbs(edit, "12", 1, 1, "VALU");
  EXPECT_GT(cell_of(edit, 1, 1).padCount, 0);
  EXPECT_LE(cell_of(edit, 1, 1).padCount, 128);
  EXPECT_EQ(shown(edit, 1, 1), std::string(cell_of(edit, 1, 1).padCount, ' ') + "12");
  EXPECT_EQ(read_text(edit, 1, 1), "12");
  const int right = cell_of(edit, 1, 1).padCount;
  swgtbs(edit, "CENT", 1, 1, "ALIG");
  EXPECT_EQ(cell_of(edit, 1, 1).padCount, right / 2);
  swgtbs(edit, "LEFT", 1, 1, "ALIG");
  EXPECT_EQ(shown(edit, 1, 1), "12");
  swgtbs(edit, "  42 apples", 1, 2, "VALU");
  EXPECT_EQ(gwgtbi(edit, 1, 2), 42);
  swgtbs(edit, "1.5D3", 1, 3, "VALU");
  EXPECT_DOUBLE_EQ(gwgtbf(edit, 1, 3), 1500.0);

  // Verification: a kind refused for the current text, then one that holds and refuses.
  swgtbs(edit, "1.5", 2, 3, "VALU");
  EXPECT_EQ(printed([&] { swgtbs(edit, "INTE", 2, 3, "VERI"); }),
            ">>>> Verify mask does not match current cell value! (swgtbs)\n");
  swgtbs(edit, "-12", 2, 3, "VALU");
  EXPECT_EQ(printed([&] { swgtbs(edit, "INTE", 2, 3, "VERI"); }), "");
  EXPECT_EQ(printed([&] { swgtbs(edit, "1.5", 2, 3, "VALU"); }), ">>>> String does not match verify mask! (swgtbs)\n");
  EXPECT_EQ(read_text(edit, 2, 3), "-12");
  EXPECT_EQ(printed([&] { swgtbf(edit, 2.5, 1, 2, -1, "VALU"); }), ">>>> Value does not match verify mask! (swgtbf)\n");
  EXPECT_EQ(read_text(edit, 2, 1), "2.5");  // the other cells of the row are set
  EXPECT_EQ(read_text(edit, 2, 3), "-12");
  swgtbs(edit, "NONE", 2, 3, "VERI");
  EXPECT_EQ(printed([&] { swgtbs(edit, "1.5", 2, 3, "VALU"); }), "");

  // Texts of any length are kept whole; a caller's buffer gets 80 bytes, never half a character.
  const std::string longText(300, 'x');
  swgtbs(edit, longText.c_str(), 3, 1, "VALU");
  EXPECT_EQ(read_text(edit, 3, 1), std::string(80, 'x'));
  EXPECT_EQ(gwgtbi(edit, 3, 1), 0);
  sendok();
  wgfin();
  EXPECT_EQ(plk::qqGetItemLength(cell_of(edit, 3, 1).text), 300);
  EXPECT_EQ(read_text(edit, 3, 1), std::string(80, 'x'));
  swgopt("UTF8", "CODI");
  const int top2 = wgini("VERT");
  const int utf = wgtbl(top2, 1, 1);
  std::string wide = "a";
  for (int i = 0; i < 50; ++i) wide += "\xc3\xa4";  // 101 bytes
  swgtbs(utf, "LEFT", 1, 1, "ALIG");
  swgtbs(utf, wide.c_str(), 1, 1, "VALU");
  EXPECT_EQ(read_text(utf, 1, 1), wide.substr(0, 79));
  sendok();
  wgfin();
  swgopt("ANSI", "CODI");
}

// The user types into an editable cell and clicks a read-only one: the routine gets the cell's
// row and column each time, the typed text is live for the readers and stored at OK; a digit
// cell refuses letters.
TEST_F(DisplayTables, UserTypesAndClicksCells) {
  delglb();
  reset_counts();
  const int top = wgini("VERT");
  swgopt("ON", "EDIT");
  swgopt("INTE", "VERI");
  const int edit = wgtbl(top, 2, 2);
  swgopt("NONE", "VERI");
  swgopt("OFF", "EDIT");
  const int shown_only = wgtbl(top, 2, 2);
  const int ok = wgok(top);
  swgcb2(edit, count_cell);
  swgcb2(shown_only, count_cell);
  swgtbs(edit, "LEFT", -1, -1, "ALIG");
  reawgt();
  std::thread user = act({click(XtWindow(field_of(edit, 2, 1))), "type 4a2", click(XtWindow(field_of(shown_only, 1, 2))),
                          click(window_of(ok))});
  wgfin();
  user.join();
  EXPECT_EQ(calls.load(), 3);  // two digits taken, the letter refused, one click
  EXPECT_EQ(last_row.load(), 1);
  EXPECT_EQ(last_column.load(), 2);
  EXPECT_EQ(gwgtbi(edit, 2, 1), 42);
  EXPECT_EQ(read_text(edit, 2, 1), "42");
  EXPECT_EQ(read_text(edit, 1, 1), "");
}

// Grid lines in the one-pixel gaps between the cells, black on the table's own background;
// none without borders.
TEST_F(DisplayTables, GridLinesInTheGaps) {
  delglb();
  const int top = wgini("FORM");
  swgwin(5, 5, 200, 100);
  const int lined = wgtbl(top, 2, 2);
  swgopt("NONE", "BORD");
  swgwin(5, 110, 200, 100);
  const int bare = wgtbl(top, 2, 2);
  swgopt("BOTH", "BORD");
  reawgt();
  doevnt();
  XSync(static_cast<Display*>(layer()->display), False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  doevnt();
  const int rh = table_of(lined).rowHeight;
  auto picture = [](int id) {
    plk::test::RgbImage img;
    std::string why;
    EXPECT_TRUE(plk::test::window_picture(static_cast<int>(window_of(id)), &img, &why)) << why;
    return img;
  };
  const plk::test::RgbImage a = picture(lined);
  const plk::test::Rgb black{0, 0, 0};
  // xwd takes the area with its one-pixel frame: grid pixel (x, y) is at (x + 1, y + 1).
  struct Probe {
    int x, y;
    bool line;
  } probes[] = {{99, 5, true}, {99, rh + 5, true}, {50, rh - 1, true}, {150, rh - 1, true}, {50, 5, false},
                {150, rh + 5, false}, {98, 5, false}};
  for (const Probe& p : probes)
    EXPECT_EQ(plk::test::near(a.at(p.x + 1, p.y + 1), black), p.line) << "lined " << p.x << "," << p.y;
  const plk::test::RgbImage b = picture(bare);
  for (const Probe& p : probes)
    EXPECT_FALSE(plk::test::near(b.at(p.x + 1, p.y + 1), black)) << "bare " << p.x << "," << p.y;
  sendok();
  wgfin();
}

}  // namespace
