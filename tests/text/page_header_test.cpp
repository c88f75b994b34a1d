// paghdr: the header's text (date month first for a negative position, time, library version),
// read back from the PostScript characters of a device font, and its corner on the page.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "support/plot_fixture.hpp"
#include "support/text_match.hpp"

namespace {

class PageHeader : public plk::test::PlotTest {
 protected:
  // The characters "i x y a c" of the plot, as a text, and the device position of the first.
  std::string header(int position, int direction, int* x, int* y, std::string* printed = nullptr) {
    std::string name;
    {
      plk::test::CaptureStdout quiet;
      metafl("POST");
      plkini();
      psfont("Times-Roman");
      paghdr("Before", "after", position, direction);
      name = plk::qqgglb()->cfil;
      plkfin();
      if (printed) *printed = quiet.text();
    }
    std::string text;
    for (char ch : read_file(name))  // the line buffer breaks lines after a blank
      if (ch != '\n') text += ch;
    std::string out;
    *x = *y = -1;
    for (const plk::test::Groups& m : plk::test::regex_all(text, "(\\d+) (-?\\d+) (-?\\d+) (-?\\d+) c ")) {
      if (*x < 0) {
        *x = std::stoi(m[2]);
        *y = std::stoi(m[3]);
      }
      out += static_cast<char>(std::stoi(m[1]));
    }
    return out;
  }
};

TEST_F(PageHeader, TextAndCorners) {
  int x, y;
  // The fixed clock of the tests: 05.03.2024 07:08:09.
  EXPECT_EQ(header(1, 0, &x, &y), "Before 05.03.2024, 07:08:09, PLAKOR 11.5 after");
  EXPECT_EQ(header(-3, 0, &x, &y), "Before 03/05/2024, 07:08:09, PLAKOR 11.5 after");
  // The corners in device units of the turned landscape page (x along the page's height).
  int x1, y1, x3, y3;
  header(1, 0, &x1, &y1);
  header(3, 0, &x3, &y3);
  EXPECT_GT(x1, x3);  // the lower edge lies further along the turned page's x
  EXPECT_LT(y1, y3);  // the left corner first
  std::string printed;
  EXPECT_EQ(header(7, 2, &x, &y, &printed), "Before 05.03.2024, 07:08:09, PLAKOR 11.5 after");
  EXPECT_NE(printed.find("Warning 2: Incorrect parameter in paghdr!   ( 7)"), std::string::npos) << printed;
  EXPECT_NE(printed.find("( 2)"), std::string::npos) << printed;
}

}  // namespace
