// The pixel operations both platforms draw with, case by case on a small picture whose rows are padded.
#include "platform/common/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A row takes 7 words of which 6 are pixels, so pixel (x, y) is at y * 7 + x and the words at 6,
// 13, 20 and 27 are padding. Code that took the width for the stride would put every row after the
// first in the wrong place.
constexpr int kWidth = 6, kHeight = 4, kStride = 7;  // one word of padding after each row
// kBefore has both set and clear bits, so the three operations can be told apart. Source pixel 0
// is 0x001E0EF1: copied it stays that, ored it gives 0x00FEFEFF, anded it gives 0x00100001. Over
// black, an or would look just like a copy.
constexpr uint32_t kBefore = 0x00F0F00F, kPadding = 0xDEADBEEF, kPen = 0x00000080, kBrush = 0x00FF0000;

// The 3 x 2 source, its pixels numbered 0 1 2 / 3 4 5.
uint32_t SourcePixel(int k) {
  // Each k gives a different colour, so a pixel taken from the wrong column or row of the source
  // shows up as a mismatch.
  return 0x000F0FF0u ^ (uint32_t(k + 1) * 0x00110101u);
}

// One drawing and the picture it must leave. Each case starts from a fresh target, so the cases
// don't depend on their order.
struct Case {
  const char* rule;
  // Must be the operation that draw itself passes, since the digits in after are worked out from
  // it. Fills, lines and rectangles show no digits, so their value has no effect.
  RasterOp op;  // how a numbered source pixel combines with what was there
  std::function<void(const PixelView&, const ConstPixelView&)> draw;
  // One string for each target row, kHeight of them with kWidth characters each; the checking loop
  // indexes them without testing their lengths.
  std::vector<std::string> after;  // '.' as before, '#' pen, 'b' brush, a digit: that source pixel by op
};

// Any character other than '.', '#' and 'b' is taken for a digit, and an operation that is neither
// SRCPAINT nor SRCAND counts as a plain copy.
uint32_t Expected(char c, RasterOp op) {
  if (c == '.') return kBefore;
  if (c == '#') return kPen;
  if (c == 'b') return kBrush;
  const uint32_t s = SourcePixel(c - '0');
  return op == SRCPAINT ? (kBefore | s) : op == SRCAND ? (kBefore & s) : s;
}

TEST(Pixels, EachOperationColoursExactlyItsPixels) {
  // Clipping drops pixels without shifting the rest. The 3 x 2 source put at (4, 2) loses its
  // column 2, which would fall on x = 6, and leaves 0 1 over 3 4. A block of 4 x 3 read from (-2,
  // -1) has its first two columns and first row outside the source, so pixel 0 lands at (2, 1).
  // Lines depend on direction: (0, 0) to (3, 1) leaves out (3, 1), while the way back draws (3, 1)
  // and leaves out (0, 0).
  const Case cases[] = {
      // copies of a picture or a part of one
      {"a copy replaces",
       SRCCOPY,
       [](auto& t, auto& s) { CopyPixels(t, 1, 1, s, 0, 0, 3, 2, SRCCOPY); },
       {"......", ".012..", ".345..", "......"}},
      {"paint ors, clipped at the far corner",
       SRCPAINT,
       [](auto& t, auto& s) { CopyPixels(t, 4, 2, s, 0, 0, 3, 2, SRCPAINT); },
       {"......", "......", "....01", "....34"}},
      {"and ands, clipped at the origin",
       SRCAND,
       [](auto& t, auto& s) { CopyPixels(t, -1, -1, s, 0, 0, 3, 2, SRCAND); },
       {"45....", "......", "......", "......"}},
      {"a part to its own place, cut to the source",
       SRCCOPY,
       [](auto& t, auto& s) { CopyPixels(t, 1, 0, s, 1, 0, 5, 5, SRCCOPY); },
       {".12...", ".45...", "......", "......"}},
      {"a block reaching before the source's corner",
       SRCCOPY,
       [](auto& t, auto& s) { CopyPixels(t, 0, 0, s, -2, -1, 4, 3, SRCCOPY); },
       {"......", "..01..", "..34..", "......"}},
      {"no width, a negative height: nothing",
       SRCCOPY,
       [](auto& t, auto& s) {
         CopyPixels(t, 0, 0, s, 0, 0, 0, 2, SRCCOPY);
         // The negative height stands beside a valid width, so here the height alone has to stop
         // the copy.
         CopyPixels(t, 0, 0, s, 0, 0, 3, -2, SRCCOPY);
       },
       {"......", "......", "......", "......"}},
      {"sizes at the top of int are cut, not overflowed",
       SRCCOPY,
       [](auto& t, auto& s) { CopyPixels(t, 3, 2, s, 0, 0, INT_MAX, INT_MAX, SRCCOPY); },
       {"......", "......", "...012", "...345"}},
      // fills
      {"a fill includes both corners",
       SRCCOPY,
       [](auto& t, auto&) { FillPixels(t, 1, 1, 3, 2, kPen); },
       {"......", ".###..", ".###..", "......"}},
      {"a fill with its corners the other way round is nothing",
       SRCCOPY,
       [](auto& t, auto&) { FillPixels(t, 3, 2, 1, 1, kPen); },
       {"......", "......", "......", "......"}},
      {"a fill is clipped to the picture",
       SRCCOPY,
       [](auto& t, auto&) { FillPixels(t, -5, -5, 100, 0, kPen); },
       {"######", "......", "......", "......"}},
      // lines: Bresenham, the end point left out
      {"a shallow line",
       SRCCOPY,
       [](auto& t, auto&) { DrawLine(t, 0, 0, 3, 1, kPen); },
       {"##....", "..#...", "......", "......"}},
      {"the same line backwards",
       SRCCOPY,
       [](auto& t, auto&) { DrawLine(t, 3, 1, 0, 0, kPen); },
       {".#....", "..##..", "......", "......"}},
      {"a steep line",
       SRCCOPY,
       [](auto& t, auto&) { DrawLine(t, 0, 0, 1, 3, kPen); },
       {"#.....", "#.....", ".#....", "......"}},
      {"a line half way between two rows steps at its middle",
       SRCCOPY,
       [](auto& t, auto&) { DrawLine(t, 0, 0, 2, 1, kPen); },
       {"#.....", ".#....", "......", "......"}},
      {"a vertical line",
       SRCCOPY,
       [](auto& t, auto&) { DrawLine(t, 5, 0, 5, 3, kPen); },
       {".....#", ".....#", ".....#", "......"}},
      {"a line of no length is nothing",
       SRCCOPY,
       [](auto& t, auto&) { DrawLine(t, 2, 2, 2, 2, kPen); },
       {"......", "......", "......", "......"}},
      {"a line through the picture is clipped at both sides",
       SRCCOPY,
       [](auto& t, auto&) { DrawLine(t, -2, 3, 8, 3, kPen); },
       {"......", "......", "......", "######"}},
      // rectangles
      {"a rectangle: outline in the pen, inside in the brush",
       SRCCOPY,
       [](auto& t, auto&) { DrawRectangle(t, 1, 0, 4, 3, kPen, kBrush, false); },
       {".####.", ".#bb#.", ".#bb#.", ".####."}},
      {"a hollow one, corners the other way round",
       SRCCOPY,
       [](auto& t, auto&) { DrawRectangle(t, 4, 3, 1, 0, kPen, kBrush, true); },
       {".####.", ".#..#.", ".#..#.", ".####."}},
      {"one pixel is all outline",
       SRCCOPY,
       [](auto& t, auto&) { DrawRectangle(t, 2, 2, 2, 2, kPen, kBrush, false); },
       {"......", "......", "..#...", "......"}},
      {"a rectangle over the corner is clipped",
       SRCCOPY,
       [](auto& t, auto&) { DrawRectangle(t, -1, -1, 2, 2, kPen, kBrush, false); },
       {"bb#...", "bb#...", "###...", "......"}},
  };
  std::vector<uint32_t> source(6);
  for (int k = 0; k < 6; ++k) source[size_t(k)] = SourcePixel(k);
  // The source has no padding: its stride equals its width of 3, unlike the target's.
  const ConstPixelView sourceView{source.data(), 3, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    std::vector<uint32_t> buffer(kStride * kHeight, kBefore);
    // The padding gets a colour of its own, so a write that runs past the end of a row is noticed.
    for (int y = 0; y < kHeight; ++y) buffer[size_t(y * kStride + kWidth)] = kPadding;
    c.draw(PixelView{buffer.data(), kWidth, kHeight, kStride}, sourceView);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x)
        EXPECT_EQ(buffer[size_t(y * kStride + x)], Expected(c.after[size_t(y)][size_t(x)], c.op)) << x << "," << y;
      // A drawing clipped to the stride instead of the width would change this word while all
      // visible pixels still matched.
      EXPECT_EQ(buffer[size_t(y * kStride + kWidth)], kPadding) << "the padding of row " << y;
    }
  }
}

// CopyPixels serves as the reference: both functions get equal targets and the same arguments, and
// must leave equal buffers.
TEST(Pixels, ACopyOfChangedRowsWritesWhatACopyWritesAndNamesTheRowsThatChanged) {
  // A 4 x 5 target showing the source in rows 1 and 3 already; the source copied over it at (1, 0),
  // clipped at the right, and again into nothing but itself.
  constexpr int w = 4, h = 5, stride = 5;
  std::vector<uint32_t> source(size_t(stride * h));
  for (size_t k = 0; k < source.size(); ++k) source[k] = SourcePixel(int(k));
  const ConstPixelView from{source.data(), w, h, stride};
  // In the first case width 9 is cut to the 3 columns from x = 1 on, and the shift by one makes
  // rows 1 and 3 differ as well. In the other two each pixel goes to its own place, so only rows
  // 0, 2 and 4 change, yet the answer is still 0 to 4: the rows are given as one span from the
  // first changed to the last.
  for (const auto& [x, sourceX, width, first, last] :
       {std::tuple{1, 0, 9, 0, 4}, std::tuple{0, 0, 4, 0, 4}, std::tuple{1, 1, 2, 0, 4}}) {
    SCOPED_TRACE("at " + std::to_string(x) + " from " + std::to_string(sourceX) + " width " + std::to_string(width));
    std::vector<uint32_t> plain(size_t(stride * h), kBefore), changed(plain);
    // Only the w visible pixels are filled in; the padding keeps kBefore in both targets.
    for (int y : {1, 3})
      for (int i = 0; i < w; ++i)
        plain[size_t(y * stride + i)] = changed[size_t(y * stride + i)] = source[size_t(y * stride + i)];
    CopyPixels(PixelView{plain.data(), w, h, stride}, x, 0, from, sourceX, 0, width, h, SRCCOPY);
    const ChangedRows rows =
        CopyChangedPixels(PixelView{changed.data(), w, h, stride}, x, 0, from, sourceX, 0, width, h);
    // Whole buffers are compared, so the padding words have to agree too.
    EXPECT_EQ(changed, plain);
    EXPECT_EQ(rows.first, first);
    EXPECT_EQ(rows.last, last);
  }
}

TEST(Pixels, ACopyOfChangedRowsLeavesOutTheRowsAlreadyShown) {
  // Rows 0, 2 and 4 of the target already hold the source: only rows 1 to 3 change; copied again, none does.
  constexpr int w = 3, h = 5;
  std::vector<uint32_t> source(size_t(w * h)), target(size_t(w * h), kBefore);
  for (size_t k = 0; k < source.size(); ++k) source[k] = SourcePixel(int(k));
  // Width and stride are both 3 here, so row y starts at y * w in source and target alike.
  for (int y : {0, 2, 4}) std::copy_n(source.begin() + y * w, w, target.begin() + y * w);
  const ChangedRows rows =
      CopyChangedPixels(PixelView{target.data(), w, h, w}, 0, 0, ConstPixelView{source.data(), w, h, w}, 0, 0, w, h);
  EXPECT_EQ(target, source);
  // Row 2 already matched, but it lies between the changed rows 1 and 3 and so falls within the
  // span.
  EXPECT_EQ(rows.first, 1);
  EXPECT_EQ(rows.last, 3);
  // The first copy made the target equal to the source, so repeating it finds no difference and
  // the span is empty.
  EXPECT_TRUE(
      CopyChangedPixels(PixelView{target.data(), w, h, w}, 0, 0, ConstPixelView{source.data(), w, h, w}, 0, 0, w, h)
          .None());
  // A block outside the target is nothing.
  EXPECT_TRUE(
      CopyChangedPixels(PixelView{target.data(), w, h, w}, 5, 0, ConstPixelView{source.data(), w, h, w}, 0, 0, w, h)
          .None());
}

}  // namespace
