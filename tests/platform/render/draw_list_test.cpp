#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

using namespace reef;

namespace {

TEST(DrawListWriter, WritesEachCallAsOneLineInCanvasUnits) {
    DrawListWriter w(nullptr);  // no fonts: no font lines
    Texture tex;
    tex.name = "atlas/ui";
    const DrawVertex v[4] = {{{0, 0}, {0, 1}, Color::White()},
                             {{0, 10}, {0, 0}, Color::White()},
                             {{20, 10}, {1, 0}, Color(1, 0, 0, 0.5f)},
                             {{20, 0}, {1, 1}, Color::White()}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    w.Triangles(&tex, TextureVariant::Grey, v, std::span(quad, 3));  // the first triangle
    w.Triangles(nullptr, TextureVariant::Normal, v, std::span(quad, 2));  // no whole triangle
    const Rect2 clip{1, 2, 3, 4};
    w.Clip(&clip);
    w.Text("金币\nx", 30, true, false, {5, 6}, Color::White());
    w.Clip(nullptr);
    EXPECT_EQ(w.Lines(),
              "tri atlas/ui 1 3"
              " 0.00 0.00 0.00000 1.00000 255 255 255 255"
              " 0.00 10.00 0.00000 0.00000 255 255 255 255"
              " 20.00 10.00 1.00000 0.00000 255 0 0 128\n"
              "clip 1.00 2.00 3.00 4.00\n"
              "text 30.00 1 0 5.00 6.00 255 255 255 255 金币 x\n"
              "unclip\n");
}

}  // namespace
