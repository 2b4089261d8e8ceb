// Placing a side window beside the game's windows, on the screen, covering as little of them as can be;
// placing a dialog over the table, on the screen.
#include "platform/common/placement.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

int64_t Overlap(const PlaceRect& a, const PlaceRect& b) {
  const int64_t w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
  const int64_t h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const PlaceRect& r, const PlaceRect& screen) {
  return r.x >= screen.x && r.y >= screen.y && r.Right() <= screen.Right() && r.Bottom() <= screen.Bottom();
}

// Moved (not cut) onto the screen.
PlaceRect OntoScreen(PlaceRect r, const PlaceRect& screen) {
  r.x = std::max(screen.x, std::min(r.x, screen.Right() - r.width));
  r.y = std::max(screen.y, std::min(r.y, screen.Bottom() - r.height));
  return r;
}

}  // namespace

PlaceRect PlaceSideWindow(const PlaceRect& screen, const std::vector<PlaceRect>& taken, PlaceRect wanted,
                          PlaceRect smallest) {
  wanted.width = std::max(1, std::min(wanted.width, screen.width));
  wanted.height = std::max(1, std::min(wanted.height, screen.height));
  // Beside each frame: the place at the full size, and the same place cut to the screen's room there.
  std::vector<PlaceRect> full, cut;
  for (const PlaceRect& t : taken) {
    const int roomRight = screen.Right() - t.Right(), roomLeft = t.x - screen.x;
    const int roomBelow = screen.Bottom() - t.Bottom(), roomAbove = t.y - screen.y;
    const int w = wanted.width, h = wanted.height;
    auto add = [&](int x, int y, int cutX, int cutY, int cutW, int cutH) {
      full.push_back(PlaceRect{x, y, w, h});
      cut.push_back(PlaceRect{cutX, cutY, cutW, cutH});
    };
    const int hRight = std::min(h, screen.Bottom() - t.y), wBelow = std::min(w, screen.Right() - t.x);
    add(t.Right(), t.y, t.Right(), t.y, std::min(w, roomRight), hRight);
    add(t.x - w, t.y, t.x - std::min(w, roomLeft), t.y, std::min(w, roomLeft), hRight);
    add(t.x, t.Bottom(), t.x, t.Bottom(), wBelow, std::min(h, roomBelow));
    add(t.x, t.y - h, t.x, t.y - std::min(h, roomAbove), wBelow, std::min(h, roomAbove));
  }
  full.push_back(PlaceRect{screen.x, screen.y, wanted.width, wanted.height});
  auto covered = [&](const PlaceRect& r) {
    int64_t sum = 0;
    for (const PlaceRect& t : taken) sum += Overlap(r, t);
    return sum;
  };
  for (const PlaceRect& c : full)
    if (Inside(c, screen) && covered(c) == 0) return c;
  const PlaceRect* largest = nullptr;
  for (const PlaceRect& c : cut)
    if (c.width >= smallest.width && c.height >= smallest.height && Inside(c, screen) && covered(c) == 0 &&
        (largest == nullptr || int64_t(c.width) * c.height > int64_t(largest->width) * largest->height))
      largest = &c;
  if (largest != nullptr) return *largest;
  // Nothing free beside a frame at its edge: every place whose sides line up with the screen's or a frame's,
  // at the full size where one is free (the nearest the table), else cut back from the frames it would
  // cover to the largest that is free.
  std::vector<int> xs{screen.x, screen.Right() - wanted.width}, ys{screen.y, screen.Bottom() - wanted.height};
  for (const PlaceRect& t : taken) {
    xs.insert(xs.end(), {t.x, t.Right(), t.x - wanted.width, t.Right() - wanted.width});
    ys.insert(ys.end(), {t.y, t.Bottom(), t.y - wanted.height, t.Bottom() - wanted.height});
  }
  const PlaceRect& table = taken.empty() ? screen : taken.front();
  auto gap = [&table](const PlaceRect& r) {
    return std::max({0, table.x - r.Right(), r.x - table.Right()}) +
           std::max({0, table.y - r.Bottom(), r.y - table.Bottom()});
  };
  auto area = [](const PlaceRect& r) { return int64_t(r.width) * r.height; };
  std::optional<PlaceRect> nearest, roomiest;
  for (int x : xs)
    for (int y : ys) {
      const PlaceRect whole{x, y, wanted.width, wanted.height};
      if (Inside(whole, screen) && covered(whole) == 0 && (!nearest || gap(whole) < gap(*nearest))) nearest = whole;
      if (x < screen.x || y < screen.y || x >= screen.Right() || y >= screen.Bottom()) continue;
      PlaceRect r{x, y, std::min(wanted.width, screen.Right() - x), std::min(wanted.height, screen.Bottom() - y)};
      for (bool over = true; over && r.width > 0 && r.height > 0;) {
        over = false;
        for (const PlaceRect& t : taken) {
          if (Overlap(r, t) == 0) continue;
          over = true;
          // Cut at the frame's left or top edge, whichever keeps more; a frame over the corner ends it.
          const int64_t keepW = t.x > r.x ? int64_t(t.x - r.x) * r.height : 0;
          const int64_t keepH = t.y > r.y ? int64_t(r.width) * (t.y - r.y) : 0;
          if (keepW == 0 && keepH == 0)
            r.width = 0;
          else if (keepW >= keepH)
            r.width = t.x - r.x;
          else
            r.height = t.y - r.y;
          break;
        }
      }
      if (r.width < smallest.width || r.height < smallest.height) continue;
      if (!roomiest || area(r) > area(*roomiest) || (area(r) == area(*roomiest) && gap(r) < gap(*roomiest)))
        roomiest = r;
    }
  if (nearest) return *nearest;
  if (roomiest) return *roomiest;
  // Nowhere free: the places moved onto the screen, the one covering least.
  PlaceRect best = OntoScreen(full.front(), screen);
  for (const PlaceRect& c : full) {
    const PlaceRect on = OntoScreen(c, screen);
    if (covered(on) < covered(best)) best = on;
  }
  return best;
}

PlaceRect PlaceOverTable(const PlaceRect& screen, const PlaceRect& table, int offsetX, int offsetY, int width,
                         int height) {
  return OntoScreen(PlaceRect{table.x + offsetX, table.y + offsetY, width, height}, screen);
}

void CentreOnTable(const PlaceRect& table, int width, int height, int& offsetX, int& offsetY) {
  offsetX = (table.width - width) / 2;
  offsetY = (table.height - height) / 2;
}
