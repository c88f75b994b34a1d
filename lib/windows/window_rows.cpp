// The window layer's pixel rows for the pictures of the image store (images/image_store.hpp).
#include "images/image_store.hpp"
#include "windows/window_layer.hpp"

namespace plk {

const PixelRows kWindowRows{
    [](G_PLAKOR* g, const unsigned char* rgb, int x, int y, int n) { qqwrow(g, rgb, x, y, n, 1); },
    [](G_PLAKOR* g, unsigned char* rgb, int x, int y, int n) { qqwrdr(g, x, y, n, 1, rgb, 1); },
    [](G_PLAKOR* g) { return g->imgopt == 1; },  // a window takes rows while image mode holds it
};

}  // namespace plk
