// The writers' options taken from the settings of the record, per image file code.
#include <gtest/gtest.h>

#include "images/raster_image.hpp"
#include "support/plot_fixture.hpp"

namespace {

// Fills one record with settings and checks that the options built for codes 4, 7, 6 and 1 each
// pick their own fields.
class ImageFileSettings : public plk::test::PlotTest {};

TEST_F(ImageFileSettings, EachFormatTakesItsOwnSettings) {
  G_PLAKOR* g = plk::jqqlev(0, 3, "test");
  ASSERT_NE(g, nullptr);
  g->imagfm = 2;
  g->ipngtr = 1;
  g->igiftr = 0;
  g->ibmprs = 3000;
  g->itifrs = 150;
  g->itifmd = 3;
  g->inoers = 2;
  g->nbgclr = 0x1FE;
  const plk::ImageFileOptions png = plk::image_file_options(g, 4);
  EXPECT_EQ(png.colour_table, g->ivlt);
  EXPECT_EQ(png.format, 2);
  EXPECT_EQ(png.transparency, 1);
  // Swapping the two flags shows that code 4 and code 7 do not share one, and that options are
  // computed at the call: code 4 now gives 0. Code 1 gives 0 although the flag for code 7 is set.
  g->igiftr = 1;
  g->ipngtr = 0;
  const plk::ImageFileOptions gif = plk::image_file_options(g, 7);
  EXPECT_EQ(gif.transparency, 1);
  EXPECT_EQ(gif.background_index, 0x1FE);
  EXPECT_EQ(plk::image_file_options(g, 4).transparency, 0);
  EXPECT_EQ(plk::image_file_options(g, 6).resolution, 3000);
  const plk::ImageFileOptions tif = plk::image_file_options(g, 1);
  EXPECT_EQ(tif.resolution, 150);
  EXPECT_EQ(tif.resolution_unit, 3);
  EXPECT_EQ(tif.background, 2);
  EXPECT_EQ(tif.transparency, 0);
}

}  // namespace
