// The magnified view's arithmetic: where it may go and which pixel each
// screen pixel shows.
#include "apps/workbench/filter.h"

#include <gtest/gtest.h>

namespace {

using workbench::zoom_view;

TEST(WorkbenchZoom, StaysOnThePictureAndMapsEveryScreenPixelIntoIt)
{
    for (int f = 2; f <= 8; ++f) {
        SCOPED_TRACE(f);
        zoom_view z;
        z.factor = f;
        z.centre(319, 199); // as far right and down as it goes
        EXPECT_EQ(z.x, 320 - z.width());
        EXPECT_EQ(z.y, 192 - z.height());
        for (const int sy : {0, 100, 191}) {
            EXPECT_LE(z.picture_y(sy), 191);
        }
        EXPECT_EQ(z.picture_x(319), 319); // the few screen columns left over repeat the last
        EXPECT_EQ(z.picture_y(195), 195); // the bar's row is not magnified
        z.centre(0, 0);
        EXPECT_EQ(z.x, 0);
        EXPECT_EQ(z.y, 0);
        z.scroll(-5, -5);
        EXPECT_EQ(z.x, 0);
        EXPECT_EQ(z.picture_x(f), 1);
    }
    zoom_view off;
    off.x = 60;
    off.y = 76;
    EXPECT_EQ(off.picture_x(10), 10); // factor 1: the screen is the picture
    EXPECT_EQ(off.picture_y(10), 10);
}

} // namespace
