// Bets as stacks of chips at fixed anchors; erasing and redrawing one area or every area.
#include <vector>

#include "display/display.h"
#include "model/bet_areas.h"
#include "model/game_state.h"

namespace {

constexpr int kNumberX[6] = {95, 150, 210, 270, 326, 385};  // 4, 5, 6, 8, 9, 10
constexpr int kComeOddsX[6] = {100, 160, 220, 280, 336, 395};

int32_t* PlaceSlots(int i) {
  int32_t* s[6] = {&game.placeBet4, &game.placeBet5, &game.placeBet6,
                   &game.placeBet8, &game.placeBet9, &game.placeBet10};
  return s[i];
}
int32_t* DontSlots(int i) {
  int32_t* s[6] = {&game.dontComeBet4, &game.dontComeBet5, &game.dontComeBet6,
                   &game.dontComeBet8, &game.dontComeBet9, &game.dontComeBet10};
  return s[i];
}
int32_t* LaySlots(int i) {
  int32_t* s[6] = {&game.dontComeOdds4, &game.dontComeOdds5, &game.dontComeOdds6,
                   &game.dontComeOdds8, &game.dontComeOdds9, &game.dontComeOdds10};
  return s[i];
}
int32_t* ComeSlots(int i) {
  int32_t* s[6] = {&game.comeBet4, &game.comeBet5, &game.comeBet6, &game.comeBet8, &game.comeBet9, &game.comeBet10};
  return s[i];
}
int32_t* ComeOddsSlots(int i) {
  int32_t* s[6] = {&game.comeOdds4, &game.comeOdds5, &game.comeOdds6,
                   &game.comeOdds8, &game.comeOdds9, &game.comeOdds10};
  return s[i];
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
  if (number >= 1 && number <= kAreaRows) {
    ReadRedrawRow(betAreaTable[number - 1]);
    RestoreAreaRect();
  }
  ReadRedrawRow(betAreaTable[kAreaRows - 1]);
}

void RedrawArea(int32_t number) {
  EraseArea(number);
  const int32_t n = number;
  switch (n) {
    case 1:
      DrawChipStack(game.passLineBet, 230, 350);
      return;
    case 2:
      DrawChipStack(game.fieldBet, 250, 300);
      return;
    // The Don't Pass and Don't Come bars share one rectangle, so each redraws the other too.
    case 3:
      DrawChipStack(game.dontPassBet, 75, 250);
      DrawChipStack(game.dontComeBet, 245, 250);
      return;
    case 4:
      DrawChipStack(game.dontComeBet, 245, 250);
      DrawChipStack(game.dontPassBet, 75, 250);
      return;
    case 5:
      DrawChipStack(game.comeBet, 300, 200);
      return;
    case 12:
      DrawChipStack(game.sevenBet, 455, 105);
      return;
    case 13:
    case 14:
      DrawChipStack(game.elevenBet, 545, 310);
      return;
    case 15:
    case 16:
      DrawChipStack(game.twelveBet, 455, 310);
      return;
    case 17:
    case 18:
      DrawChipStack(game.threeBet, 545, 265);
      return;
    case 19:
      DrawChipStack(game.twoBet, 455, 265);
      return;
    case 20:
      DrawChipStack(game.hornBet, 455, 355);
      return;
    case 21:
      DrawChipStack(game.anyCrapsBet, 455, 140);
      return;
    case 22:
      DrawChipStack(game.hardFourBet, 545, 222);
      return;
    case 23:
      DrawChipStack(game.hardSixBet, 455, 177);
      return;
    case 24:
      DrawChipStack(game.hardEightBet, 455, 222);
      return;
    case 25:
      DrawChipStack(game.hardTenBet, 545, 177);
      return;
    case 26:
      DrawChipStack(game.bigSixBet, 65, 280);
      DrawChipStack(game.bigEightBet, 85, 315);
      return;
    case 27:
      DrawChipStack(game.bigEightBet, 85, 315);
      DrawChipStack(game.bigSixBet, 65, 280);
      return;
    case 28:
      DrawChipStack(game.cAndEBet, 412, 230);
      return;
    case 41:
      DrawChipStack(game.passLineOddsBet, 230, 385);
      return;
    default:
      break;
  }
  if (n >= 6 && n <= 11) DrawChipStack(*PlaceSlots(n - 6), kNumberX[n - 6], 139);
  if (n >= 29 && n <= 34) DrawChipStack(*DontSlots(n - 29), kNumberX[n - 29], 62);
  if (n >= 42 && n <= 47) DrawChipStack(*ComeSlots(n - 42), kNumberX[n - 42], 113);
  if (n >= 48 && n <= 53) {
    DrawChipStack(*DontSlots(n - 48), kNumberX[n - 48], 62);
    DrawChipStack(*LaySlots(n - 48), kNumberX[n - 48] + 5, 54);
  }
  if (n >= 54 && n <= 59) {
    DrawChipStack(*ComeSlots(n - 54), kNumberX[n - 54], 113);
    DrawChipStack(*ComeOddsSlots(n - 54), kComeOddsX[n - 54], 105);
  }
}

void RedrawAllBets() {
  if (game.passLineBet > 0) RedrawArea(1);
  if (game.passLineOddsBet > 0) RedrawArea(41);
  if (game.fieldBet != 0) RedrawArea(2);
  if (game.comeBet != 0) RedrawArea(5);
  for (int i = 0; i < 6; ++i) {
    if (*ComeSlots(i) != 0) DrawChipStack(*ComeSlots(i), kNumberX[i], 113);
    if (*ComeOddsSlots(i) != 0) DrawChipStack(*ComeOddsSlots(i), kNumberX[i] + 5, 105);
  }
  if (game.placeBet4 != 0) RedrawArea(6);
  if (game.placeBet5 != 0) RedrawArea(7);
  if (game.placeBet6 != 0) RedrawArea(8);
  if (game.sevenBet != 0) RedrawArea(12);
  if (game.placeBet8 != 0) RedrawArea(9);
  if (game.placeBet9 != 0) RedrawArea(10);
  if (game.placeBet10 != 0) RedrawArea(11);
  if (game.hardFourBet != 0) RedrawArea(22);
  if (game.hardSixBet != 0) RedrawArea(23);
  if (game.hardEightBet != 0) RedrawArea(24);
  if (game.hardTenBet != 0) RedrawArea(25);
  if (game.twoBet != 0) RedrawArea(19);
  if (game.threeBet != 0) RedrawArea(17);
  if (game.elevenBet != 0) RedrawArea(13);
  if (game.twelveBet != 0) RedrawArea(15);
  if (game.anyCrapsBet != 0) RedrawArea(21);
  if (game.hornBet != 0) RedrawArea(20);
  if (game.dontComeBet != 0) RedrawArea(4);
  if (game.dontPassBet != 0) RedrawArea(3);
  for (int i = 0; i < 6; ++i) {
    if (*DontSlots(i) != 0) DrawChipStack(*DontSlots(i), kNumberX[i], 62);
    if (*LaySlots(i) != 0) DrawChipStack(*LaySlots(i), kNumberX[i] + 5, 54);
  }
  if (game.bigSixBet != 0) RedrawArea(26);
  if (game.bigEightBet != 0) RedrawArea(27);
  if (game.cAndEBet != 0) RedrawArea(28);
}
