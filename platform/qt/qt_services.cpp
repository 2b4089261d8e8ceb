// The Qt platform's tone, settings file and help window.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <cstdlib>

#include "platform/common/profile.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_sound_module.h"
#include "platform/qt/spoken_note.h"

// ---- tone -----------------------------------------------------------------------------------

uint32_t QtPlatform::ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

int32_t QtPlatform::RandomBelow(int32_t n) {
  if (scriptedDraws_.empty()) return random_.Below(n);
  const int32_t v = scriptedDraws_.front();
  scriptedDraws_.pop_front();
  return v;
}

void QtPlatform::RandomBelowMany(int32_t n, int32_t* out, int count) {
  if (scriptedDraws_.empty()) {
    random_.BelowMany(n, out, count);
    return;
  }
  for (int i = 0; i < count; ++i) out[i] = RandomBelow(n);
}

void QtPlatform::SkipRandom(int32_t n, int count) {
  if (scriptedDraws_.empty()) {
    random_.Skip(n, count);
    return;
  }
  for (int i = 0; i < count; ++i) RandomBelow(n);
}

void QtPlatform::Tone(int frequency, int length) {
  if (length < 0) return;
  // length + 1 ticks of the 18.2 Hz timer; below 20 Hz the speaker stays silent but the ticks still pass,
  // which is how the roll paces its frames with sound off.
  const qint64 duration = instantTones_ ? 0 : qint64((length + 1) * 1000.0 / 18.2 + 0.5);
  QElapsedTimer clock;
  clock.start();
  if (frequency >= 20 && duration > 0) sound_->Start(frequency, int(duration));
  // The window keeps repainting and no handler of the game runs meanwhile; what the player does to
  // the main window during the tone is dropped. The timer wakes the wait when the time is up.
  Waiting wait(*this);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  for (qint64 left = duration - clock.elapsed(); left > 0; left = duration - clock.elapsed()) {
    if (!timer.isActive()) timer.start(int(left));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  if (frequency >= 20 && duration > 0) sound_->Stop();
}

void QtPlatform::SetToneVolume(int percent) {
  sound_->SetVolume(percent);
}

// ---- settings file ------------------------------------------------------------------------------

std::string QtPlatform::SettingsFolder() {
  // The XDG rule: a relative or empty $XDG_CONFIG_HOME is ignored.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (config != nullptr && config[0] == '/')
    base = config;
  else
    base = QDir::homePath().toStdString() + "/.config";
  return base + "/zandek";
}

int QtPlatform::GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                                     const std::string& file) {
  return ReadProfileInt(SettingsFolder() + "/" + file, section, key, defaultValue);
}

void QtPlatform::WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                                           const std::string& file) {
  WriteProfileString(SettingsFolder() + "/" + file, section, key, value);
}

bool QtPlatform::WritePrivateProfileStrings(const std::string& section,
                                            const std::vector<std::pair<std::string, std::string>>& entries,
                                            const std::string& file, std::string& error) {
  const std::string path = SettingsFolder() + "/" + file;
  const FileWriteResult written = WriteProfileStrings(path, section, entries);
  if (!written.ok) error = FileWriteMessage(written, "the settings were not saved", path);
  return written.ok;
}

bool QtPlatform::FileExists(const std::string& file) {
  return RegularFileExists(SettingsFolder() + "/" + file);
}

// ---- help ---------------------------------------------------------------------------------------

namespace {

// The help's browser: each page it loads goes through the platform's help filter first.
class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(QWidget* parent, const std::function<std::string(const std::string&)>& filter)
      : QTextBrowser(parent), filter_(filter), note_(this) {
    // A page followed to while the help has the keyboard (a link, Back, Forward, Home) is told by its title.
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
      if (window()->isActiveWindow() && !documentTitle().isEmpty())
        note_.Say(documentTitle() + QStringLiteral(", page"));
    });
  }
  QVariant loadResource(int type, const QUrl& name) override {
    QVariant page = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource || !filter_) return page;
    const QByteArray bytes = page.toByteArray();
    return QVariant(QString::fromStdString(filter_(bytes.toStdString())));
  }

 protected:
  // Tab and Shift+Tab select the next or the previous link: a screen reader is told its words and that it
  // is a link (Qt's text box tells neither the link nor that its words are selected, and signals nothing).
  bool focusNextPrevChild(bool next) override {
    const bool onLink = QTextBrowser::focusNextPrevChild(next);
    if (onLink) SayLinkAtCaret();
    return onLink;
  }

 private:
  void SayLinkAtCaret() {
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection()) return;
    // The link's words: every character of the selection in one link (each cursor reads the one before it).
    const auto formatAt = [this](int position) {
      QTextCursor at(document());
      at.setPosition(position);
      return at.charFormat();
    };
    const QTextCharFormat start = formatAt(caret.selectionStart() + 1), end = formatAt(caret.selectionEnd());
    if (!start.isAnchor() || !end.isAnchor() || start.anchorHref() != end.anchorHref()) return;
    const QString words = caret.selectedText().simplified();
    if (!words.isEmpty()) note_.Say(words + QStringLiteral(", link"));
  }

  const std::function<std::string(const std::string&)>& filter_;
  SpokenNote note_;
};

}  // namespace

void QtPlatform::WinHelp() {
  // The game's own viewer, opened at the index and not waited for; it follows links between the
  // help pages and nothing else (no other program is ever started). Back, Forward and Home above the
  // page; Alt+Left and Alt+Right go back and forward as in any browser.
  if (!help_) {
    delete helpFrame_.data();
    helpFrame_ = new QWidget(nullptr, Qt::Window);
    helpFrame_->setAttribute(Qt::WA_QuitOnClose, false);
    helpFrame_->setWindowTitle(QStringLiteral("ZANDEK! Help"));
    auto* layout = new QVBoxLayout(helpFrame_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    auto button = [this, buttons](const QString& text, const QKeySequence& key) {
      auto* b = new QToolButton(helpFrame_);
      b->setText(text);
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
      if (!key.isEmpty()) {
        b->setShortcut(key);
        b->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
      }
      buttons->addWidget(b);
      return b;
    };
    QToolButton* back = button(QStringLiteral("Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    QToolButton* forward = button(QStringLiteral("Forward"), QKeySequence(Qt::ALT | Qt::Key_Right));
    QToolButton* home = button(QStringLiteral("Home"), QKeySequence(Qt::ALT | Qt::Key_Home));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    help_ = new HelpBrowser(helpFrame_, helpFilter);
    help_->setOpenLinks(false);
    // A caret that the arrows move: a screen reader reads the page line by line.
    help_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    layout->addWidget(help_, 1);
    helpFrame_->resize(600, 480);
    QTextBrowser* browser = help_;
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
    QObject::connect(forward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    QObject::connect(home, &QToolButton::clicked, browser, &QTextBrowser::home);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& link) {
      const QUrl target = browser->source().resolved(link);
      if (target.scheme() == QLatin1String("qrc")) browser->setSource(target);
    });
  }
  help_->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
  help_->reload();  // the pages as the table now pays
  // Beside the table and the other side windows the first time, then where the player left it.
  ShowSideWindow(helpFrame_, QSize(360, 300));
}
