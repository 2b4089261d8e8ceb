// The pixel operations of both platforms, written once over a plain view of 32-bit pixels.
#include "platform/common/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Narrows a run of length pixels starting at place (in target) and at from (in source) to the part
// inside both; 64-bit so that no sum of the game's ints can overflow.
void ClipRun(int64_t& place, int64_t& from, int64_t& length, int64_t targetSize, int64_t sourceSize) {
  const int64_t skip = std::max<int64_t>({0, -place, -from});
  place += skip;
  from += skip;
  length -= skip;
  length = std::min({length, targetSize - place, sourceSize - from});
}

}  // namespace

void CopyPixels(const PixelView& target, int x, int y, const ConstPixelView& source, int sourceX, int sourceY,
                int width, int height, RasterOp op) {
  int64_t tx = x, sx = sourceX, w = width;
  int64_t ty = y, sy = sourceY, h = height;
  ClipRun(tx, sx, w, target.width, source.width);
  ClipRun(ty, sy, h, target.height, source.height);
  if (w <= 0 || h <= 0) return;
  for (int64_t row = 0; row < h; ++row) {
    const uint32_t* from = source.Row(int(sy + row)) + sx;
    uint32_t* to = target.Row(int(ty + row)) + tx;
    switch (op) {
      case SRCPAINT:
        for (int64_t i = 0; i < w; ++i) to[i] |= from[i];
        break;
      case SRCAND:
        for (int64_t i = 0; i < w; ++i) to[i] &= from[i];
        break;
      default:
        std::copy_n(from, w, to);
        break;
    }
  }
}

ChangedRows CopyChangedPixels(const PixelView& target, int x, int y, const ConstPixelView& source, int sourceX,
                              int sourceY, int width, int height) {
  int64_t tx = x, sx = sourceX, w = width;
  int64_t ty = y, sy = sourceY, h = height;
  ClipRun(tx, sx, w, target.width, source.width);
  ClipRun(ty, sy, h, target.height, source.height);
  ChangedRows changed;
  if (w <= 0 || h <= 0) return changed;
  const size_t bytes = size_t(w) * sizeof(uint32_t);
  for (int64_t row = 0; row < h; ++row) {
    const uint32_t* from = source.Row(int(sy + row)) + sx;
    uint32_t* to = target.Row(int(ty + row)) + tx;
    if (std::memcmp(to, from, bytes) == 0) continue;
    std::memcpy(to, from, bytes);
    if (changed.None()) changed.first = int(ty + row);
    changed.last = int(ty + row);
  }
  return changed;
}

void FillPixels(const PixelView& target, int x1, int y1, int x2, int y2, uint32_t pixel) {
  const int left = std::max(x1, 0), right = std::min(x2, target.width - 1);
  const int top = std::max(y1, 0), bottom = std::min(y2, target.height - 1);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) std::fill(target.Row(y) + left, target.Row(y) + right + 1, pixel);
}

void DrawLine(const PixelView& target, int x0, int y0, int x1, int y1, uint32_t pixel) {
  // The error term follows both axes at once, so lines of any slope and direction step one pixel
  // at a time; a line and its reverse cover the same pixels but for their end points.
  const int64_t dx = std::abs(int64_t(x1) - x0), sx = x0 < x1 ? 1 : -1;
  const int64_t dy = -std::abs(int64_t(y1) - y0), sy = y0 < y1 ? 1 : -1;
  int64_t err = dx + dy;
  int64_t x = x0, y = y0;
  while (x != x1 || y != y1) {
    if (x >= 0 && y >= 0 && x < target.width && y < target.height) target.Row(int(y))[x] = pixel;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void DrawRectangle(const PixelView& target, int x1, int y1, int x2, int y2, uint32_t pen, uint32_t brush, bool hollow) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!hollow) FillPixels(target, x1 + 1, y1 + 1, x2 - 1, y2 - 1, brush);
  FillPixels(target, x1, y1, x2, y1, pen);
  FillPixels(target, x1, y2, x2, y2, pen);
  FillPixels(target, x1, y1, x1, y2, pen);
  FillPixels(target, x2, y1, x2, y2, pen);
}
