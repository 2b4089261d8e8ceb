// Offering bets: the chip rack, clicks on the table, the minimum check, and the bet dialog of the menus.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "betting/betting.h"
#include "display/display.h"
#include "model/bet_areas.h"
#include "model/dialogs.h"
#include "model/game_state.h"
#include "model/money.h"
#include "model/point_numbers.h"
#include "model/table_events.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number at the start of a text, clamped to the signed 32-bit range but not yet cut to a whole number.
// Only the first 17 significant digits count; the rest only move the decimal point, and an exponent is
// capped long before it could overflow, so any text reads in one pass.
double ReadValue(const std::string& text) {
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < n && text[i] == '$') ++i;  // a currency sign
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  uint64_t mantissa = 0;
  int significant = 0;
  int64_t scale = 0;  // the value is mantissa * 10^scale
  bool anyDigit = false;
  for (; i < n && IsDigit(text[i]); ++i) {
    anyDigit = true;
    const int d = text[i] - '0';
    if (mantissa == 0 && d == 0) continue;
    if (significant < 17) {
      mantissa = mantissa * 10 + uint64_t(d);
      ++significant;
    } else {
      ++scale;
    }
  }
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i) {
      anyDigit = true;
      const int d = text[i] - '0';
      if (mantissa == 0 && d == 0) {
        --scale;
      } else if (significant < 17) {
        mantissa = mantissa * 10 + uint64_t(d);
        ++significant;
        --scale;
      }
    }
  }
  if (!anyDigit) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    int64_t exponent = 0;
    for (; j < n && IsDigit(text[j]); ++j) {
      exponent = exponent * 10 + (text[j] - '0');
      if (exponent > 1000000) exponent = 1000000;
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (mantissa == 0) return 0;

  constexpr double kMax = 2147483647.0;
  constexpr double kMin = -2147483648.0;
  double magnitude;
  if (significant + scale > 10) {
    magnitude = 1e10;  // at least 10^10: beyond the range either way
  } else if (scale == 0) {
    magnitude = double(mantissa);  // a whole number as typed
  } else if (scale > 0) {
    magnitude = double(mantissa) * std::pow(10.0, double(scale));
  } else if (scale >= -22) {
    magnitude = double(mantissa) / std::pow(10.0, double(-scale));  // 10^k is exact up to 10^22
  } else {
    magnitude = double(mantissa) * std::pow(10.0, double(scale));  // tiny: may become 0
  }
  const double value = negative ? -magnitude : magnitude;
  if (value > kMax) return kMax;
  if (value < kMin) return kMin;
  return value;
}

// A chip button of the bet dialog: the field's amount (none: 0) grows by the chip, no further than the cash.
void AddChip(int control) {
  Platform& p = CurrentPlatform();
  int32_t amount = 0;
  if (!ReadWholeDollars(p.ControlText(kBetDialog, kBetAmount), amount)) amount = 0;
  const int64_t chip = control == kBetChip1 ? 1 : control == kBetChip5 ? 5 : 25;
  game.betAmount = Saturate(int64_t(amount) + chip);
  if (game.betAmount > game.cash) game.betAmount = game.cash;
  p.SetControlText(kBetDialog, kBetAmount, std::to_string(game.betAmount));
}

// What the bet dialog shows when it opens: empty, or the amount it was refused with, selected.

// Why a click on an area that takes no bet took nothing: the come and don't-come boxes of the numbers
// are filled by the game, the strips between them are labels, and the pass line's odds wait for a point.
void TellWhyNothing() {
  const int32_t area = game.areaNumber;
  for (const PointNumber& row : pointNumbers) {
    if (area == row.comeArea) {
      TellBetNote(std::string("Come box: bets come here from the Come area; click the lower half to place the ") +
                  row.name);
      return;
    }
    if (area == row.dontComeArea) {
      TellBetNote("Don't Come box: bets come here from the Don't Come area; lay odds here once one stands");
      return;
    }
  }
  if (area != kNoArea) return;
  // No area: the rectangle left is the row's that holds the click, if any.
  for (int32_t number = kAreaAllNumbersLeft; number <= kAreaPassLineOdds; ++number) {
    const BetArea& row = betAreaTable[number - 1];
    if (row.x1 != game.areaLeft || row.x2 != game.areaRight || row.y1 != game.areaTop || row.y2 != game.areaBottom)
      continue;
    if (number == kAreaPassLineOdds) {
      TellBetNote("Odds: taken behind the Pass Line once a point is set");
    } else {
      TellBetNote(std::string(row.name) + ": a label of the table, not a bet");
    }
    return;
  }
}

}  // namespace

int32_t ReadNumber(const std::string& text) {
  return int32_t(std::trunc(ReadValue(text)));
}

bool ReadWholeDollars(const std::string& text, int32_t& amount) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  if (begin < end && text[begin] == '$') ++begin;
  if (begin == end) return false;
  // Digits; with commas, a first group of one to three digits and then groups of exactly three.
  const bool grouped = text.find(',', begin) < end;
  int64_t value = 0;
  int inGroup = 0;
  bool firstGroup = true;
  for (size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c == ',') {
      if (inGroup == 0 || (firstGroup ? inGroup > 3 : inGroup != 3)) return false;
      firstGroup = false;
      inGroup = 0;
      continue;
    }
    if (!IsDigit(c)) return false;
    ++inGroup;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int32_t>::max()) return false;
  }
  if (grouped && inGroup != 3) return false;
  amount = int32_t(value);
  return true;
}

void WaitForButtonsUp() {
  while (MouseButtons() != 0) PollEvent();
}

void HandleTableClick() {
  const BetStep step(true);  // one step of the bet history, if it changes a bet
  WaitForButtonsUp();
  MousePosition(game.clickX, game.clickY);
  TellTableEvent(TableEvent::Click, game.clickX, game.clickY);
  if (game.clickY >= 415) {
    HandleChipRack();
    return;
  }
  TellBetNote("");  // a new offer: the note on the last one goes
  // Checked before the click is matched to an area, so even a click on bare felt is refused.
  if (game.cash < game.rackAmount) {
    ShowTableMessage(OutOfCash);
    return;
  }
  FindClickedArea();
  if (game.areaNumber >= game.areaRowCount) {
    TellWhyNothing();
    return;
  }
  CheckMinimumBet(OfferMade::TableClick);
  if (game.betRefused == 1) {
    game.betRefused = 0;
  } else if (game.takeBackFlag == 0 && !CashCoversOffer()) {
    // raised to more than the cash: refused, nothing placed
  } else {
    TellWhyNothing();
    PlaceBet();
    game.betRefused = 0;  // a Horn refused in PlaceBet: the click is over either way
    RedrawArea(game.areaNumber);
  }
  DrawStatusLine();
}

void HandleRackDoubleClick() {
  MousePosition(game.clickX, game.clickY);
  if (game.clickY < 415) return;
  // A click of its own (the session writes it as one, so that a replay adds the chip too).
  TellTableEvent(TableEvent::Click, game.clickX, game.clickY);
  HandleChipRack();
}

void HandleChipRack() {
  const int32_t x = game.clickX;
  if (x >= 41 && x <= 89) {
    game.rackAmount = 0;  // the reset spot
  } else if (x >= 92 && x <= 115) {
    AddMoney(game.rackAmount, 1);
  } else if (x >= 118 && x <= 141) {
    AddMoney(game.rackAmount, 5);
  } else if (x >= 144 && x <= 166) {
    AddMoney(game.rackAmount, 25);
  } else if (x >= 169 && x <= 192) {
    AddMoney(game.rackAmount, 100);
  }
  DrawStatusLine();
  WaitForButtonsUp();
}

void CheckMinimumBet(OfferMade offer) {
  // An empty rack asks for a take-back and is never refused.
  const bool refused = offer == OfferMade::TableClick ? TableMinimum() > game.rackAmount && game.rackAmount != 0
                                                      : TableMinimum() > game.betAmount;
  if (refused) {
    ShowTableMessage(BetTooSmall);
    game.betRefused = 1;
  }
}

void PlaceMenuBet() {
  const int32_t area = game.menuBetArea;
  game.menuBetArea = 0;
  TellBetNote("");
  FindAreaRow(area);
  if (game.areaNumber != area) return;
  game.betDialogText.clear();
  // A refused amount brings the dialog back, its text selected, until the player places a bet or leaves.
  for (;;) {
    if (!RunBetDialog()) return;  // left with Escape: no bet, no message
    if (game.takeBackFlag == 1) {
      // A take-back is checked neither against the cash nor against the minimum.
      PlaceBet();
      RedrawArea(game.areaNumber);
      DrawStatusLine();
      return;
    }
    // A typed amount is refused above the cash, as a click with too much in the rack is.
    if (game.betAmount > game.cash) {
      ShowTableMessage(OutOfCash);
    } else {
      CheckMinimumBet(OfferMade::MenuBet);
      if (game.betRefused != 1 && CashCoversOffer()) {
        PlaceBet();  // a Horn below the minimum in units of 4 is refused here
        if (game.betRefused != 1) {
          RedrawArea(game.areaNumber);
          DrawStatusLine();
          return;
        }
        RedrawArea(game.areaNumber);
        DrawStatusLine();
      }
      game.betRefused = 0;
    }
    // Nobody looks at the dialog (a strategy answers it): it would answer the same again.
    if (!CurrentTable().Seen()) return;
    game.betDialogText = std::to_string(game.betAmount);
  }
}

namespace {

// The dialog's answer told with the command it answers: the bet item's menu command as a script says it.
void TellBetAnswer() {
  const Table& table = CurrentTable();
  if (table.listeners.answered.empty()) return;
  const bool takeBack = game.takeBackFlag == 1;
  const Command answered =
      Command::MenuItem(table.menuItemCarriedOut,
                        takeBack && game.betAmount == 0 ? std::string() : std::to_string(game.betAmount), takeBack);
  for (const auto& l : table.listeners.answered) l.call(answered);
}

}  // namespace

bool RunBetDialog() {
  std::string typed;
  bool takeBack = false;
  const Table& table = CurrentTable();
  if (table.answering == Answering::TakenDown) {
    // Nobody looks, and nobody bets: the dialog is left as with Escape.
    game.betAmount = 0;
    game.takeBackFlag = 0;
    return false;
  }
  if (table.answering == Answering::ByStrategy && table.strategyBet && table.strategyBet(typed, takeBack)) {
    // Nobody looks: the strategy's answer is taken without building the dialog; a text that is no whole
    // number of dollars could not be confirmed, and leaves it as Escape does.
    game.takeBackFlag = takeBack ? 1 : 0;
    game.betAmount = 0;
    const bool cancelled = !ReadWholeDollars(typed, game.betAmount) && !takeBack;
    if (cancelled)
      game.betAmount = 0, game.takeBackFlag = 0;
    else
      TellBetAnswer();     // answered as when seen
    game.skipRepaint = 1;  // as when a dialog closes
    return !cancelled;
  }
  Platform& p = CurrentPlatform();
  OpenModal(kBetDialog, 235, 75, 170, 128, "Bet on " + game.areaName);  // a line below for the whole-dollars note
  p.AddControl(kBetDialog, kBetLabel, ControlStatic, "Bet Amount", 10, 10, 80, 20);
  p.AddControl(kBetDialog, kBetAmount, ControlEdit, game.betDialogText, 90, 5, 64, 24);
  p.AddControl(kBetDialog, kBetChip1, ControlPushButton, "$1", 5, 30, 35, 30);
  p.AddControl(kBetDialog, kBetChip5, ControlPushButton, "$5", 40, 30, 35, 30);
  p.AddControl(kBetDialog, kBetChip25, ControlPushButton, "$25", 75, 30, 40, 30);
  p.AddControl(kBetDialog, kBetOk, ControlDefaultPushButton, "OK", 115, 30, 40, 30);
  p.AddControl(kBetDialog, kBetTakeBack, ControlCheckBox, "Take Back Bet", 25, 60, 130, 25);
  p.AddControl(kBetDialog, kBetWholeDollars, ControlStatic, "", 10, 88, 150, 16);
  p.FocusControl(kBetDialog, kBetAmount);
  if (!game.betDialogText.empty()) p.SelectControlText(kBetDialog, kBetAmount);
  // OK can be pressed only while the field holds a whole number of dollars, or "Take Back Bet" is checked.
  game.betAmount = 0;
  bool valid = ReadWholeDollars(game.betDialogText, game.betAmount);
  p.EnableControl(kBetDialog, kBetOk, valid);
  ShowModal(kBetDialog);
  // A text that is no whole number of dollars ("5.75") greys OK; the line under the controls says why.
  bool noted = false;

  // OK or the Enter key ends the dialog with its amount; Escape ends it offering nothing.
  bool cancelled = false;
  for (;;) {
    PollEvent();
    if (Event.eventKind == EventControl && Event.eventDialog == kBetDialog) {
      const int control = Event.eventControl;
      if (control == kBetChip1 || control == kBetChip5 || control == kBetChip25) AddChip(control);
    }
    const std::string text = p.ControlText(kBetDialog, kBetAmount);
    bool nowValid = ReadWholeDollars(text, game.betAmount);
    if (!nowValid) game.betAmount = 0;
    const bool note = !nowValid && text.find_first_not_of(" \t") != std::string::npos;
    if (note != noted) p.SetControlText(kBetDialog, kBetWholeDollars, note ? "Whole dollars only" : "");
    noted = note;
    nowValid = nowValid || p.IsChecked(kBetDialog, kBetTakeBack);
    if (nowValid != valid) p.EnableControl(kBetDialog, kBetOk, nowValid);
    valid = nowValid;
    if (valid && ModalEnds(kBetDialog, {kBetOk})) break;
    if (ModalCancelled(kBetDialog)) {
      cancelled = true;
      break;
    }
  }

  game.takeBackFlag = p.IsChecked(kBetDialog, kBetTakeBack) ? 1 : 0;
  if (cancelled) {
    game.betAmount = 0;
    game.takeBackFlag = 0;
  } else {
    TellBetAnswer();
  }
  CloseModal(kBetDialog);
  return !cancelled;
}
