// Where the game's windows open: side windows on the table's screen clear of the others, dialogs over the table.
#pragma once

#include <vector>

struct PlaceRect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }    // one past the last column
  int Bottom() const { return y + height; }  // one past the last row
  bool operator==(const PlaceRect&) const = default;
};

// The frame of a window opening on `screen`'s free area while the frames `taken` (the table first)
// stand there: `wanted` gives its size, `smallest` the least it may be cut to. The first place beside
// one of them (right, left, below, above, the table's sides first) that lies on the screen and covers
// none at the full size; else the largest such place cut to the room there, if not below `smallest`;
// else, of the places whose sides line up with the screen's or a frame's, the free one nearest the table
// at the full size, or the largest free one cut back from the frames (not below `smallest`); else at the
// full size (cut to the screen) where it covers the least.
PlaceRect PlaceSideWindow(const PlaceRect& screen, const std::vector<PlaceRect>& taken, PlaceRect wanted,
                          PlaceRect smallest = {0, 0, 1, 1});

// The frame of a dialog of the table: `offset` from the corner of the table's frame (where the game put
// it, or where the player has since moved it), moved as little as it takes to lie on `screen`'s free
// area; one larger than the screen stands at the screen's corner. Opened, and again each time the table
// moves, so that it stays over the table and on the screen.
PlaceRect PlaceOverTable(const PlaceRect& screen, const PlaceRect& table, int offsetX, int offsetY, int width,
                         int height);
// The offset from the table's corner that centres a box of this size on the table.
void CentreOnTable(const PlaceRect& table, int width, int height, int& offsetX, int& offsetY);
