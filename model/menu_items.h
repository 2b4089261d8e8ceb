// The identifiers of the menu bar: each one is the index of its text in the menu definition list.
#pragma once

// Game
constexpr int kMenuGame = 0;
constexpr int kMenuNew = 1;
constexpr int kMenuConfigure = 2;
constexpr int kMenuRetrieveConfig = 3;
constexpr int kMenuSaveConfig = 4;
constexpr int kMenuResults = 6;
constexpr int kMenuExit = 8;

// Action
constexpr int kMenuAction = 10;
constexpr int kMenuRoll = 11;
constexpr int kMenuAllBetsOff = 12;
constexpr int kMenuAllBetsDown = 13;
constexpr int kMenuBetsWorkOnCome = 14;

// Point Bets; "&Don't Pass" is the Don't Come bet while a point stands
constexpr int kMenuPointBets = 16;
constexpr int kMenuPassLine = 17;
constexpr int kMenuDontPass = 18;
constexpr int kMenuCome = 19;
constexpr int kMenuPlaceFour = 20;
constexpr int kMenuPlaceFive = 21;
constexpr int kMenuPlaceSix = 22;
constexpr int kMenuPlaceEight = 23;
constexpr int kMenuPlaceNine = 24;
constexpr int kMenuPlaceTen = 25;
constexpr int kMenuBigSix = 26;
constexpr int kMenuBigEight = 27;

// Hardways
constexpr int kMenuHardways = 29;
constexpr int kMenuHardFour = 30;
constexpr int kMenuHardSix = 31;
constexpr int kMenuHardEight = 32;
constexpr int kMenuHardTen = 33;

// One Roll Bets
constexpr int kMenuOneRollBets = 35;
constexpr int kMenuField = 36;
constexpr int kMenuHorn = 37;
constexpr int kMenuTwo = 38;
constexpr int kMenuThree = 39;
constexpr int kMenuSeven = 40;
constexpr int kMenuEleven = 41;
constexpr int kMenuTwelve = 42;
constexpr int kMenuAnyCraps = 43;
constexpr int kMenuCAndE = 44;

// Odds: the Pass Line odds, then the Come odds and the Don't odds of 4, 5, 6, 8, 9, 10
constexpr int kMenuOdds = 46;
constexpr int kMenuPassLineOdds = 47;
constexpr int kMenuComeFourOdds = 48;
constexpr int kMenuComeFiveOdds = 49;
constexpr int kMenuComeSixOdds = 50;
constexpr int kMenuComeEightOdds = 51;
constexpr int kMenuComeNineOdds = 52;
constexpr int kMenuComeTenOdds = 53;
constexpr int kMenuDontFourOdds = 54;
constexpr int kMenuDontFiveOdds = 55;
constexpr int kMenuDontSixOdds = 56;
constexpr int kMenuDontEightOdds = 57;
constexpr int kMenuDontNineOdds = 58;
constexpr int kMenuDontTenOdds = 59;
constexpr int kMenuFirstOdds = kMenuPassLineOdds;
constexpr int kMenuLastOdds = kMenuDontTenOdds;

// Help
constexpr int kMenuHelpMenu = 61;
constexpr int kMenuHelp = 62;
constexpr int kMenuAbout = 63;

// The end marker of the definition list; items added after it have identifiers above it.
constexpr int kMenuEnd = 64;

// Items beyond the definition list.
constexpr int kMenuHistory = 65;
constexpr int kMenuSaveSessionAs = 66;
constexpr int kMenuPlaySession = 67;
constexpr int kMenuBetOdds = 68;
constexpr int kMenuStatistics = 69;
constexpr int kMenuUndo = 70;
constexpr int kMenuRedo = 71;
constexpr int kMenuBetAgain = 72;
constexpr int kMenuRecentSessions = 73;
constexpr int kMenuAutoplay = 74;  // "Stop A&utoplay" while it plays
constexpr int kMenuTableRules = 75;
constexpr int kMenuStrategyLab = 76;
// Game > Zoom, a submenu of the window's own (the zoom is no command of the game and no line of a session):
// the submenu, the four zooms, and Zoom In and Zoom Out.
constexpr int kMenuZoom = 80;
constexpr int kMenuZoom100 = 81;
constexpr int kMenuZoom150 = 82;
constexpr int kMenuZoom200 = 83;
constexpr int kMenuZoom300 = 84;
constexpr int kMenuZoomIn = 85;
constexpr int kMenuZoomOut = 86;

// Where each of them stands: under the title of its menu, after an item of that menu (and after the
// items placed there before it, in the order of this table).
struct MenuAddition {
  int id;
  int menu;
  int after;
  const char* text;
};

constexpr MenuAddition menuAdditions[] = {
    {kMenuHistory, kMenuGame, kMenuResults, "&History..."},
    {kMenuSaveSessionAs, kMenuGame, kMenuResults, "Save Session &As..."},
    {kMenuPlaySession, kMenuGame, kMenuResults, "&Play Session..."},
    {kMenuBetOdds, kMenuHelpMenu, kMenuHelp, "Bet &Odds..."},
    {kMenuStatistics, kMenuGame, kMenuResults, "S&tatistics..."},
    {kMenuRecentSessions, kMenuGame, kMenuResults, "Recent Sess&ions"},
    {kMenuAutoplay, kMenuGame, kMenuResults, "A&utoplay..."},
    {kMenuTableRules, kMenuGame, kMenuConfigure, "Ta&ble Rules..."},
    {kMenuStrategyLab, kMenuGame, kMenuResults, "Strategy &Lab..."},
    {kMenuUndo, kMenuAction, kMenuBetsWorkOnCome, "&Undo"},
    {kMenuRedo, kMenuAction, kMenuBetsWorkOnCome, "&Redo"},
    {kMenuBetAgain, kMenuAction, kMenuBetsWorkOnCome, "Bet &Again"},
};
