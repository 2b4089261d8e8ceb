// Drawing on 32-bit pixels in memory: the raster operations, fills, rectangles and lines of both platforms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// A picture's pixels, one 32-bit word each (0x00RRGGBB; the top byte is whatever the owner keeps
// there, and it is treated like the rest), row after row, stride words apart.
struct PixelView {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // words from the start of one row to the start of the next
  uint32_t* Row(int y) const { return pixels + ptrdiff_t(y) * stride; }
};

// The same for reading only.
struct ConstPixelView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  ConstPixelView() = default;
  ConstPixelView(const uint32_t* p, int w, int h, int s) : pixels(p), width(w), height(h), stride(s) {}
  ConstPixelView(const PixelView& v) : pixels(v.pixels), width(v.width), height(v.height), stride(v.stride) {}
  const uint32_t* Row(int y) const { return pixels + ptrdiff_t(y) * stride; }
};

// Combines the width x height block of source at (sourceX, sourceY) into target at (x, y):
// SRCCOPY replaces, SRCPAINT ors, SRCAND ands. What lies outside either picture is left out; a
// block without width or height (or a negative one) is nothing.
void CopyPixels(const PixelView& target, int x, int y, const ConstPixelView& source, int sourceX, int sourceY,
                int width, int height, RasterOp op);

// The target rows a copy gave new pixels, first to last; none when last < first.
struct ChangedRows {
  int first = 0;
  int last = -1;
  bool None() const { return last < first; }
};

// CopyPixels with SRCCOPY, leaving alone each row that already holds the source's pixels: what a window
// showing the target must show again lies in the rows it returns (a die over the last frame's die changes
// only the rows of their pips). The pixels come out the same as CopyPixels'.
ChangedRows CopyChangedPixels(const PixelView& target, int x, int y, const ConstPixelView& source, int sourceX,
                              int sourceY, int width, int height);

// Sets every pixel from (x1, y1) to (x2, y2), both corners included, to pixel; nothing when
// x2 < x1 or y2 < y1. Clipped to the picture.
void FillPixels(const PixelView& target, int x1, int y1, int x2, int y2, uint32_t pixel);

// A one-pixel line from (x0, y0) towards (x1, y1) by Bresenham's rule, the end point not drawn
// (so joined lines colour each corner once). Clipped to the picture.
void DrawLine(const PixelView& target, int x0, int y0, int x1, int y1, uint32_t pixel);

// The rectangle between two corners given in any order, both included: its outline in pen and,
// unless hollow, its inside in brush. Clipped to the picture.
void DrawRectangle(const PixelView& target, int x1, int y1, int x2, int y2, uint32_t pen, uint32_t brush, bool hollow);
