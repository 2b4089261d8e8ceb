// Every test on a table of its own: a fresh table (record, event, no platform, no listeners, dialogs
// shown) made current before the test's fixture is made, and dropped after it is gone.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "model/game_state.h"

class TablePerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    table_ = std::make_unique<Table>();
    current_ = std::make_unique<CurrentTableScope>(*table_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    current_.reset();
    table_.reset();
  }

 private:
  std::unique_ptr<Table> table_;
  std::unique_ptr<CurrentTableScope> current_;
};

// Call after InitGoogleTest. Outside a test (the environments, a death test's set-up) the main's own
// table is current.
inline void GiveEveryTestATable() {
  static Table outside;
  static CurrentTableScope current(outside);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TablePerTest);
}
