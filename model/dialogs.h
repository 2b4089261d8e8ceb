// The numbers of the game's dialogs and of the controls in each of them.
#pragma once

// A dialog's default command (the Enter key) arrives as this menu item of that dialog.
constexpr int kDefaultCommand = 1;

// The winner dialog
constexpr int kWinnerDialog = 2;
constexpr int kWinnerMessage = 100;
constexpr int kWinnerParlay = 101;
constexpr int kWinnerSameBet = 102;
constexpr int kWinnerTakeAll = 103;
constexpr int kWinnerOk = 105;

// The configuration dialog: three radio groups in their boxes, the sound box and its volume, three ways out
constexpr int kConfigDialog = 9;
constexpr int kConfigCashBox = 100;
constexpr int kConfigCash100 = 101;
constexpr int kConfigCash500 = 102;
constexpr int kConfigCash1000 = 103;
constexpr int kConfigOddsBox = 104;
constexpr int kConfigOddsSingle = 105;
constexpr int kConfigOddsDouble = 106;
constexpr int kConfigOddsTriple = 107;
constexpr int kConfigMinimumBox = 108;
constexpr int kConfigMinimum1 = 109;
constexpr int kConfigMinimum2 = 110;
constexpr int kConfigMinimum5 = 111;
constexpr int kConfigMinimum10 = 112;
constexpr int kConfigSound = 115;
constexpr int kConfigVolume = 116;  // the sound's volume, beside its switch
constexpr int kConfigUse = 117;
constexpr int kConfigSave = 118;
constexpr int kConfigCancel = 119;
constexpr int kConfigNewGameNote = 120;  // says that every way out starts a new game

// The bet dialog
constexpr int kBetDialog = 12;
constexpr int kBetLabel = 100;
constexpr int kBetAmount = 101;
constexpr int kBetChip1 = 102;
constexpr int kBetChip5 = 103;
constexpr int kBetChip25 = 104;
constexpr int kBetOk = 105;
constexpr int kBetTakeBack = 107;
constexpr int kBetWholeDollars = 108;  // under the rest: why OK is greyed for a text that is no whole number

// The about box
constexpr int kAboutDialog = 20;
constexpr int kAboutLogo = 101;
constexpr int kAboutLine1 = 102;
constexpr int kAboutOk = 103;
constexpr int kAboutLine2 = 104;

// The results window
constexpr int kResultsDialog = 30;
constexpr int kResultsOk = 100;
constexpr int kResultsStartingCash = 101;
constexpr int kResultsCurrentCash = 102;
constexpr int kResultsOutcome = 103;
constexpr int kResultsPointsMade = 104;
constexpr int kResultsPointsLost = 105;
constexpr int kResultsChart = 106;
