// The shell on the real window: configuration and the settings file, retrieve, results, about, help and exit.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTextBrowser>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "model/game_state.h"
#include "tests/e2e/e2e_support.h"

namespace {

// The window helpers take this title to find the dialog, as the later tests pass them their own
// titles.
const QString kConfiguration = QStringLiteral("Configuration");

}  // namespace

// The calls a test makes on this fixture line up steps, and Play() runs them in order. Conditions
// and actions are therefore lambdas that look up windows and game state when their step comes,
// while a plain statement before Play() runs before the steps do.
class E2EShell : public E2ETest {
 protected:
  // Clicks these choices of the open configuration dialog, each seen marked (or, for the sound box, cleared).
  void Choose(std::initializer_list<const char*> labels) {
    // Each press is followed by a wait for its mark, so the next press comes only once the dialog
    // has taken the last one. The lambda copies text and wanted because it runs after this pass of
    // the loop is over.
    for (const char* label : labels) {
      const QString text = QString::fromLatin1(label);
      PressButton(kConfiguration, text);
      // The sound box starts checked, so one press clears it, while the other choices are marked
      // by a press. This holds for a single press of the box: a second would check it again, and
      // the wait for a cleared box would not be met.
      const bool wanted = text != "Enable Sound";
      WaitUntil(std::string(label) + " marked", [text, wanted] { return IsChecked(kConfiguration, text) == wanted; });
    }
  }
};

// ---- the configuration dialog and the settings file ------------------------------------------------

struct ConfigCase {
  const char* name;
  const char* button;
  // Also the starting cash expected at the end: 100 where the choices are taken, 1000 where they
  // are dropped.
  int32_t cash;      // of the new game
  // "Use" expects the defaults here although its game plays with $100, which is what sets it apart
  // from "Save".
  const char* file;  // the settings file afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConfigCase. Without it a failure would print the case as raw bytes.
void PrintTo(const ConfigCase& c, std::ostream* out) {
  *out << c.name;
}

class E2EConfigure : public E2EShell, public ::testing::WithParamInterface<ConfigCase> {};

// $100, triple odds, a $5 minimum, no sound and a volume of 40 % are chosen; the button decides what becomes of
// them.
TEST_P(E2EConfigure, TheButtonDecidesWhetherTheChoicesPlayAndWhetherTheyAreSaved) {
  const ConfigCase& c = GetParam();
  OpenGame();
  // An ASSERT, because two of the three cases compare the file with this same constant at the end,
  // and that proves nothing unless the file began so.
  ASSERT_EQ(ReadSettingsFile(), kDefaultSettings) << "a first start writes the five defaults";
  ChooseMenu("&Game", "&Configure");
  WaitForWindow(kConfiguration);
  // The first lambda is the condition waited for, the second the action run once it holds.
  When(
      "the dialog shows the settings", [] { return ActiveWindow(kConfiguration) != nullptr; },
      [] {
        QWidget* dialog = ShownWindow(kConfiguration);
        SaveShot(dialog->grab().toImage(), "configuration");
        EXPECT_TRUE(dialog->isModal());
        struct Mark {
          const char* label;
          bool checked;
        };
        const Mark marks[] = {{"$100", false},  {"$500", false},   {"$1000", true},       {"Single", false},
                              {"Double", true}, {"Triple", false}, {"$1", true},          {"$2", false},
                              {"$5", false},    {"$10", false},    {"Enable Sound", true}};
        for (const Mark& m : marks) {
          QAbstractButton* b = ButtonIn(dialog, m.label);
          // An ASSERT inside the lambda leaves only the lambda, not the test; it is here to keep a
          // null button from being dereferenced on the next line.
          ASSERT_NE(b, nullptr) << m.label;
          EXPECT_EQ(b->isChecked(), m.checked) << m.label;
        }
        // The volume beside the sound switch, on its row and whole inside the dialog.
        auto* volume = dialog->findChild<QSpinBox*>();
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->accessibleName(), "Volume");
        EXPECT_EQ(volume->text(), "100 %");
        // geometry() is relative to the parent widget, so these comparisons, and the one with the
        // dialog's rect, need both widgets to be direct children of the dialog.
        const QRect sound = ButtonIn(dialog, "Enable Sound")->geometry(), field = volume->geometry();
        EXPECT_GE(field.left(), sound.right());
        EXPECT_LE(field.top(), sound.center().y());
        EXPECT_GE(field.bottom(), sound.center().y());
        EXPECT_TRUE(dialog->rect().contains(field));
      });
  // "Enable Sound" has to come last: the Tab below starts from the control pressed last.
  Choose({"$100", "Triple", "$5", "Enable Sound"});
  // Tab goes from the sound switch to its volume, which takes what is typed in place of its number.
  PressKey(kConfiguration, Qt::Key_Tab);
  // Without this wait the digits could be typed while another control still has the keyboard.
  WaitUntil("the volume has the keyboard", [] {
    QWidget* dialog = ShownWindow(kConfiguration);
    return dialog != nullptr && qobject_cast<QSpinBox*>(dialog->focusWidget()) != nullptr;
  });
  TypeInto(kConfiguration, "40");
  WaitUntil("the volume reads 40 %", [] { return ShownWindow(kConfiguration)->findChild<QSpinBox*>()->value() == 40; });
  PressButton(kConfiguration, c.button);
  WaitUntilClosed(kConfiguration);
  const int32_t cash = c.cash;
  // The cash alone would not do: under "Cancel" it is 1000 both before and after, so the closed
  // dialog has to be seen as well.
  WaitUntil("the new game", [cash] { return game.cash == cash && game.dialogShowing == 0; });
  ExpectScreen(std::string("a new game after ") + c.button, Reference::StartUp(c.cash));
  CloseMainWindow();
  Play();

  EXPECT_EQ(ReadSettingsFile(), c.file);
  EXPECT_EQ(game.startingCash, c.cash);
  // "Use" and "Save" must leave the same settings in the game; only the file tells them apart.
  // With "Cancel" the values are those the dialog first showed.
  const bool taken = std::string(c.button) != "Cancel";
  EXPECT_EQ(game.oddsMultiple, taken ? 3 : 2);
  EXPECT_EQ(game.minimumBet, taken ? 5 : 1);
  EXPECT_EQ(game.soundOn, taken ? 0 : 1);
  EXPECT_EQ(game.soundVolume, taken ? 40 : 100);
}

// The last argument names each case from its name field, so those names must be unique and made of
// letters, digits or underscores. The saved file keeps Volume=40 beside Sound=0: switching the
// sound off does not reset the volume.
INSTANTIATE_TEST_SUITE_P(
    , E2EConfigure,
    ::testing::Values(ConfigCase{"UsePlaysThemUnsaved", "Use", 100, kDefaultSettings},
                      ConfigCase{"SaveWritesTheFile", "Save", 100,
                                 "[Zandek!]\nCash=100\nOdds=3\nMinimum=5\nWorking=0\nSound=0\nVolume=40\n"},
                      ConfigCase{"CancelDropsThem", "Cancel", 1000, kDefaultSettings}),
    [](const ::testing::TestParamInfo<ConfigCase>& row) { return std::string(row.param.name); });

// Escape and the close box leave the dialog as "Cancel" does: the choices dropped, a new game started.
class E2EConfigureLeft : public E2EShell, public ::testing::WithParamInterface<const char*> {};

TEST_P(E2EConfigureLeft, AsCancelDoes) {
  // Held as a std::string so that the comparison with "Escape" below is of text, not of pointers.
  const std::string how = GetParam();
  OpenGame();
  ClickTable(kChip5);
  ClickTable(kField);
  // The bet marks the old game: $5 from $1000 leaves 995. Without it, a new game with $1000 could
  // not be told from the old one.
  WaitUntil("a bet on the Field", [] { return game.fieldBet == 5 && game.cash == 995; });
  ChooseMenu("&Game", "&Configure");
  WaitForWindow(kConfiguration);
  Choose({"$100", "Triple"});
  if (how == "Escape") {
    PressKey(kConfiguration, Qt::Key_Escape);
  } else {
    When(
        "the close box", [] { return ActiveWindow(kConfiguration) != nullptr; },
        [] {
          QWidget* dialog = ShownWindow(kConfiguration);
          // close() works whether or not the window has a close box, so the flag is checked on its
          // own.
          EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint) << "the window manager draws a close box";
          dialog->close();  // what a click on it asks
        });
  }
  WaitUntilClosed(kConfiguration);
  // Merely closing the dialog would leave the bet at 5 and the cash at 995, so these values show
  // that a new game began.
  WaitUntil("the new game", [] { return game.fieldBet == 0 && game.cash == 1000 && game.dialogShowing == 0; });
  ExpectScreen("a new game after " + how, Reference::StartUp());
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.startingCash, 1000);
  EXPECT_EQ(game.oddsMultiple, 2);
  EXPECT_EQ(ReadSettingsFile(), kDefaultSettings);
}

// Any value but "Escape" takes the close box branch of the test.
INSTANTIATE_TEST_SUITE_P(, E2EConfigureLeft, ::testing::Values("Escape", "CloseBox"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

// The keyboard on a button shows on it: each of the three looks otherwise with the focus than without.
TEST_F(E2EShell, TheConfigurationButtonsShowTheFocus) {
  OpenGame();
  ChooseMenu("&Game", "&Configure");
  // Shared, because one step fills the map and later ones read it; a map captured by value would
  // give each lambda its own copy.
  auto shows = std::make_shared<std::map<std::string, QImage>>();
  When(
      "the dialog", [] { return ActiveWindow(kConfiguration) != nullptr; },
      [shows] {
        // All three pictures are taken before the first Tab, while none of these buttons has the
        // focus yet.
        for (const char* label : {"Use", "Save", "Cancel"})
          (*shows)[std::string(label) + " without"] = ButtonIn(ShownWindow(kConfiguration), label)->grab().toImage();
      });
  // From $1000 to the odds, to the minimum, to the sound box, to its volume.
  PressKey(kConfiguration, Qt::Key_Tab);
  PressKey(kConfiguration, Qt::Key_Tab);
  PressKey(kConfiguration, Qt::Key_Tab);
  PressKey(kConfiguration, Qt::Key_Tab);
  // The four Tabs above end on the volume, so the fifth reaches "Use", the sixth "Save" and the
  // seventh "Cancel". This list must keep the dialog's tab order.
  for (const char* label : {"Use", "Save", "Cancel"}) {
    const QString text = QString::fromLatin1(label);
    PressKey(kConfiguration, Qt::Key_Tab);
    When(
        std::string("the focus on ") + label,
        [text] {
          QAbstractButton* b = ButtonIn(ActiveWindow(kConfiguration), text);
          return b != nullptr && b->hasFocus();
        },
        [shows, label, text] {
          const QImage with = ButtonIn(ShownWindow(kConfiguration), text)->grab().toImage();
          SaveShot(ShownWindow(kConfiguration)->grab().toImage(), std::string("configuration-focus-") + label);
          // The key must be spelled as in the first step: for an unknown key operator[] inserts a
          // null image, which differs from any picture.
          EXPECT_FALSE(with == (*shows)[std::string(label) + " without"]) << label << " looks the same with the focus";
        });
  }
  PressButton(kConfiguration, "Use");
  WaitUntilClosed(kConfiguration);
  CloseMainWindow();
  Play();
}

TEST_F(E2EShell, RetrieveConfigReadsTheFileAndTheNextNewGameStartsWithIt) {
  OpenGame();
  // The file changed behind the game's back.
  WriteSettingsFile("[Zandek!]\nCash=500\nOdds=3\nMinimum=5\nWorking=1\nSound=0\n");
  QtPlatform* p = platform.get();
  ChooseMenu("&Game", "R&etrieve Config");
  // Only the starting cash changes here; game.cash follows when "&New" is chosen below.
  WaitUntil("the settings read", [] { return game.startingCash == 500; });
  When("the switch shows its mark", nullptr, [p] {
    QAction* working = MenuItem(*p, "&Action", "&Bets Work on Come");
    ASSERT_NE(working, nullptr);
    EXPECT_TRUE(working->isChecked());
  });
  // The cash of the game being played stays.
  ExpectScreen("the table after retrieving", Reference::StartUp(1000));
  ChooseMenu("&Game", "&New");
  WaitUntil("the new game", [] { return game.cash == 500; });
  ExpectScreen("the new game with the retrieved cash", Reference::StartUp(500));
  CloseMainWindow();
  Play();

  // The file's odds, minimum and sound differ from the defaults of 2, 1 and 1, so these values
  // show that it was read.
  EXPECT_EQ(game.oddsMultiple, 3);
  EXPECT_EQ(game.minimumBet, 5);
  EXPECT_EQ(game.betsWorkOnComeOut, 1);
  EXPECT_EQ(game.soundOn, 0);
}

// ---- results, about and help ------------------------------------------------------------------------

TEST_F(E2EShell, TheResultsWindowShowsTheGameAndClosesOverTheTableAsItWas) {
  OpenGame();
  QtPlatform* p = platform.get();
  ClickTable(kChip5);
  WaitUntil("$5 in the rack", [] { return game.rackAmount == 5; });
  ClickTable(kChip5);
  // Each click adds $5, and waiting for 5 and then 10 makes sure that both were counted before the
  // rack is bet.
  WaitUntil("$10 in the rack", [] { return game.rackAmount == 10; });
  ClickTable(kField);
  WaitUntil("the field bet", [] { return game.fieldBet == 10; });
  // One reference serves before and after the window, so anything the results left behind on the
  // table would show. The cash in it is 1000 - 10 = 990.
  Reference table = Reference::StartUp();
  table.Chips(10, kFieldStack.x(), kFieldStack.y());
  table.Status(10, 990, 10);
  ExpectScreen("a field bet before the results", table);

  const QString title = QStringLiteral("ZANDEK! Results");
  ChooseMenu("&Game", "&Results");
  WaitForWindow(title);
  When(
      "the results", [title] { return ActiveWindow(title) != nullptr; },
      [p, title] {
        QWidget* window = ShownWindow(title);
        SaveShot(window->grab().toImage(), "results");
        EXPECT_TRUE(window->isModal());
        // Checked apart from isModal(), since a modal window in Qt blocks input to the others
        // without changing their isEnabled().
        EXPECT_FALSE(p->MainWindow()->isEnabled());
        // The $10 still lying on the Field counts as lost: the line is the starting cash less the
        // current cash, 1000 - 990.
        for (const char* text :
             {"Starting Cash:  $1000", "Current Cash: $990", "You've Lost $10", "Points Made:  0", "Points Lost:  0"})
          EXPECT_NE(LabelIn(window, text), nullptr) << text;
      });
  PressButton(title, "OK");
  WaitUntilClosed(title);
  ExpectScreen("the table after the results", table);
  CloseMainWindow();
  Play();

  EXPECT_EQ(game.cash, 990);
  EXPECT_EQ(game.fieldBet, 10);
}

TEST_F(E2EShell, TheAboutBoxShowsTheLogoAndItsLinesAndClosesWithOk) {
  OpenGame();
  const QString title = QStringLiteral("About ZANDEK! Ver 1.02");
  ChooseMenu("&Help", "About &Zandek");
  WaitForWindow(title);
  When(
      "the about box", [title] { return ActiveWindow(title) != nullptr; },
      [title] {
        QWidget* box = ShownWindow(title);
        const QImage shown = box->grab().toImage();
        SaveShot(shown, "about");
        EXPECT_TRUE(box->isModal());
        EXPECT_NE(LabelIn(box, "A Full Featured Crap Game"), nullptr);
        EXPECT_NE(LabelIn(box, "For the Linux Desktop"), nullptr);
        // The logo, pixel for pixel, at (18, 10) of the box, moved right as far as the box grew for its title.
        const int grown = box->width() - 202;
        // A box 230 wide has grown by 28, so the logo is looked for at x = 18 + 14 = 32. A box
        // narrower than 202 fails here.
        EXPECT_GE(grown, 0);
        // Comparing descriptions rather than a yes or no puts the difference itself into the
        // failure message.
        EXPECT_EQ(CompareTable(shown, QPoint(18 + grown / 2, 10), LoadPicture("ZANDEKLOGO")).Describe(),
                  Difference().Describe());
      });
  PressButton(title, "OK");
  WaitUntilClosed(title);
  ExpectScreen("the table after the about box", Reference::StartUp());
  CloseMainWindow();
  Play();
}

TEST_F(E2EShell, HelpOpensAtItsIndexAndTheGameGoesOnMeanwhile) {
  OpenGame();
  QtPlatform* p = platform.get();
  const QString title = QStringLiteral("ZANDEK! Help");
  ChooseMenu("&Help", "&Help");
  WaitForWindow(title);
  When("the help window", nullptr, [p, title] {
    QWidget* window = ShownWindow(title);
    ASSERT_NE(window, nullptr);
    auto* help = window->findChild<QTextBrowser*>();
    ASSERT_NE(help, nullptr);
    SaveShot(window->grab().toImage(), "help");
    EXPECT_EQ(help->source(), QUrl("qrc:/help/index.html"));
    // The address alone does not show that the page has any content.
    EXPECT_FALSE(help->document()->isEmpty());
    EXPECT_FALSE(help->isModal());
    // Unlike the results window, help leaves the main window enabled, which the chip click below
    // relies on.
    EXPECT_TRUE(p->MainWindow()->isEnabled());
  });
  // Not waited for: the table still takes a bet from the rack.
  ClickTable(kChip5);
  WaitUntil("$5 in the rack", [] { return game.rackAmount == 5; });
  CloseMainWindow();
  Play();

  // No step closes the help window, so closing the main window has to take it along.
  EXPECT_EQ(ShownWindow(title), nullptr) << "closed with the game";
}

// ---- exit -------------------------------------------------------------------------------------------

class E2EShellDeathTest : public E2EShell {
 protected:
  // The test body does not use it; as a member it lasts from the fixture's construction until
  // after the child has run.
  ChildProcessSettings child_;
};

namespace {

// At the end of the child: "&Exit" saved nothing, though the game played with other settings.
void ExpectDefaultsStillSaved() {
  // This runs in the child, where a failed EXPECT would not reach the parent, so a changed file is
  // reported through stderr and exit status 4, which the parent does not accept. _Exit ends the
  // process at once, without running exit handlers.
  const std::string text = ReadSettingsFile();
  if (text == kDefaultSettings) return;
  std::fprintf(stderr, "the settings file changed at exit:\n%s\n", text.c_str());
  std::_Exit(4);
}

}  // namespace

TEST_F(E2EShellDeathTest, ExitEndsTheProcessWithStatusZeroAndSavesNothing) {
  QtPlatform* p = platform.get();
  // This test does not call OpenGame(), so it waits for the main window itself.
  WaitUntil("the main window", [p] { return p->MainWindow()->isVisible() && p->MainWindow()->isEnabled(); });
  ChooseMenu("&Game", "&Configure");
  WaitForWindow(kConfiguration);
  // $500 makes the running game differ from the saved defaults; otherwise a save at exit would
  // leave the file looking the same.
  Choose({"$500"});
  PressButton(kConfiguration, "Use");
  WaitUntil("the new game", [] { return game.cash == 500 && game.dialogShowing == 0; });
  ChooseMenu("&Game", "&Exit");
  // The game ends here; a step after it would mean "&Exit" did not end it.
  WaitUntil("the end of the process", [] { return false; });
  // The steps above are played in the child, not by Play(), so the parent's game state says
  // nothing about them; the exit status carries the result. The empty pattern accepts any stderr
  // output.
  EXPECT_EXIT(PlayStartUpInChild(ExpectDefaultsStillSaved), ::testing::ExitedWithCode(0), "");
}
