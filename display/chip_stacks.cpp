// Bets as stacks of chips at fixed anchors; erasing and redrawing one area or every area.
#include <vector>

#include "display/display.h"
#include "model/bet_areas.h"
#include "model/bets.h"
#include "model/game_state.h"
#include "model/point_numbers.h"

namespace {

void DrawChips(int count, Picture chip, int x, int y, int& j) {
  for (int i = 0; i < count; ++i) {
    ++j;
    PutMasked(x + 3 * j - 1, y, game.chipMaskBitmap, chip);
  }
}

}  // namespace

namespace {

constexpr int kChipSize = 22;

struct ChipCounts {
  int hundreds = 0, twentyFives = 0, fives = 0, ones = 0;
  int Total() const { return hundreds + twentyFives + fives + ones; }
};

// The chips of a stack, as many as can reach the client area; the ones beyond its right edge would
// change nothing.
ChipCounts CountChips(int32_t amount, int x) {
  ChipCounts c;
  if (amount <= 0) return c;
  const int32_t hundreds = amount >= 100 ? amount / 100 : 0;
  int32_t rest = amount - 100 * hundreds;
  const int32_t twentyFives = rest >= 25 ? rest / 25 : 0;
  rest -= 25 * twentyFives;
  const int32_t fives = rest >= 5 ? rest / 5 : 0;
  const int32_t ones = rest - 5 * fives;
  const int width = CurrentPlatform().ClientWidth();
  int visible = x < width ? (width - x) / 3 : 0;
  auto take = [&visible](int32_t n) {
    const int t = n < visible ? int(n) : visible;
    visible -= t;
    return t;
  };
  c.hundreds = take(hundreds);
  c.twentyFives = take(twentyFives);
  c.fives = take(fives);
  c.ones = take(ones);
  return c;
}

// A rectangle of the table; right and bottom are outside it.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool Meets(const Box& o) const {
    return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool Within(const Box& o) const { return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom; }
};

// The first chip of a stack: where it stands.
Box FirstChip(const ShownStack& s) {
  return {s.x + 2, s.y, s.x + 2 + kChipSize, s.y + kChipSize};
}

// What a stack covers: from its first chip, 2 pixels right of the anchor, to the far edge of its last.
Box Covered(const ShownStack& s) {
  const int n = CountChips(s.amount, s.x).Total();
  if (n == 0) return {};
  return {s.x + 2, s.y, s.x + 3 * n - 1 + kChipSize, s.y + kChipSize};
}

}  // namespace

void DrawChipStack(int32_t amount, int x, int y) {
  if (!CurrentTable().Seen()) return;
  const ChipCounts c = CountChips(amount, x);
  if (c.Total() == 0) return;
  int j = 0;
  DrawChips(c.hundreds, game.chip100Bitmap, x, y, j);
  DrawChips(c.twentyFives, game.chip25Bitmap, x, y, j);
  DrawChips(c.fives, game.chip5Bitmap, x, y, j);
  DrawChips(c.ones, game.chip1Bitmap, x, y, j);
  // A stack at the same anchor with no more chips lies wholly under this one: every disc is covered.
  std::erase_if(game.shownStacks, [&](const ShownStack& s) {
    return s.x == x && s.y == y && CountChips(s.amount, s.x).Total() <= c.Total();
  });
  game.shownStacks.push_back({amount, x, y});
}

void ForgetStacksUnder(int x, int y, int width, int height) {
  const Box restored{x, y, x + width, y + height};
  std::erase_if(game.shownStacks, [&](const ShownStack& s) { return Covered(s).Within(restored); });
}

// The area's rectangle back from the clean table, and with it every stack standing in it, also where
// a wide stack reaches beyond the rectangle. Any other stack that a restored part touched is drawn
// again, in the order the table drew them, so the rest of the table looks as it did.
void RestoreAreaRect() {
  const Box area{game.areaLeft, game.areaTop, game.areaRight, game.areaBottom};
  std::vector<ShownStack>& shown = game.shownStacks;
  std::vector<bool> touched(shown.size(), false);
  std::vector<Box> restore{area};
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (touched[i]) continue;
      const Box covered = Covered(shown[i]);
      for (const Box& r : restore) {
        if (!covered.Meets(r)) continue;
        touched[i] = true;
        restore.push_back(covered);
        grew = true;
        break;
      }
    }
  }
  std::vector<ShownStack> redraw;
  std::vector<ShownStack> kept;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!touched[i])
      kept.push_back(shown[i]);
    else if (!FirstChip(shown[i]).Meets(area))
      redraw.push_back(shown[i]);  // another area's stack, which only reaches in: it stays
  }
  shown = std::move(kept);
  RestoreRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
  for (size_t i = 1; i < restore.size(); ++i) {
    const Box& r = restore[i];
    if (!r.Within(area)) RestoreRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  for (const ShownStack& s : redraw) DrawChipStack(s.amount, s.x, s.y);
}

namespace {
void ReadRedrawRow(const BetArea& row) {
  game.rowAreaNumber = row.number;
  ReadAreaRow(row);
}
}  // namespace

// As a walk over every row would: the row with that number (row n is entry n - 1, the rows being
// numbered in order) is restored, and the walk ends having read the end row.
void EraseArea(int32_t number) {
  if (!CurrentTable().Seen()) return;
  if (number >= 1 && number <= kAreaRows) {
    ReadRedrawRow(betAreaTable[number - 1]);
    RestoreAreaRect();
  }
  ReadRedrawRow(betAreaTable[kAreaRows - 1]);
}

namespace {
// The stack of an area's bet at its anchor when the area is redrawn.
void DrawStackOf(int32_t area) {
  const Bet* bet = BetOfArea(area);
  if (bet != nullptr && bet->slot != nullptr) DrawChipStack(game.*bet->slot, bet->chipX, bet->chipY);
}
}  // namespace

void RedrawArea(int32_t number) {
  if (!CurrentTable().Seen()) return;
  EraseArea(number);
  const Bet* bet = BetOfArea(number);
  if (bet == nullptr) return;
  if (bet->under != 0) DrawStackOf(bet->under);
  DrawStackOf(number);
  if (bet->over != 0) DrawStackOf(bet->over);
}

namespace {
// The stack of a number's box or of its odds, where the whole table's redraw puts it.
void DrawAtTableAnchor(int32_t area) {
  const Bet& bet = *BetOfArea(area);
  if (game.*bet.slot != 0) DrawChipStack(game.*bet.slot, bet.tableX, bet.chipY);
}
}  // namespace

void RedrawAllBets() {
  if (game.passLineBet > 0) RedrawArea(kAreaPassLine);
  if (game.passLineOddsBet > 0) RedrawArea(kAreaPassLineOdds);
  if (game.fieldBet != 0) RedrawArea(kAreaField);
  if (game.comeBet != 0) RedrawArea(kAreaCome);
  for (const PointNumber& n : pointNumbers) {
    DrawAtTableAnchor(n.comeArea);
    DrawAtTableAnchor(n.comeOddsArea);
  }
  // In the table's order; each area is redrawn when its slot holds a bet.
  for (int32_t area : {kAreaFour, kAreaFive, kAreaSix, kAreaSeven, kAreaEight, kAreaNine, kAreaTen, kAreaHardFour,
                       kAreaHardSix, kAreaHardEight, kAreaHardTen, kAreaTwo, kAreaThree, kAreaEleven, kAreaTwelve,
                       kAreaAnyCraps, kAreaHorn, kAreaDontCome, kAreaDontPass})
    if (game.*BetOfArea(area)->slot != 0) RedrawArea(area);
  for (const PointNumber& n : pointNumbers) {
    DrawAtTableAnchor(n.dontComeArea);
    DrawAtTableAnchor(n.layOddsArea);
  }
  // Big Six and Big Eight redraw each other: each is redrawn through the other's area.
  if (game.bigSixBet != 0) RedrawArea(kAreaBigEight);
  if (game.bigEightBet != 0) RedrawArea(kAreaBigSix);
  if (game.cAndEBet != 0) RedrawArea(kAreaCAndE);
}
