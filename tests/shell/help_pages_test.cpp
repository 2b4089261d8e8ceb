// The help pages keep up with the game: every item of the Game, Action and Help menus, and every window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/menu_items.h"
#include "shell/shell.h"

namespace {

// Checks the help pages against the game's own menu tables, so that a menu item without a help
// entry fails a test. Page() reads from the source tree, whose path the build must supply in
// ZANDEK_SOURCE_DIR, and gives an empty string for a page it cannot open. Named() then brings each
// menu text into the form the pages use.
std::string Page(const char* name) {
  std::ifstream in(std::string(ZANDEK_SOURCE_DIR "/resources/help/") + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A menu text as the help names it: no "&", no key hint after the blanks, no "...".
std::string Named(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  if (const size_t gap = out.find("   "); gap != std::string::npos) out.resize(gap);
  // The key hint has to be cut first, or the dots would not be at the end: "&Name...   F2" becomes
  // "Name..." and then "Name".
  if (out.ends_with("...")) out.resize(out.size() - 3);
  return out;
}

TEST(HelpPages, EveryItemOfTheGameActionAndHelpMenusHasItsEntry) {
  const std::string menus = Page("menus.html");
  ASSERT_FALSE(menus.empty());
  std::vector<std::string> items;
  std::string title;
  bool inTitle = true;
  for (size_t i = 0; i < menuDefinition.size() && std::string(menuDefinition[i]) != "*/"; ++i) {
    const std::string text = menuDefinition[i] != nullptr ? menuDefinition[i] : "";
    if (inTitle) {
      title = text;
      inTitle = false;
    } else if (text.empty()) {
      inTitle = true;
    } else if (text != "-" && (title == "&Game" || title == "&Action" || title == "&Help")) {
      items.push_back(Named(text));
    }
  }
  for (const MenuAddition& added : menuAdditions) items.push_back(Named(added.text));
  // Guards against a walk that stops early, since the loop below would pass on an empty list.
  EXPECT_GE(items.size(), 20u);
  for (const std::string& item : items) EXPECT_NE(menus.find("<b>" + item), std::string::npos) << item;
}

TEST(HelpPages, EveryWindowIsExplained) {
  std::string all;
  for (const char* page : {"index.html", "craps.html", "playing.html", "bets.html", "options.html", "menus.html",
                           "autoplay.html", "lab.html"})
    all += Page(page);
  for (const char* window : {"bet dialog", "winner dialog", "configuration dialog", "Results", "About", "History",
                             "Bet Odds", "Statistics", "Recent Sessions", "summary window", "Autoplay", "Strategy Lab"})
    EXPECT_NE(all.find(window), std::string::npos) << window;
  EXPECT_EQ(all.find("Nothing is saved"), std::string::npos) << "the journal keeps every game";
}

}  // namespace
