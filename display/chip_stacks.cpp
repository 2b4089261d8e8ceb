// Bets as stacks of chips at fixed anchors; erasing and redrawing one area or every area.
#include <vector>

#include "display/display.h"
#include "model/bet_areas.h"
#include "model/game_state.h"
#include "model/point_numbers.h"

namespace {

constexpr int kNumberX[kPointNumbers] = {95, 150, 210, 270, 326, 385};  // 4, 5, 6, 8, 9, 10
constexpr int kComeOddsX[kPointNumbers] = {100, 160, 220, 280, 336, 395};

// The slots of point number i (0..5), from its row.
int32_t* PlaceSlots(int i) {
  return &(game.*pointNumbers[i].place);
}
int32_t* DontSlots(int i) {
  return &(game.*pointNumbers[i].dontCome);
}
int32_t* LaySlots(int i) {
  return &(game.*pointNumbers[i].layOdds);
}
int32_t* ComeSlots(int i) {
  return &(game.*pointNumbers[i].come);
}
int32_t* ComeOddsSlots(int i) {
  return &(game.*pointNumbers[i].comeOdds);
}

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

void RedrawArea(int32_t number) {
  if (!CurrentTable().Seen()) return;
  EraseArea(number);
  const int32_t n = number;
  switch (n) {
    case kAreaPassLine:
      DrawChipStack(game.passLineBet, 230, 350);
      return;
    case kAreaField:
      DrawChipStack(game.fieldBet, 250, 300);
      return;
    // The Don't Pass and Don't Come bars share one rectangle, so each redraws the other too.
    case kAreaDontPass:
      DrawChipStack(game.dontPassBet, 75, 250);
      DrawChipStack(game.dontComeBet, 245, 250);
      return;
    case kAreaDontCome:
      DrawChipStack(game.dontComeBet, 245, 250);
      DrawChipStack(game.dontPassBet, 75, 250);
      return;
    case kAreaCome:
      DrawChipStack(game.comeBet, 300, 200);
      return;
    case kAreaSeven:
      DrawChipStack(game.sevenBet, 455, 105);
      return;
    case kAreaEleven:
    case kAreaElevenToo:
      DrawChipStack(game.elevenBet, 545, 310);
      return;
    case kAreaTwelve:
    case kAreaTwelveToo:
      DrawChipStack(game.twelveBet, 455, 310);
      return;
    case kAreaThree:
    case kAreaThreeToo:
      DrawChipStack(game.threeBet, 545, 265);
      return;
    case kAreaTwo:
      DrawChipStack(game.twoBet, 455, 265);
      return;
    case kAreaHorn:
      DrawChipStack(game.hornBet, 455, 355);
      return;
    case kAreaAnyCraps:
      DrawChipStack(game.anyCrapsBet, 455, 140);
      return;
    case kAreaHardFour:
      DrawChipStack(game.hardFourBet, 545, 222);
      return;
    case kAreaHardSix:
      DrawChipStack(game.hardSixBet, 455, 177);
      return;
    case kAreaHardEight:
      DrawChipStack(game.hardEightBet, 455, 222);
      return;
    case kAreaHardTen:
      DrawChipStack(game.hardTenBet, 545, 177);
      return;
    case kAreaBigEight:
      DrawChipStack(game.bigSixBet, 65, 280);
      DrawChipStack(game.bigEightBet, 85, 315);
      return;
    case kAreaBigSix:
      DrawChipStack(game.bigEightBet, 85, 315);
      DrawChipStack(game.bigSixBet, 65, 280);
      return;
    case kAreaCAndE:
      DrawChipStack(game.cAndEBet, 412, 230);
      return;
    case kAreaPassLineOdds:
      DrawChipStack(game.passLineOddsBet, 230, 385);
      return;
    default:
      break;
  }
  for (int i = 0; i < kPointNumbers; ++i) {
    const PointNumber& row = pointNumbers[i];
    if (n == row.placeArea) DrawChipStack(*PlaceSlots(i), kNumberX[i], 139);
    if (n == row.dontComeArea) DrawChipStack(*DontSlots(i), kNumberX[i], 62);
    if (n == row.comeArea) DrawChipStack(*ComeSlots(i), kNumberX[i], 113);
    if (n == row.layOddsArea) {
      DrawChipStack(*DontSlots(i), kNumberX[i], 62);
      DrawChipStack(*LaySlots(i), kNumberX[i] + 5, 54);
    }
    if (n == row.comeOddsArea) {
      DrawChipStack(*ComeSlots(i), kNumberX[i], 113);
      DrawChipStack(*ComeOddsSlots(i), kComeOddsX[i], 105);
    }
  }
}

void RedrawAllBets() {
  if (game.passLineBet > 0) RedrawArea(kAreaPassLine);
  if (game.passLineOddsBet > 0) RedrawArea(kAreaPassLineOdds);
  if (game.fieldBet != 0) RedrawArea(kAreaField);
  if (game.comeBet != 0) RedrawArea(kAreaCome);
  for (int i = 0; i < kPointNumbers; ++i) {
    if (*ComeSlots(i) != 0) DrawChipStack(*ComeSlots(i), kNumberX[i], 113);
    if (*ComeOddsSlots(i) != 0) DrawChipStack(*ComeOddsSlots(i), kNumberX[i] + 5, 105);
  }
  if (game.placeBet4 != 0) RedrawArea(kAreaFour);
  if (game.placeBet5 != 0) RedrawArea(kAreaFive);
  if (game.placeBet6 != 0) RedrawArea(kAreaSix);
  if (game.sevenBet != 0) RedrawArea(kAreaSeven);
  if (game.placeBet8 != 0) RedrawArea(kAreaEight);
  if (game.placeBet9 != 0) RedrawArea(kAreaNine);
  if (game.placeBet10 != 0) RedrawArea(kAreaTen);
  if (game.hardFourBet != 0) RedrawArea(kAreaHardFour);
  if (game.hardSixBet != 0) RedrawArea(kAreaHardSix);
  if (game.hardEightBet != 0) RedrawArea(kAreaHardEight);
  if (game.hardTenBet != 0) RedrawArea(kAreaHardTen);
  if (game.twoBet != 0) RedrawArea(kAreaTwo);
  if (game.threeBet != 0) RedrawArea(kAreaThree);
  if (game.elevenBet != 0) RedrawArea(kAreaEleven);
  if (game.twelveBet != 0) RedrawArea(kAreaTwelve);
  if (game.anyCrapsBet != 0) RedrawArea(kAreaAnyCraps);
  if (game.hornBet != 0) RedrawArea(kAreaHorn);
  if (game.dontComeBet != 0) RedrawArea(kAreaDontCome);
  if (game.dontPassBet != 0) RedrawArea(kAreaDontPass);
  for (int i = 0; i < kPointNumbers; ++i) {
    if (*DontSlots(i) != 0) DrawChipStack(*DontSlots(i), kNumberX[i], 62);
    if (*LaySlots(i) != 0) DrawChipStack(*LaySlots(i), kNumberX[i] + 5, 54);
  }
  if (game.bigSixBet != 0) RedrawArea(kAreaBigEight);
  if (game.bigEightBet != 0) RedrawArea(kAreaBigSix);
  if (game.cAndEBet != 0) RedrawArea(kAreaCAndE);
}
