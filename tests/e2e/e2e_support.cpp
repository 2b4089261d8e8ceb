// The end-to-end fixture: the script player, the reference table, screen grabs and the window finders.
#include "tests/e2e/e2e_support.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "display/display.h"
#include "model/game_state.h"
#include "platform/common/random.h"
#include "shell/shell.h"

namespace {

// A step that is not ready after this long has failed; a game that cannot be got out of its
// dialogs after this long is ended.
constexpr qint64 kStepTimeoutMs = 20000;
constexpr qint64 kEscapeTimeoutMs = 20000;
// This period paces two timers, the player's and the one in PlayStartUpInChild that looks for
// failures. A tick takes at most one step, so a script needs at least one period per step.
constexpr int kTickMs = 5;

QRgb Opaque(QRgb c) {
  return c | 0xFF000000u;
}

std::string Hex(QRgb c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", unsigned(c & 0xFFFFFFu));
  return text;
}

// A press or a release of one button at a point of the table, as the window system delivers it.
void MouseOnTable(QtPlatform& platform, bool press, Qt::MouseButton button, int x, int y) {
  // The event goes to the top-level window rather than to the table widget, so the point has to be
  // in that window's coordinates and Qt itself picks the receiver.
  QWidget* table = platform.Table();
  QWindow* window = table->window()->windowHandle();
  // In the middle of the table pixel at any zoom (at 100 %, the pixel itself).
  const QPoint at = table->mapTo(table->window(), platform.TableToWidget(QPointF(x + 0.5, y + 0.5)));
  if (press)
    QTest::mousePress(window, button, Qt::NoModifier, at);
  else
    QTest::mouseRelease(window, button, Qt::NoModifier, at);
}

// A click on a control as the window system delivers it: check marks and radio buttons on their
// indicator, push buttons in their middle.
void ClickControl(QWidget* control) {
  QPoint local = control->rect().center();
  // A checkable control is hit 8 pixels from its left edge at half height, since its rectangle can
  // be much wider than the indicator. Buttons of a message box are hit in the middle in any case.
  if (qobject_cast<QAbstractButton*>(control) != nullptr && static_cast<QAbstractButton*>(control)->isCheckable() &&
      qobject_cast<QMessageBox*>(control->window()) == nullptr)
    local = QPoint(8, control->height() / 2);
  QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(control->window(), local));
}

// An item by the game's text: the bar may show it with another keyboard letter marked.
QAction* ActionByText(const QList<QAction*>& actions, const QString& text) {
  auto plain = [](QString s) { return s.remove(QLatin1Char('&')); };
  // The exact text wins. Only then are the marks ignored, so "&Open" also finds "O&pen"; in one
  // loop an earlier loose match could hide a later exact one.
  for (QAction* a : actions)
    if (a->text() == text) return a;
  for (QAction* a : actions)
    if (plain(a->text()) == plain(text)) return a;
  return nullptr;
}

// The game is idle at a loop that takes the player's input: what is given now is taken.
bool TableTakesInput(QtPlatform& platform) {
  return platform.AwaitsInput();
}

}  // namespace

// Returns the first obstacle found, from the most specific to the most general, or an empty string
// when nothing holds the game. Tick uses it to report dropped input and Give to explain a step
// that timed out.
std::string WhatHoldsTheTable(QtPlatform& platform) {
  // This comes before the test for any modal window, which would report only the title and not the
  // message's text.
  if (QMessageBox* box = ShownMessageBox()) return "a message box: " + box->text().toStdString();
  for (int d = 0; d < 32; ++d)
    if (QWidget* w = platform.DialogWindow(d); w != nullptr && w->isVisible())
      return "dialog " + std::to_string(d) + " open: " + w->windowTitle().toStdString();
  if (QWidget* modal = QApplication::activeModalWidget())
    return "a modal window open: " + modal->windowTitle().toStdString();
  if (!platform.MainWindow()->isEnabled()) return "the main window is disabled";
  if (platform.PendingRecords() > 0) return std::to_string(platform.PendingRecords()) + " records not yet taken";
  if (!platform.AwaitsInput()) return "the game is busy (not waiting for input)";
  return "";
}

// ---- the player ------------------------------------------------------------------------------------

struct Player::Clocks {
  // The timer drives Tick. The step clock measures the time since the last step taken, and the
  // escape clock runs only from the moment the script has failed, so every place that sets
  // escaping_ must start it too.
  QTimer timer;
  QElapsedTimer step;
  QElapsedTimer escape;
};

Player::Player(QtPlatform& platform, std::vector<Step> steps)
    : platform_(platform), steps_(std::move(steps)), clocks_(new Clocks) {
  // Started here so that the first step's time-out counts from construction.
  clocks_->step.start();
  clocks_->timer.setInterval(kTickMs);
  // The script advances only while an event loop runs, be it the game's main loop or one nested in
  // a dialog. The lambda holds this, so the player must stay at its address while the timer lives.
  QObject::connect(&clocks_->timer, &QTimer::timeout, [this] { Tick(); });
  clocks_->timer.start();
}

Player::~Player() = default;

// Each tick does one thing, in order of urgency: go on escaping, report dropped input, take the
// next step if it is ready, or give up after the time-out. Dropped input comes before the next
// step, so that the script does not run on from a state the game never reached.
void Player::Tick() {
  if (busy_) return;  // a step's own events can bring the timer round again
  busy_ = true;
  if (escaping_) {
    Escape();
  } else if (!inputGiven_.empty() && platform_.DroppedInput() > droppedBefore_) {
    ADD_FAILURE() << "the game dropped the input of " << inputGiven_ << " (it shows " << [this] {
      const std::string held = WhatHoldsTheTable(platform_);
      return held.empty() ? std::string("nothing now") : held;
    }() << ")";
    escaping_ = true;
    clocks_->escape.start();
  } else if (next_ < steps_.size()) {
    Step& step = steps_[next_];
    if (!step.ready || step.ready()) {
      // Input steps in a row form one group. The count of drops is noted only before the first,
      // and the names are collected, because a drop may show some ticks later. With steps 4 and 5
      // both input, the count is taken before step 4 and a later rise names both.
      if (step.input && inputGiven_.empty()) droppedBefore_ = platform_.DroppedInput();
      if (step.input)
        inputGiven_ += (inputGiven_.empty() ? "step " : ", step ") + std::to_string(next_ + 1) + " (" + step.what + ")";
      // A step that only waits has no act and leaves the group open, so input dropped during the
      // wait is still noticed.
      if (!step.input && step.act) inputGiven_.clear();  // what it does may drop input on purpose
      // An ASSERT that fails in here only returns from the act itself. The step still counts as
      // taken and the script goes on.
      if (step.act) step.act();
      ++next_;
      // Restarted after the act, so a slow act does not use up the next step's time.
      clocks_->step.restart();
    } else if (clocks_->step.elapsed() > kStepTimeoutMs) {
      // The explanation is asked for only here, once per script at most, which is why ExpectScreen
      // can save its pictures from it. Steps are numbered from 1 in messages, next_ from 0.
      ADD_FAILURE() << "step " << next_ + 1 << " never came: " << step.what
                    << (step.explain ? " (" + step.explain() + ")" : std::string());
      escaping_ = true;
      clocks_->escape.start();
    }
  } else if (clocks_->step.elapsed() > kStepTimeoutMs) {
    // The step clock still runs from the last step, or from construction if the script is empty,
    // so the game has one more time-out to end by itself.
    ADD_FAILURE() << "the game was still running long after the last step";
    escaping_ = true;
    clocks_->escape.start();
  }
  busy_ = false;
}

// Takes one layer off per tick: a message box first, then the open dialogs, and the main window
// only when no dialog is visible. It is called again on later ticks because the windows need the
// event loop to go away.
void Player::Escape() {
  if (clocks_->escape.elapsed() > kEscapeTimeoutMs) {
    std::fprintf(stderr, "e2e: the game could not be ended\n");
    // A loop that will not end cannot be left by returning from a timer's slot. _Exit stops the
    // process at once, without destructors or atexit handlers.
    std::_Exit(1);
  }
  if (QMessageBox* box = ShownMessageBox()) {
    // The return below leaves the dialogs under the box alone until a later tick finds the box
    // gone.
    if (!box->buttons().isEmpty()) box->buttons().first()->click();
    return;
  }
  bool dialog = false;
  for (int d = 0; d < 32; ++d) {
    QWidget* window = platform_.DialogWindow(d);
    if (window != nullptr && window->isVisible()) {
      QTest::keyClick(window->windowHandle(), Qt::Key_Return);  // every dialog ends on Enter
      dialog = true;
    }
  }
  if (!dialog) platform_.MainWindow()->windowHandle()->close();
}

// ---- the reference table ------------------------------------------------------------------------------

QImage LoadPicture(const char* name, int zoom) {
  // Pictures for 100 % lie directly in the bitmaps folder, others in one named after the zoom,
  // such as :/bitmaps/150/ON.bmp. A picture that cannot be loaded comes back as a null image,
  // which Put and Masked draw as nothing.
  const QString path = zoom == 100 ? QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name))
                                   : QStringLiteral(":/bitmaps/%1/%2.bmp").arg(zoom).arg(QLatin1String(name));
  // With a palette format setPixel would take an index instead of a colour, so the drawing methods
  // rely on this conversion.
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

Reference::Reference(int zoom) : zoom_(zoom), image_(LoadPicture("ZANDEKTAB", zoom)) {}

int Reference::Dev(int logical) const {
  // Rounds down to a device pixel: 101 at 150 % is 151.5 and gives 151. The product is whole, so
  // fractions come in hundredths and the tiny addend can never lift one to the next pixel.
  return int(std::floor(logical * zoom_ / 100.0 + 1e-9));
}

void Reference::Put(int x, int y, const char* picture) {
  const QImage source = LoadPicture(picture, zoom_);
  // Only the position is scaled, since the picture was loaded in the size for this zoom. From here
  // on x and y are device pixels.
  x = Dev(x), y = Dev(y);
  for (int v = 0; v < source.height(); ++v)
    for (int u = 0; u < source.width(); ++u)
      if (image_.rect().contains(x + u, y + v)) image_.setPixel(x + u, y + v, source.pixel(u, v));
}

void Reference::Masked(int x, int y, const char* mask, const char* picture) {
  const QImage m = LoadPicture(mask, zoom_), p = LoadPicture(picture, zoom_);
  x = Dev(x), y = Dev(y);
  // The picture's size governs the loops, so the mask must be at least as large.
  for (int v = 0; v < p.height(); ++v)
    for (int u = 0; u < p.width(); ++u) {
      if (!image_.rect().contains(x + u, y + v)) continue;
      const QRgb under = image_.pixel(x + u, y + v);
      // Where the mask is FFFFFF the OR gives white and the AND leaves the picture's pixel. Where
      // the mask is 000000 and the picture FFFFFF, the pixel underneath stays.
      image_.setPixel(x + u, y + v, Opaque((under | m.pixel(u, v)) & p.pixel(u, v)));
    }
}

// Faces count from 0 to 5 and index the table directly, so Dice(0, 5) shows a one and a six; other
// values would read outside it.
void Reference::Dice(int face1, int face2) {
  static const char* const faces[6] = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"};
  Put(101, 180, faces[face1]);
  Put(157, 180, faces[face2]);
}

void Reference::Puck(int x, bool on) {
  Masked(x, 10, "POINTRBG", on ? "ON" : "OFF");
}

// Breaks the amount into the largest chips first and lays each 3 pixels right of the last, over
// all values. 131 gives a 100, a 25, a 5 and a 1 at x + 2, 5, 8 and 11. An amount of zero or less
// draws nothing.
void Reference::Chips(int32_t amount, int x, int y) {
  int j = 0;
  for (const auto& [value, picture] : {std::pair{100, "100"}, {25, "25"}, {5, "5"}, {1, "1"}}) {
    for (; amount >= value; amount -= value) Masked(x + 3 * ++j - 1, y, "BG", picture);
  }
}

void Reference::Text(int x, int y, const std::string& text) {
  QFont font = GameFont();
  // CompareTable accepts no near match, so blended edge pixels would count as differences.
  font.setStyleStrategy(QFont::NoAntialias);
  // This needs a font whose size is set in pixels; for one set in points pixelSize() is -1.
  font.setPixelSize(int(std::lround(font.pixelSize() * zoom_ / 100.0)));
  const QFontMetrics metrics(font);
  const QString s = QString::fromStdString(text);
  x = Dev(x), y = Dev(y);
  QPainter painter(&image_);
  // The ground colour is read from the picture itself at 5,50 in device pixels, unscaled, so that
  // spot must show bare ground at every zoom and must not be drawn over before.
  painter.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()), QColor::fromRgb(image_.pixel(5, 50)));
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText places the baseline, so the ascent is added to make y the top of the text, in line
  // with the filled field.
  painter.drawText(QPoint(x, y + metrics.ascent()), s);
}

void Reference::Status(int32_t rack, int32_t cash, int32_t total) {
  // Each amount stands on a blank field that wipes a longer one shown before.
  Text(200, 418, std::string(13, ' '));
  // All three blanks go down before the first amount, so a blank that reaches into the next column
  // cannot wipe an amount.
  Text(315, 418, std::string(16, ' '));
  Text(465, 418, std::string(16, ' '));
  Text(200, 418, std::to_string(rack));
  Text(315, 418, std::to_string(cash));
  Text(465, 418, std::to_string(total));
}

Reference Reference::StartUp(int32_t cash, int zoom) {
  Reference r(zoom);
  r.Dice(0, 5);
  r.Puck(75, false);
  r.Status(0, cash, 0);
  return r;
}

// ---- the screen -------------------------------------------------------------------------------------

int64_t RollsPlayed() {
  // The sum is 64 bits wide, so adding up the 32-bit counts cannot overflow.
  int64_t rolls = 0;
  for (int32_t count : game.rollCounts) rolls += count;
  return rolls;
}

QImage GrabMainWindow(QtPlatform& platform) {
  QWidget* window = platform.MainWindow();
  QImage shown;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    // The offscreen platform's screen is the window's backing store. (Its grabWindow clips to the
    // window's size in device pixels: at a scale factor of two only the top-left quarter.)
    QBackingStore* store = window->backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    // The cast below is valid only for a paint device that is an image. The null image returned
    // otherwise makes CompareTable count every pixel as different, so a waiting step simply tries
    // again.
    if (device == nullptr || device->devType() != QInternal::Image) return QImage();
    shown = static_cast<QImage*>(device)->copy();
  } else {
    QScreen* screen = window->screen();
    if (screen == nullptr) return QImage();
    shown = screen->grabWindow(window->winId()).toImage();
  }
  // The ratio is carried over the conversion by hand because CompareTable derives its scale from
  // it.
  const qreal ratio = shown.devicePixelRatio();
  shown = shown.convertToFormat(QImage::Format_RGB32);
  shown.setDevicePixelRatio(ratio);
  return shown;
}

QPoint TableOrigin(QtPlatform& platform) {
  // The result is in logical pixels; CompareTable multiplies it by the scale itself.
  return platform.Table()->mapTo(platform.MainWindow(), QPoint(0, 0));
}

std::string Difference::Describe() const {
  if (pixels == 0) return "the screen shows the reference";
  std::ostringstream out;
  out << pixels << " table pixels differ, the first at " << first.x() << "," << first.y() << ": " << Hex(shown)
      << " instead of " << Hex(expected);
  return out.str();
}

// One expected pixel must match a whole block of scale by scale shown pixels. With origin 0,20 and
// scale 2, the expected pixel 3,4 is checked against the shown pixels 6,48 to 7,49.
Difference CompareTable(const QImage& shown, QPoint origin, const QImage& expected) {
  Difference d;
  const int scale = qMax(1, qRound(shown.devicePixelRatio()));
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb want = expected.pixel(x, y) & 0xFFFFFFu;
      bool same = true;
      QRgb got = 0;
      for (int dy = 0; dy < scale && same; ++dy)
        for (int dx = 0; dx < scale && same; ++dx) {
          const QPoint p((origin.x() + x) * scale + dx, (origin.y() + y) * scale + dy);
          // The value for a point outside the grab has a bit above the 24 colour bits, so it can
          // never equal an expected colour, not even black.
          got = shown.rect().contains(p) ? shown.pixel(p) & 0xFFFFFFu : 0x1000000u;
          same = got == want;
        }
      if (same) continue;
      // The details are kept only while the count is still zero, so they describe the topmost
      // differing row and its leftmost pixel.
      if (d.pixels++ == 0) {
        d.first = QPoint(x, y);
        d.shown = got;
        d.expected = want;
      }
    }
  return d;
}

// The folder in the environment variable wins. Without it a picture is saved to the temporary
// folder only if always is set, so passing screens leave no files by default.
void SaveShot(const QImage& image, const std::string& name, bool always) {
  const char* folder = std::getenv("ZANDEK_E2E_SHOTS");
  QString dir;
  if (folder != nullptr && folder[0] != '\0')
    dir = QString::fromLocal8Bit(folder);
  else if (always)
    dir = QDir::tempPath();
  else
    return;
  QDir().mkpath(dir);
  QString base = QString::fromStdString(name);
  // Replacing everything but letters and digits keeps path separators out of the name: "after
  // roll-shown" becomes "after-roll-shown". Labels that differ only in such characters share one
  // file, and the later picture replaces the earlier.
  for (QChar& c : base)
    if (!c.isLetterOrNumber()) c = QLatin1Char('-');
  const QString file = dir + QStringLiteral("/zandek-e2e-") + base + QStringLiteral(".png");
  if (image.save(file)) std::fprintf(stderr, "e2e: saved %s\n", qPrintable(file));
}

// ---- windows and controls ----------------------------------------------------------------------------

QWidget* ShownWindow(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// A window can be visible before it is active. Steps that give keys or clicks to a dialog wait for
// this stronger condition.
QWidget* ActiveWindow(const QString& title) {
  QWidget* w = ShownWindow(title);
  return w != nullptr && w->isActiveWindow() ? w : nullptr;
}

// False also means that the window or the button was not found, so it does not by itself prove an
// unchecked button.
bool IsChecked(const QString& window, const QString& button) {
  QAbstractButton* b = ButtonIn(ShownWindow(window), button);
  return b != nullptr && b->isChecked();
}

// The text must match exactly, with any & mark and padding spaces, as in "  OK  ". A null window
// is accepted so that the window finders can be nested in the call.
QAbstractButton* ButtonIn(QWidget* window, const QString& text) {
  if (window == nullptr) return nullptr;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->text() == text) return b;
  return nullptr;
}

QLabel* LabelIn(QWidget* window, const QString& text) {
  if (window == nullptr) return nullptr;
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->isVisible() && l->text() == text) return l;
  return nullptr;
}

QMessageBox* ShownMessageBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
  return nullptr;
}

// Finds the item without opening its menu, and gives null if the menu or the item is missing.
QAction* MenuItem(QtPlatform& platform, const QString& popup, const QString& item) {
  QAction* title = ActionByText(platform.MainWindow()->menuBar()->actions(), popup);
  return title != nullptr && title->menu() != nullptr ? ActionByText(title->menu()->actions(), item) : nullptr;
}

// Replays 15 pairs of draws per seed, of which only the last pair counts, and returns the lowest
// seed from 1 up that ends on these faces. The order matters: 0,5 and 5,0 are different rolls.
// Faces that Below(6) cannot give would keep the loop running forever.
uint32_t SeedForRoll(int face1, int face2) {
  for (uint32_t seed = 1;; ++seed) {
    DiceRandom dice(seed);
    int a = 0, b = 0;
    for (int frame = 0; frame < 15; ++frame) {
      a = dice.Below(6);
      b = dice.Below(6);
    }
    if (a == face1 && b == face2) return seed;
  }
}

// ---- the settings file ---------------------------------------------------------------------------------

const char* const kDefaultSettings = "[Zandek!]\nCash=1000\nOdds=2\nMinimum=1\nWorking=0\nSound=1\nVolume=100\n";

// Read in binary, so tests compare the exact bytes. A missing file gives an empty string, just as
// an empty one does.
std::string ReadSettingsFile() {
  std::ifstream in(QtPlatform::SettingsFolder() + "/Zandek!.ini", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteSettingsFile(const std::string& text) {
  // An output stream does not create folders, so this must come first; it does no harm if the
  // folder exists.
  std::filesystem::create_directories(QtPlatform::SettingsFolder());
  std::ofstream out(QtPlatform::SettingsFolder() + "/Zandek!.ini", std::ios::binary | std::ios::trunc);
  out << text;
}

// ---- environment -------------------------------------------------------------------------------------

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    had_ = true;
    // The value is copied because the pointer from getenv may not outlive the setenv below. had_
    // tells a variable that was set but empty from one that was not set.
    old_ = old;
  }
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_, old_.c_str(), 1);
  else
    unsetenv(name_);
}

namespace {
// Options already present are kept and joined with a colon: "verbosity=1" becomes
// "verbosity=1:suppressions=" and the path.
std::string ChildLsanOptions() {
  const char* old = std::getenv("LSAN_OPTIONS");
  std::string options = old != nullptr && old[0] != '\0' ? std::string(old) + ":" : std::string();
  return options + "suppressions=" ZANDEK_SOURCE_DIR "/tests/e2e/lsan-child.supp";
}
}  // namespace

ChildProcessSettings::ChildProcessSettings() : lsan_("LSAN_OPTIONS", ChildLsanOptions()) {
  // In this style the child starts the test program afresh, so it reads LSAN_OPTIONS at its own
  // start. The variable is already set by then, through the member initialised above.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// ---- the fixture ---------------------------------------------------------------------------------------

void E2ETest::SetUp() {
  // Each test has a settings folder of its own, inside the one test_qt's main made.
  const char* home = std::getenv("XDG_CONFIG_HOME");
  oldConfigHome_ = home != nullptr ? home : "";
  // Only an absolute path is used as the base, as the XDG rules treat a relative one as invalid;
  // otherwise the system's temporary folder serves.
  const QString base = home != nullptr && home[0] == '/' ? QString::fromLocal8Bit(home) : QDir::tempPath();
  baseConfig_ = base.toStdString();
  config_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/e2e-XXXXXX"));
  ASSERT_TRUE(config_->isValid());
  setenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit().constData(), 1);

  // The game's state is global, so what an earlier test left would otherwise carry over.
  game = GameState{};
  platform = std::make_unique<QtPlatform>();
  SetCurrentPlatform(platform.get());
}

void E2ETest::TearDown() {
  // Still set only if the test opened the game and Play did not get to its own clean-up.
  if (opened_) {
    FreeBitmaps();
    platform->CloseMainWindow();
    opened_ = false;
  }
  QtPlatformTest::TearDown();
  if (oldConfigHome_.empty())
    unsetenv("XDG_CONFIG_HOME");
  else
    setenv("XDG_CONFIG_HOME", oldConfigHome_.c_str(), 1);
  // This deletes the test's folder, so it comes last, when the variable no longer points there.
  config_.reset();
}

std::string E2ETest::SettingsPath() const {
  return QtPlatform::SettingsFolder() + "/Zandek!.ini";
}

void E2ETest::OpenGame() {
  OpenTable();
  opened_ = true;
}

void E2ETest::Play() {
  ASSERT_TRUE(opened_) << "OpenGame first";
  {
    // The inner block destroys the player, and with it the timer, before the bitmaps and the main
    // window go, so no tick can reach a closed window.
    Player player(*platform, std::move(steps_));
    MainLoop();
    EXPECT_TRUE(player.Finished()) << "the main loop ended before the script did";
  }
  // The vector was moved from; clearing it gives a known empty state for another script.
  steps_.clear();
  // ShutDown without the end of the process.
  FreeBitmaps();
  platform->CloseMainWindow();
  opened_ = false;
}

namespace {

// In a death test's child nobody reports a failed expectation: the child collects them and ends
// with status 3 at the first one.
::testing::TestPartResultArray* childResults = nullptr;
// Does nothing in a normal test, where childResults is null. In a child it prints every failure
// collected so far and does not return if there was one; _Exit sets the status to 3 even when exit
// is already under way.
void EndOnFailure() {
  if (childResults == nullptr) return;
  bool failed = false;
  for (int i = 0; i < childResults->size(); ++i) {
    const ::testing::TestPartResult& r = childResults->GetTestPartResult(i);
    if (!r.failed()) continue;
    failed = true;
    std::fprintf(stderr, "%s:%d: %s\n", r.file_name() != nullptr ? r.file_name() : "?", r.line_number(), r.message());
  }
  if (failed) std::_Exit(3);
}

// The child ends through std::exit, past every destructor that would remove its folders.
char childFolder[4096];
void (*childAtExit)() = nullptr;
// The test's own check runs first, so that failures it adds are still seen by EndOnFailure.
void EndChild() {
  if (childAtExit != nullptr) childAtExit();
  EndOnFailure();
  std::error_code ignored;
  std::filesystem::remove_all(childFolder, ignored);
}

}  // namespace

void E2ETest::PlayStartUpInChild(void (*atExit)()) {
  // These are static because std::exit does not unwind the stack, and the results must still exist
  // when EndChild reads them.
  static ::testing::TestPartResultArray results;
  static ::testing::ScopedFakeTestPartResultReporter reporter(
      ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
  childResults = &results;
  // Ends the child soon after a failure while an event loop runs, instead of only when the game
  // exits.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [] { EndOnFailure(); });
  watch.start(kTickMs);
  // Picks the folder EndChild deletes with all its contents. The temporary folder is shared with
  // other programs and must never be chosen, so in that case only this test's own folder goes. The
  // size checks leave room for the closing zero.
  if (baseConfig_ != QDir::tempPath().toStdString() && baseConfig_.size() < sizeof childFolder) {
    std::snprintf(childFolder, sizeof childFolder, "%s", baseConfig_.c_str());
  } else if (config_->path().size() < int(sizeof childFolder)) {
    std::snprintf(childFolder, sizeof childFolder, "%s", qPrintable(config_->path()));
  }
  childAtExit = atExit;
  // Registered after the statics above are constructed. Exit work runs in reverse order, so
  // EndChild comes before they are destroyed.
  std::atexit(EndChild);
  Player player(*platform, std::move(steps_));
  StartUp();  // ends the process through ShutDown
}

// ---- the script ------------------------------------------------------------------------------------------

void E2ETest::Do(const std::string& what, std::function<void()> act) {
  // Without a ready condition the step is taken on the first tick that reaches it, whatever the
  // game is doing.
  steps_.push_back({what, nullptr, std::move(act), nullptr});
}

// The final true marks the step as input, so Tick watches whether the game drops it. The lambdas
// hold the bare platform pointer, so the platform must outlive the script.
void E2ETest::Give(const std::string& what, std::function<void()> act) {
  QtPlatform* p = platform.get();
  steps_.push_back(
      {what, [p] { return TableTakesInput(*p); }, std::move(act), [p] { return WhatHoldsTheTable(*p); }, true});
}

void E2ETest::WaitUntil(const std::string& what, std::function<bool()> ready) {
  steps_.push_back({what, std::move(ready), nullptr, nullptr});
}

void E2ETest::When(const std::string& what, std::function<bool()> ready, std::function<void()> act) {
  steps_.push_back({what, std::move(ready), std::move(act), nullptr});
}

void E2ETest::ClickTable(int x, int y) {
  QtPlatform* p = platform.get();
  const std::string at = std::to_string(x) + "," + std::to_string(y);
  Give("press the left button on the table at " + at, [p, x, y] { MouseOnTable(*p, true, Qt::LeftButton, x, y); });
  // Press and release are separate steps, so the game takes the press before the release is sent.
  // The release waits only for the records to be taken, not for the game to be idle.
  steps_.push_back({"release it", [p] { return p->PendingRecords() == 0; },
                    [p, x, y] { MouseOnTable(*p, false, Qt::LeftButton, x, y); }, nullptr, true});
}

void E2ETest::RollTo(int face1, int face2) {
  QtPlatform* p = platform.get();
  const uint32_t seed = SeedForRoll(face1, face2);
  steps_.push_back(
      {"press the right button on the focused table", [p] { return TableTakesInput(*p) && p->MainWindowHasFocus(); },
       [p, seed] {
         // Seeded right before the press, because SeedForRoll counted its draws from a fresh seed
         // and any draw in between would shift the faces.
         p->SeedRandom(seed);
         MouseOnTable(*p, true, Qt::RightButton, 320, 240);
       },
       [p] { return p->MainWindowHasFocus() ? WhatHoldsTheTable(*p) : "the table has not the focus"; }, true});
  steps_.push_back({"release it", [p] { return p->PendingRecords() == 0; },
                    [p] { MouseOnTable(*p, false, Qt::RightButton, 320, 240); }, nullptr, true});
}

void E2ETest::ChooseMenu(const QString& title, const QString& item) {
  QtPlatform* p = platform.get();
  Give("open the menu " + title.toStdString(), [p, title] {
    QMenuBar* bar = p->MainWindow()->menuBar();
    QAction* popup = ActionByText(bar->actions(), title);
    ASSERT_NE(popup, nullptr) << "no menu " << title.toStdString();
    QTest::mouseClick(bar->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(bar->window(), bar->actionGeometry(popup).center()));
  });
  // The menu is looked up anew on each call and counts only while visible. Tick runs ready and act
  // in the same turn, so the act below can use the result without a null check.
  auto popup = [p, title]() -> QMenu* {
    QAction* a = ActionByText(p->MainWindow()->menuBar()->actions(), title);
    return a != nullptr && a->menu() != nullptr && a->menu()->isVisible() ? a->menu() : nullptr;
  };
  steps_.push_back({"choose " + item.toStdString(), [popup] { return popup() != nullptr; },
                    [popup, item] {
                      QMenu* menu = popup();
                      QAction* action = ActionByText(menu->actions(), item);
                      ASSERT_NE(action, nullptr) << "no item " << item.toStdString();
                      EXPECT_TRUE(action->isEnabled()) << item.toStdString() << " is greyed";
                      QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                        menu->actionGeometry(action).center());
                    },
                    nullptr, true});
}

void E2ETest::PressButton(const QString& window, const QString& label) {
  When(
      "press \"" + label.toStdString() + "\" in \"" + window.toStdString() + "\"",
      [window, label] {
        QAbstractButton* b = ButtonIn(ActiveWindow(window), label);
        return b != nullptr && b->isEnabled();
      },
      [window, label] { ClickControl(ButtonIn(ShownWindow(window), label)); });
}

void E2ETest::TypeInto(const QString& window, const QString& text) {
  When(
      "type \"" + text.toStdString() + "\" into \"" + window.toStdString() + "\"",
      [window] { return ActiveWindow(window) != nullptr; },
      [window, text] {
        // The keys go to the window, and Qt hands them to the widget with the focus. Only Latin-1
        // characters can be typed this way.
        QWindow* w = ShownWindow(window)->windowHandle();
        for (QChar c : text) QTest::keyClick(w, c.toLatin1());
      });
}

void E2ETest::PressKey(const QString& window, Qt::Key key) {
  When(
      "press a key in \"" + window.toStdString() + "\"", [window] { return ActiveWindow(window) != nullptr; },
      [window, key] { QTest::keyClick(ShownWindow(window)->windowHandle(), key); });
}

void E2ETest::WaitForWindow(const QString& title) {
  WaitUntil("the window \"" + title.toStdString() + "\"", [title] { return ShownWindow(title) != nullptr; });
}

// Holds at once if the window has not opened yet, so wait for the window first.
void E2ETest::WaitUntilClosed(const QString& title) {
  WaitUntil("\"" + title.toStdString() + "\" closed", [title] { return ShownWindow(title) == nullptr; });
}

void E2ETest::AnswerMessage(const QString& heading, const QString& text) {
  When(
      "the message \"" + heading.toStdString() + "\"",
      [heading] {
        QMessageBox* box = ShownMessageBox();
        return box != nullptr && box->windowTitle() == heading && box->isActiveWindow();
      },
      [text] {
        QMessageBox* box = ShownMessageBox();
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->icon(), QMessageBox::Critical) << "the stop icon";
        EXPECT_TRUE(box->isModal());
        QStringList labels;
        for (QAbstractButton* b : box->buttons()) labels << b->text();
        // Compares the whole list, so an extra button fails as well as a wrong label.
        EXPECT_EQ(labels, QStringList{QStringLiteral("  OK  ")});
        ClickControl(ButtonIn(box, QStringLiteral("  OK  ")));
      });
  // Without this wait a following AnswerMessage with the same heading could find the old box.
  WaitUntil("the message gone", [] { return ShownMessageBox() == nullptr; });
}

// The comparison is the step's ready condition and is repeated every tick, so the screen may pass
// through other states until the time-out. The expected picture is taken now, and later changes to
// the reference do not affect it.
void E2ETest::ExpectScreen(const std::string& label, const Reference& reference) {
  QtPlatform* p = platform.get();
  const QImage expected = reference.Image();
  steps_.push_back({"the screen shows " + label,
                    [p, expected, label] {
                      const QImage shown = GrabMainWindow(*p);
                      if (CompareTable(shown, TableOrigin(*p), expected).pixels != 0) return false;
                      SaveShot(shown, label);
                      return true;
                    },
                    nullptr,
                    [p, expected, label] {
                      const QImage shown = GrabMainWindow(*p);
                      SaveShot(shown, label + "-shown", true);
                      SaveShot(expected, label + "-expected", true);
                      return CompareTable(shown, TableOrigin(*p), expected).Describe();
                    }});
}

void E2ETest::CloseMainWindow() {
  QtPlatform* p = platform.get();
  When(
      "close the main window", [p] { return TableTakesInput(*p); }, [p] { p->MainWindow()->windowHandle()->close(); });
}
